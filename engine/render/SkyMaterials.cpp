/*
 * Builds the two skies in code as materials with the Sky shader, the one kind
 * RenderSettings::setSkybox accepts. Callers share nothing, so altering one sky's gradient leaves
 * the others alone.
 */
#include "engine/render/SkyMaterials.h"

namespace engine {

MaterialPtr MakeDaySky() {
    auto sky = std::make_shared<Material>(Material::Shader::Sky);
    sky->name = "Day Sky";
    sky->setSkyGradient({.zenith = {0.22f, 0.42f, 0.82f},
                         .horizon = {0.72f, 0.84f, 0.96f},
                         .ground = {0.36f, 0.38f, 0.34f},
                         .sun = {1.0f, 0.97f, 0.88f},
                         .sunSize = 3.0f});
    return sky;
}

// Differs from the day sky in name and gradient only; sunSize doubles from 3 to 6.
MaterialPtr MakeSunsetSky() {
    auto sky = std::make_shared<Material>(Material::Shader::Sky);
    sky->name = "Sunset Sky";
    sky->setSkyGradient({.zenith = {0.16f, 0.14f, 0.38f},
                         .horizon = {0.98f, 0.55f, 0.26f},
                         .ground = {0.22f, 0.15f, 0.14f},
                         .sun = {1.0f, 0.78f, 0.45f},
                         .sunSize = 6.0f});
    return sky;
}

}  // namespace engine
