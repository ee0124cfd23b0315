#include "services/MoreGamesPicture.h"

namespace MoreGamesPicture {

engine::SpritePtr SpriteOf(const PicturePtr& picture, const std::string& name) {
    if (!picture) return nullptr;
    return std::make_shared<const engine::Sprite>(
        engine::Sprite{name, {static_cast<float>(picture->width), static_cast<float>(picture->height)}});
}

PicturePtr Empty() {
    static const PicturePtr empty =
        std::make_shared<const engine::Picture>(engine::Picture{1, 1, std::vector<std::uint8_t>(4, 0)});
    return empty;
}

}  // namespace MoreGamesPicture
