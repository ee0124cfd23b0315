#pragma once

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {

// What the whole picture shares: the sky material drawn behind everything and the
// ambient light that every lit surface gets on top of the directional light.
class RenderSettings {
public:
    // A material with the Sky shader, or null for each camera's background colour.
    static const MaterialPtr& skybox();
    static void setSkybox(MaterialPtr sky);

    static Color ambientLight();
    static void setAmbientLight(const Color& ambient);

    // Back to no sky and the default ambient light (a new game, a test).
    static void Reset();

    static constexpr Color kDefaultAmbientLight{0.25f, 0.25f, 0.28f};
};

}  // namespace engine
