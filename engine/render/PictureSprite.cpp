/*
 * Wraps a shared picture in a new sprite covering all of it.
 */
#include "engine/render/PictureSprite.h"

namespace engine {

SpritePtr MakePictureSprite(std::shared_ptr<const Picture> picture, std::string name) {
    if (!picture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size is read before the move below empties picture.
    sprite->size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    sprite->picture = std::move(picture);
    sprite->pivot = {0.0f, 0.0f};
    sprite->pixelsPerUnit = 100.0f;
    return sprite;
}

}  // namespace engine
