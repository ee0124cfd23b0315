/*
 * Ties a surfaceless GL context, a framebuffer and a backend together and draws either the loaded
 * scenes or one given view into that framebuffer. The drawing and reading calls first make the
 * context current, because another may have taken its place on the thread. Drawing then binds the
 * framebuffer, since a context without a surface has no default one to draw into.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/BackendForContext.h"
#include "engine/render/PngFile.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, gl::GlApi api) {
    std::unique_ptr<OffscreenRenderer> made(new OffscreenRenderer());
    std::string whyNot;
    made->context_ = gl::OffscreenGlContext::Create(api, whyNot);
    if (!made->context_) {
        ReportNoPictures(whyNot);
        return nullptr;
    }
    made->framebuffer_ = gl::GlFramebuffer::Create(width, height, whyNot);
    if (!made->framebuffer_) {
        Log::Error("No offscreen picture: " + whyNot);
        return nullptr;
    }
    std::unique_ptr<gl::GlBackend> backend = gl::GlBackend::Create();
    if (!backend) {
        ReportNoPictures("the offscreen GL context cannot run the renderer");
        return nullptr;
    }
    // The plain pointer is taken before the move below empties backend.
    made->backend_ = backend.get();
    made->renderer_ = std::make_unique<Renderer>(std::move(backend));
    return made;
}

OffscreenRenderer::~OffscreenRenderer() {
    // The GL objects of the backend and the framebuffer belong to this context.
    if (context_) context_->MakeCurrent();
}

void OffscreenRenderer::Render() {
    context_->MakeCurrent();
    framebuffer_->Bind();
    renderer_->RenderFrame(framebuffer_->width(), framebuffer_->height());
}

void OffscreenRenderer::RenderOwnView(const RenderView& view, const UiDrawList& ui) {
    context_->MakeCurrent();
    framebuffer_->Bind();
    // These calls go past renderer_ straight to the backend; the UI comes after the view so that
    // it lands on top.
    backend_->BeginFrame(framebuffer_->width(), framebuffer_->height());
    backend_->DrawView(view);
    backend_->DrawUi(ui);
    backend_->EndFrame();
}

void OffscreenRenderer::ReadPixels(Picture& image) {
    context_->MakeCurrent();
    framebuffer_->ReadPixels(image);
}

bool OffscreenRenderer::SaveScreenshot(const std::string& path) {
    Render();
    ReadPixels(scratch_);
    return WritePng(path, scratch_);
}

void OffscreenRenderer::Finish() {
    context_->MakeCurrent();
    glFinish();
}

}  // namespace engine
