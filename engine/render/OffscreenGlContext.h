#pragma once

#include <memory>
#include <string>

#include <epoxy/egl.h>

namespace engine::gl {

enum class GlApi {
    Desktop,  // OpenGL 3.3 core profile
    Es,       // OpenGL ES 3.0
};

// A GL context with no window and no display, through EGL's surfaceless platform (Mesa
// gives one even with no GPU, on its software rasteriser). It draws only into
// framebuffers made in it.
class OffscreenGlContext {
public:
    // Null, with the reason in whyNot, when EGL, the surfaceless platform or a context
    // of that kind cannot be had.
    static std::unique_ptr<OffscreenGlContext> Create(GlApi api, std::string& whyNot);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    // Makes the context current on this thread (unless it already is).
    bool MakeCurrent();
    GlApi api() const { return api_; }

private:
    OffscreenGlContext(EGLDisplay display, EGLContext context, GlApi api)
        : display_(display), context_(context), api_(api) {}

    EGLDisplay display_;
    EGLContext context_;
    GlApi api_;
};

}  // namespace engine::gl
