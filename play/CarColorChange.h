#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class TweenRotation;
}  // namespace engine

// A car of the park's traffic: it gets a body colour picked at random from its list, and its
// wheels stop turning after a while.
class CarColorChange : public engine::Component {
public:
    std::vector<engine::MaterialPtr> CarColorList;
    engine::Ref<engine::MeshRenderer> bodyMesh;
    std::vector<engine::Ref<engine::TweenRotation>> tweenRotaionList;
    float DisableTime = 0.0f;  // seconds

    void ApplyRandomCarColor();
    void FinishedPoint();

protected:
    void Start() override;
};
