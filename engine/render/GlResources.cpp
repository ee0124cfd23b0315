/*
 * Frees the GL names a mesh or texture holds, skipping zeros, which were not generated.
 */
#include "engine/render/GlResources.h"

namespace engine::gl {

GlMesh::~GlMesh() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
}

GlTexture::~GlTexture() {
    if (id) glDeleteTextures(1, &id);
}

}  // namespace engine::gl
