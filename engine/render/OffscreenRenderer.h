#pragma once

#include <memory>
#include <string>

#include "engine/render/GlBackend.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/Picture.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the loaded scenes into a picture of a fixed size with no window and no display,
// for screenshots, tests and benchmarks. It owns its GL context and makes it current
// whenever it draws.
class OffscreenRenderer {
public:
    // Null when no GL context can be made (said once per run in the log: the game then
    // runs without pictures) or the size is not one the context can draw (said each time).
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, gl::GlApi api = gl::GlApi::Desktop);
    ~OffscreenRenderer();

    void Render();
    // Draws one view of the caller's own making with UI over it, in place of the loaded
    // scenes (a chart, say); ReadPixels then copies it out.
    void RenderOwnView(const RenderView& view, const UiDrawList& ui);
    // Waits for the frame and copies it out, top row first.
    void ReadPixels(Picture& image);
    // Renders a frame and writes it to a PNG file; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::string& path);
    // Blocks until every GL command given so far has been carried out.
    void Finish();

    Renderer& renderer() { return *renderer_; }
    gl::GlBackend& backend() { return *backend_; }
    int width() const { return framebuffer_->width(); }
    int height() const { return framebuffer_->height(); }

private:
    OffscreenRenderer() = default;

    // Declared in the order they are made; they go in the reverse, the context last.
    std::unique_ptr<gl::OffscreenGlContext> context_;
    std::unique_ptr<gl::GlFramebuffer> framebuffer_;
    gl::GlBackend* backend_ = nullptr;  // owned by renderer_
    std::unique_ptr<Renderer> renderer_;
    Picture scratch_;
};

}  // namespace engine
