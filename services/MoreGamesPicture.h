#pragma once

#include <memory>
#include <string>

#include "engine/render/Picture.h"
#include "engine/ui/Sprite.h"

// The pictures the more-games feed downloads (icons and screenshots) and the sprites the
// views show them with.
namespace MoreGamesPicture {

using PicturePtr = std::shared_ptr<const engine::Picture>;

// A sprite of the whole picture with its pivot at its bottom-left corner and 100 pixels to
// the scene unit, named; null without a picture.
engine::SpritePtr SpriteOf(const PicturePtr& picture, const std::string& name);

// What a picture that could not be fetched or decoded leaves in its slot: one clear pixel,
// so the slot counts as arrived and shows nothing.
PicturePtr Empty();

}  // namespace MoreGamesPicture
