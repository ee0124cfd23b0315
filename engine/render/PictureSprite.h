#pragma once

#include <memory>
#include <string>

#include "engine/render/Picture.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite of the whole picture, as downloaded pictures are shown: its size the
// picture's in pixels, its pivot at the bottom-left corner, 100 pixels per scene unit.
// Nothing without a picture. The sprite shares the pixels; the UI painter uploads them
// once, however many sprites show them.
SpritePtr MakePictureSprite(std::shared_ptr<const Picture> picture, std::string name = {});

}  // namespace engine
