/*
 * Opens a surfaceless EGL display, picks a configuration and makes a desktop 3.3 core or ES 3.0
 * context that needs no surface. Create's steps run in a fixed order, since later ones need what
 * earlier ones set up, and it stops at the first failure with the reason in whyNot. On success the
 * context is already current on the calling thread.
 */
#include "engine/render/OffscreenGlContext.h"

#include <cstdio>

namespace engine::gl {
namespace {

std::string EglError(const char* what) {
    char code[16];
    // eglGetError gives the latest EGL call's code and resets it, so EglError has to run straight
    // after the call that failed.
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(GlApi api, std::string& whyNot) {
    // libepoxy stops the program when a call has no provider, so ask before calling.
    if (!epoxy_has_egl()) {
        whyNot = "no EGL library (libEGL.so.1) was found";
        return nullptr;
    }
    // Both are client extensions, asked for without a display because none is open yet.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        whyNot = "EGL offers no surfaceless platform (Mesa's EGL is needed)";
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // Initialising a display that is already open simply succeeds, so later contexts can take this
    // same path.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        whyNot = EglError("Opening the surfaceless EGL display");
        return nullptr;
    }
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) {
        whyNot = "EGL cannot make a context current without a surface";
        return nullptr;
    }
    const bool desktop = api == GlApi::Desktop;
    // eglCreateContext makes a context for whichever API is bound on this thread, so the binding
    // comes first.
    if (!eglBindAPI(desktop ? EGL_OPENGL_API : EGL_OPENGL_ES_API)) {
        whyNot = EglError(desktop ? "Choosing OpenGL" : "Choosing OpenGL ES");
        return nullptr;
    }
    // Left out, the surface type would default to windows; 0 asks for no kind of surface, so
    // configurations without window support match too.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE,
                                       desktop ? EGL_OPENGL_BIT : EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig can succeed and still match nothing, hence the check of the count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        whyNot = desktop ? "EGL has no configuration for OpenGL" : "EGL has no configuration for OpenGL ES 3";
        return nullptr;
    }
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, desktop ? desktopAttributes : esAttributes);
    if (context == EGL_NO_CONTEXT) {
        whyNot = EglError(desktop ? "Making an OpenGL 3.3 core context" : "Making an OpenGL ES 3.0 context");
        return nullptr;
    }
    // From here the object owns the context, so a failed MakeCurrent destroys it on return.
    std::unique_ptr<OffscreenGlContext> made(new OffscreenGlContext(display, context, api));
    if (!made->MakeCurrent()) {
        whyNot = EglError("Making the offscreen context current");
        return nullptr;
    }
    return made;
}

OffscreenGlContext::~OffscreenGlContext() {
    // EGL puts off destroying a context that is still current, so it is let go first.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays open: every context of the process shares it.
}

bool OffscreenGlContext::MakeCurrent() {
    const bool desktop = api_ == GlApi::Desktop;
    // EGL keeps one current context per API; a context of the other kind would stay
    // current beside this one, so it is let go first.
    eglBindAPI(desktop ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // The context's own API is bound again before the two calls below, which act for the bound
    // API.
    eglBindAPI(desktop ? EGL_OPENGL_API : EGL_OPENGL_ES_API);
    if (eglGetCurrentContext() == context_) return true;
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine::gl
