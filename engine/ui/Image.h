#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture on the UI, or a plain coloured rectangle without a sprite. A Filled image
// shows only the fillAmount (0..1) of its width, from the left or from the right: the
// game's bars.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillOrigin { Left, Right };

    Image() : Graphic(true) {}

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    // The sprite's name; empty without a sprite.
    const std::string& spriteName() const;

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    // 0..1, clamped; NaN is refused.
    void setFillAmount(float amount);

    // Gives the element's rectangle the sprite's size in pixels, whatever its anchors
    // (nothing without a sprite or a RectTransform).
    void SetNativeSize();

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
