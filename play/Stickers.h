#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

// A set of sticker meshes that change their look together, on a button's request.
class Stickers : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> stickersList;
    std::vector<engine::MaterialPtr> matList;

    void StickersTexturesChange(int index);
};
