/*
 * Keeps one process-wide set of picture settings behind static accessors; Renderer reads them for
 * each picture, so a change shows in the next one.
 */
#include "engine/render/RenderSettings.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Settings {
    MaterialPtr skybox;
    Color ambient = RenderSettings::kDefaultAmbientLight;
};

Settings& settings() {
    // Built on first use, so static initialisers elsewhere can already call the accessors.
    static Settings s;
    return s;
}

}  // namespace

const MaterialPtr& RenderSettings::skybox() { return settings().skybox; }

void RenderSettings::setSkybox(MaterialPtr sky) {
    // Null passes and clears the sky; a refused material leaves the former one in place.
    if (sky && sky->shader() != Material::Shader::Sky) {
        Log::Warning("Sky material '" + sky->name + "' ignored: it does not use the Sky shader");
        return;
    }
    settings().skybox = std::move(sky);
}

Color RenderSettings::ambientLight() { return settings().ambient; }
void RenderSettings::setAmbientLight(const Color& ambient) { settings().ambient = ambient; }

void RenderSettings::Reset() { settings() = Settings{}; }

}  // namespace engine
