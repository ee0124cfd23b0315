#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// A directional light, like the sun: it shines along its object's forward axis (+Z)
// everywhere at once. The renderer lights the scene with the first enabled light.
class Light final : public Component {
public:
    Color color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    // Multiplies the colour; 0 switches the light's contribution off.
    float intensity() const { return intensity_; }
    void setIntensity(float intensity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White();
    float intensity_ = 1.0f;
};

}  // namespace engine
