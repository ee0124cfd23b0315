/*
 * Chooses the GL backend when one can be created for the current context, and otherwise warns and
 * returns a null backend.
 */
#include "engine/render/BackendForContext.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlBackend.h"

namespace engine {

std::unique_ptr<RenderBackend> CreateBackendForCurrentContext() {
    if (std::unique_ptr<gl::GlBackend> backend = gl::GlBackend::Create()) return backend;
    ReportNoPictures("the GL context cannot run the renderer");
    return std::make_unique<NullRenderBackend>();
}

void ReportNoPictures(std::string_view why) {
    // Shared by all callers and never reset, so only the first reason reaches the log.
    static bool said = false;
    if (said) return;
    said = true;
    Log::Warning("No pictures: " + std::string(why) + "; the game runs without drawing");
}

}  // namespace engine
