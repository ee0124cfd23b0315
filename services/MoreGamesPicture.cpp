/*
 * Makes sprites from downloaded pictures and supplies the clear picture used after a failure.
 */
#include "services/MoreGamesPicture.h"

#include "engine/render/PictureSprite.h"

namespace MoreGamesPicture {

engine::SpritePtr SpriteOf(const PicturePtr& picture, const std::string& name) {
    return picture ? engine::MakePictureSprite(picture, name) : nullptr;
}

PicturePtr Empty() {
    // Built on the first call; later calls return the same shared picture.
    static const PicturePtr empty =
        std::make_shared<const engine::Picture>(engine::Picture{1, 1, std::vector<std::uint8_t>(4, 0)});
    return empty;
}

}  // namespace MoreGamesPicture
