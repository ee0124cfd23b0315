#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

// A mesh on the GPU: its vertex array with interleaved position, normal and texture
// coordinate, and its triangle indices. No indices means nothing to draw (a mesh that
// was refused).
struct GlMesh {
    GlMesh() = default;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    ~GlMesh();

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

// A texture on the GPU.
struct GlTexture {
    GlTexture() = default;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    GLuint id = 0;
};

}  // namespace engine::gl
