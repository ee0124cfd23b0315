#pragma once

#include <array>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlUploadCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine::gl {

// Draws frames with OpenGL 3.3 core or OpenGL ES 3.0, through libepoxy, into the
// framebuffer bound when the frame begins (a window's, or an offscreen one). It needs
// its context current on the calling thread for its whole life, and must go before the
// context does.
class GlBackend final : public RenderBackend {
public:
    // Counts of uploads since the backend was made, so callers can see what was reused.
    struct Uploads {
        int meshes = 0;
        int textures = 0;
    };

    // Null, with a log line saying why, when the current context is older than GL 3.3
    // or GL ES 3.0 or a shader does not build.
    static std::unique_ptr<GlBackend> Create();
    ~GlBackend() override;

    void BeginFrame(int width, int height) override;
    void DrawView(const RenderView& view) override;
    void DrawUi(const UiDrawList& ui) override;
    void EndFrame() override;
    bool draws() const override { return true; }

    GlslDialect dialect() const { return dialect_; }
    Uploads uploads() const { return uploads_; }
    int cachedMeshCount() const { return meshes_.size(); }

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };
    struct SurfaceUniforms {
        GLint model, viewProjection, normalMatrix, color, texture, towardsLight, light, ambient;
    };
    // One variant of the surface shader: lit or not, textured or not.
    struct SurfaceProgram {
        GlProgram program;
        SurfaceUniforms uniforms{};
    };
    struct SkyUniforms {
        GLint inverseRotationProjection, zenith, horizon, ground, sun, towardsSun, sunCosine, sunStrength;
    };

    explicit GlBackend(GlslDialect dialect);
    bool Build();

    void DrawSurfaces(std::span<const DrawItem> items, const RenderView& view, const glm::mat4& viewProjection);
    void DrawSurface(const DrawItem& item);
    static int SurfaceVariant(bool lit, bool textured) { return (lit ? 2 : 0) | (textured ? 1 : 0); }
    void DrawSky(const Material& sky, const RenderView& view);
    void DrawLines(std::span<const LineVertex> lines, const glm::mat4& viewProjection);
    // Fills a stream buffer, growing it when the data does not fit.
    static void StreamInto(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes);
    void UploadMesh(const Mesh& mesh, GlMesh& gpu);
    void UploadTexture(const Texture& texture, GlTexture& gpu);
    void SetCulling(bool cull);

    GlslDialect dialect_;
    std::array<SurfaceProgram, 4> surfaces_;  // by SurfaceVariant
    GlProgram sky_;
    GlProgram lines_;
    GlProgram ui_;
    GLuint programInUse_ = 0;
    SkyUniforms skyUniforms_{};
    GLint lineViewProjection_ = -1;
    GLint uiPictureSize_ = -1;

    GLuint emptyVertexArray_ = 0;  // the sky makes its corners from gl_VertexID
    GLuint lineVertexArray_ = 0;
    GLuint lineBuffer_ = 0;
    GLsizeiptr lineBufferBytes_ = 0;
    GLuint uiVertexArray_ = 0;
    GLuint uiBuffer_ = 0;
    GLsizeiptr uiBufferBytes_ = 0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    bool culling_ = false;

    GlUploadCache<Mesh, GlMesh> meshes_;
    GlUploadCache<Texture, GlTexture> textures_;
    std::vector<Vertex> vertexScratch_;  // kept between uploads
    Uploads uploads_;
};

}  // namespace engine::gl
