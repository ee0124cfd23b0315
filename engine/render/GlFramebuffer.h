#pragma once

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/Picture.h"

namespace engine::gl {

// An offscreen picture of 8-bit RGBA colour with a depth buffer, in the current context.
class GlFramebuffer {
public:
    // Null, with the reason in whyNot, for a size the context cannot hold.
    static std::unique_ptr<GlFramebuffer> Create(int width, int height, std::string& whyNot);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, id_); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Waits for the drawing to finish and copies the picture out, top row first. The
    // image's storage is reused when it is already large enough.
    void ReadPixels(Picture& image) const;

private:
    GlFramebuffer(int width, int height) : width_(width), height_(height) {}

    int width_;
    int height_;
    GLuint id_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

}  // namespace engine::gl
