/*
 * Makes an offscreen render target from a colour and a depth renderbuffer, and copies its pixels
 * back to memory. Create returns a complete framebuffer or null, and both it and ReadPixels leave
 * this framebuffer bound, so a caller that draws elsewhere must bind its own target again.
 */
#include "engine/render/GlFramebuffer.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

std::unique_ptr<GlFramebuffer> GlFramebuffer::Create(int width, int height, std::string& whyNot) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (width < 1 || height < 1 || width > largest || height > largest) {
        whyNot = "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                 " pixels is not within 1 to " + std::to_string(largest) + " on a side";
        return nullptr;
    }
    // Owned from here on, so the early return below frees whatever has been generated.
    std::unique_ptr<GlFramebuffer> fb(new GlFramebuffer(width, height));
    glGenRenderbuffers(1, &fb->colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &fb->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fb->id_);
    glBindFramebuffer(GL_FRAMEBUFFER, fb->id_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb->colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        whyNot = "the offscreen framebuffer is not complete";
        return nullptr;
    }
    return fb;
}

// Zero names belong to steps that Create did not reach.
GlFramebuffer::~GlFramebuffer() {
    if (id_) glDeleteFramebuffers(1, &id_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Rows are swapped in place from both ends inwards: of 5 rows, 0 and 4 change places, then 1 and
// 3, and row 2 stays.
void GlFramebuffer::ReadPixels(Picture& image) const {
    image.width = width_;
    image.height = height_;
    // Widened before multiplying, so the byte count is not worked out in int.
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    // Rows are packed with no padding, matching rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads from the bottom row up.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
}

}  // namespace engine::gl
