/*
 * Draws frames by turning views and UI lists into GL calls. Create checks the context and has
 * Build make the programs and the shared buffers; after that a frame runs BeginFrame, DrawView for
 * its views, DrawUi, then EndFrame. Meshes and textures reach the GPU through two caches, which
 * call back into UploadMesh and UploadTexture while drawing is under way. The methods lean on GL
 * state left by one another, and programInUse_ and culling_ mirror part of it to save calls, so a
 * change to that state must keep the mirrors true.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// Three floats of position and four of colour: 28 bytes, with no padding between vertices.
static_assert(sizeof(LineVertex) == 7 * sizeof(float), "line vertices are uploaded as they are");

void SetRgb(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
void SetVec3(GLint location, const glm::vec3& v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
// GL_FALSE means no transposing: glm stores columns first, as GL expects.
void SetMat4(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

// With an array buffer bound, GL reads the pointer argument as an offset into that buffer.
void* ByteOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// A new vertex array with a new array buffer, both bound, for the attributes to follow.
void MakeBoundVertexArray(GLuint& vertexArray, GLuint& buffer) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    // The vertex array has to be bound before the attributes are set, since it records them, and
    // each attribute keeps the array buffer bound at that moment.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

// Feeds a vertex shader input from floats in the bound array buffer.
void FloatAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, ByteOffset(offset));
}

// Straight alpha over what is there, without writing depth: nothing drawn over is hidden.
void BeginBlending() {
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque picture stays opaque: alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

std::string MeshLabel(const Mesh& mesh) { return "Mesh '" + mesh.name + "'"; }

// Why a mesh cannot be drawn, or empty when it can.
std::string MeshFault(const Mesh& mesh) {
    const auto& triangles = mesh.triangles();
    if (triangles.size() % 3 != 0)
        return std::to_string(triangles.size()) + " triangle indices is not a whole number of triangles";
    // Indices are unsigned, so one upper bound is enough: with 4 vertices, 3 passes and 4 is
    // refused. An index past the end would have the GPU read outside the vertex buffer.
    const auto vertexCount = static_cast<std::uint32_t>(mesh.vertexCount());
    for (std::uint32_t index : triangles)
        if (index >= vertexCount)
            return "triangle index " + std::to_string(index) + " is past its " + std::to_string(vertexCount) + " vertices";
    return {};
}

}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create() {
    if (!glGetString(GL_VERSION)) {
        Log::Error("The renderer has no GL context to draw with");
        return nullptr;
    }
    // The version comes as ten times the major number plus the minor, so 33 is 3.3 and 30 is 3.0.
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if (version < (desktop ? 33 : 30)) {
        const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        Log::Error(std::string("The renderer needs OpenGL 3.3 or OpenGL ES 3.0; this context offers ") +
                   (text ? text : "an unknown version"));
        return nullptr;
    }
    std::unique_ptr<GlBackend> backend(new GlBackend(desktop ? GlslDialect::Desktop330 : GlslDialect::Es300));
    // On failure the unique_ptr destroys the half-built backend, and the destructor skips whatever
    // is still zero.
    if (!backend->Build()) return nullptr;
    return backend;
}

GlBackend::GlBackend(GlslDialect dialect) : dialect_(dialect) {}

GlBackend::~GlBackend() {
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
    if (lineVertexArray_) glDeleteVertexArrays(1, &lineVertexArray_);
    if (lineBuffer_) glDeleteBuffers(1, &lineBuffer_);
    if (uiVertexArray_) glDeleteVertexArrays(1, &uiVertexArray_);
    if (uiBuffer_) glDeleteBuffers(1, &uiBuffer_);
}

bool GlBackend::Build() {
    // The order must match SurfaceVariant, where lit adds 2 and textured adds 1: a lit, textured
    // surface is 2 | 1 = 3, the last entry.
    constexpr std::string_view kVariantDefines[] = {"", "#define TEXTURED\n", "#define LIT\n",
                                                     "#define LIT\n#define TEXTURED\n"};
    for (int variant = 0; variant < static_cast<int>(surfaces_.size()); ++variant) {
        SurfaceProgram& surface = surfaces_[variant];
        if (!surface.program.Build("surface", dialect_, kVariantDefines[variant], kSurfaceVertex, kSurfaceFragment))
            return false;
        const GlProgram& p = surface.program;
        // Listed in the order of SurfaceUniforms' fields. A uniform that the variant leaves out
        // gets location -1.
        surface.uniforms = {p.Uniform("uModel"),   p.Uniform("uViewProjection"), p.Uniform("uNormalMatrix"),
                            p.Uniform("uColor"),   p.Uniform("uTexture"),        p.Uniform("uTowardsLight"),
                            p.Uniform("uLight"),   p.Uniform("uAmbient")};
        // A sampler's unit is stored in the program, so setting it once here lasts for every later
        // draw.
        glUseProgram(p.id());
        glUniform1i(surface.uniforms.texture, 0);
    }
    if (!sky_.Build("sky", dialect_, "", kSkyVertex, kSkyFragment) ||
        !lines_.Build("line", dialect_, "", kLineVertex, kLineFragment) ||
        !ui_.Build("UI", dialect_, "", kUiVertex, kUiFragment))
        return false;

    skyUniforms_ = {sky_.Uniform("uInverseRotationProjection"), sky_.Uniform("uZenith"),
                    sky_.Uniform("uHorizon"),                   sky_.Uniform("uGround"),
                    sky_.Uniform("uSun"),                       sky_.Uniform("uTowardsSun"),
                    sky_.Uniform("uSunCosine"),                 sky_.Uniform("uSunStrength")};
    lineViewProjection_ = lines_.Uniform("uViewProjection");
    uiPictureSize_ = ui_.Uniform("uPictureSize");
    glUseProgram(ui_.id());
    glUniform1i(ui_.Uniform("uTexture"), 0);

    // A core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
    MakeBoundVertexArray(lineVertexArray_, lineBuffer_);
    // The locations 0 and 1 are those declared in the line shader; the UI's 0, 1 and 2 below
    // likewise follow its shader.
    FloatAttribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, position));
    FloatAttribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, color));

    MakeBoundVertexArray(uiVertexArray_, uiBuffer_);
    FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);
    return true;
}

void GlBackend::BeginFrame(int width, int height) {
    // DrawUi needs the whole picture's size again, after the views have changed the viewport.
    pictureWidth_ = width;
    pictureHeight_ = height;
    // The scissor and the depth mask both limit glClear, so they are reset first; otherwise part
    // of the picture, or its depth, could keep old contents.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Front faces run clockwise on screen, as the engine's left-handed meshes are wound.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Set directly and not through SetCulling, which would do nothing if culling_ were already
    // true, whatever GL's real state had become between frames.
    glEnable(GL_CULL_FACE);
    culling_ = true;
}

// Opaque surfaces come first, so that the sky fills just the pixels they leave. Translucent ones
// follow the sky in order to blend over it, in the order the view lists them, and lines come last.
void GlBackend::DrawView(const RenderView& view) {
    const PixelRect& r = view.viewport;
    glViewport(r.x, r.y, r.width, r.height);
    // The viewport does not limit glClear but the scissor does, so clearing this view leaves the
    // rest of the picture alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
    glDepthMask(GL_TRUE);
    glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Applied right to left: world to camera, then camera to clip space.
    const glm::mat4 viewProjection = view.projection * view.worldToCamera;
    // Enabled for each view because DrawUi turns it off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    DrawSurfaces(view.opaque, view, viewProjection);

    if (view.sky) DrawSky(*view.sky, view);

    if (!view.translucent.empty()) {
        BeginBlending();
        DrawSurfaces(view.translucent, view, viewProjection);
        glDepthMask(GL_TRUE);
    }

    if (!view.lines.empty()) DrawLines(view.lines, viewProjection);
    glDisable(GL_BLEND);
}

// Draws over the views already in the picture, with depth testing off, so later runs cover earlier
// ones. Viewport and scissor are reset because DrawView leaves them on its own rectangle, while UI
// positions are pixels of the whole picture.
void GlBackend::DrawUi(const UiDrawList& ui) {
    if (ui.empty()) return;
    StreamInto(uiBuffer_, uiBufferBytes_, ui.vertices().data(),
               static_cast<GLsizeiptr>(ui.vertices().size() * sizeof(UiVertex)));
    glViewport(0, 0, pictureWidth_, pictureHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    SetCulling(false);
    BeginBlending();
    glUseProgram(ui_.id());
    programInUse_ = ui_.id();
    glUniform2f(uiPictureSize_, static_cast<float>(pictureWidth_), static_cast<float>(pictureHeight_));
    // Chosen before the loop because UploadTexture, which Get may call, binds to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVertexArray_);
    for (const UiDrawRun& run : ui.runs()) {
        const GlTexture& gpu = textures_.Get(*run.texture, [this](const Texture& t, GlTexture& g) { UploadTexture(t, g); });
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlBackend::EndFrame() {
    // Index buffer bindings belong to the bound vertex array; with none bound, GL code run between
    // frames cannot change a mesh's.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    meshes_.ForgetExpired();
    textures_.ForgetExpired();
}

void GlBackend::DrawSurfaces(std::span<const DrawItem> items, const RenderView& view, const glm::mat4& viewProjection) {
    if (items.empty()) return;
    // The view's uniforms go to every variant (a uniform GL does not find is location -1,
    // which it ignores); then each surface only switches programs when its variant differs.
    for (const SurfaceProgram& surface : surfaces_) {
        glUseProgram(surface.program.id());
        SetMat4(surface.uniforms.viewProjection, viewProjection);
        SetVec3(surface.uniforms.towardsLight, view.lighting.towardsLight);
        SetVec3(surface.uniforms.light, view.lighting.light);
        SetVec3(surface.uniforms.ambient, view.lighting.ambient);
    }
    // The loop above ends with the last variant current. Recording it here lets DrawSurface trust
    // the comparison, whichever program was drawn with before.
    programInUse_ = surfaces_.back().program.id();
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& item : items) DrawSurface(item);
}

void GlBackend::DrawSurface(const DrawItem& item) {
    // Uploading binds the mesh's own vertex array, so the one to draw with is bound further down,
    // after both cache lookups.
    const GlMesh& mesh = meshes_.Get(*item.mesh, [this](const Mesh& m, GlMesh& gpu) { UploadMesh(m, gpu); });
    // Zero for a mesh that UploadMesh refused, and for one without triangles.
    if (mesh.indexCount == 0) return;
    const Material& material = *item.material;

    if (material.hasTexture()) {
        const GlTexture& gpu =
            textures_.Get(material.mainTexture(), [this](const Texture& t, GlTexture& g) { UploadTexture(t, g); });
        glBindTexture(GL_TEXTURE_2D, gpu.id);
    }
    const bool lit = material.shader() == Material::Shader::Lit;
    const SurfaceProgram& surface = surfaces_[SurfaceVariant(lit, material.hasTexture())];
    if (programInUse_ != surface.program.id()) {
        glUseProgram(surface.program.id());
        programInUse_ = surface.program.id();
    }
    SetCulling(!material.doubleSided());
    SetMat4(surface.uniforms.model, item.localToWorld);
    if (lit) {
        // Normals need the inverse transpose to stay perpendicular under uneven scaling: a scale
        // of (2, 1, 1) multiplies a normal's x by 0.5. The shader restores the length.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.localToWorld));
        glUniformMatrix3fv(surface.uniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    const Color c = material.color();
    glUniform4f(surface.uniforms.color, c.r, c.g, c.b, c.a);
    glBindVertexArray(mesh.vertexArray);
    // The null pointer is offset 0 in the index buffer that the vertex array remembers.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws one oversized triangle, with corners (-1, -1), (3, -1) and (-1, 3) made in the shader, at
// depth 1. That equals the cleared depth, so GL_LESS would reject it everywhere; the comparison is
// loosened for this draw and put back for the surfaces that follow.
void GlBackend::DrawSky(const Material& sky, const RenderView& view) {
    const SkyGradient& g = sky.skyGradient();
    // The camera's rotation without its position: the sky is infinitely far away.
    const glm::mat4 rotationOnly(glm::mat3(view.worldToCamera));
    glUseProgram(sky_.id());
    programInUse_ = sky_.id();
    SetMat4(skyUniforms_.inverseRotationProjection, glm::inverse(view.projection * rotationOnly));
    SetRgb(skyUniforms_.zenith, g.zenith);
    SetRgb(skyUniforms_.horizon, g.horizon);
    SetRgb(skyUniforms_.ground, g.ground);
    SetRgb(skyUniforms_.sun, g.sun);
    SetVec3(skyUniforms_.towardsSun, view.lighting.towardsLight);
    // An angle in degrees from the sun's centre to its edge. NaN would pass through clamp, hence
    // the test for finite values. The shader compares cosines, so 60 becomes 0.5 and 90 becomes 0.
    const float sunSize = std::isfinite(g.sunSize) ? std::clamp(g.sunSize, 0.0f, 90.0f) : 0.0f;
    glUniform1f(skyUniforms_.sunCosine, std::cos(glm::radians(sunSize)));
    // Zero removes both the disc and its glow when the view has no light.
    glUniform1f(skyUniforms_.sunStrength, view.lighting.hasLight ? 1.0f : 0.0f);
    // Only where nothing was drawn: the depth there is still the far plane's.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    SetCulling(false);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Each pair of vertices is one segment. Depth testing is still on from DrawView, so opaque
// surfaces hide lines, while translucent ones do not, having written no depth.
void GlBackend::DrawLines(std::span<const LineVertex> lines, const glm::mat4& viewProjection) {
    StreamInto(lineBuffer_, lineBufferBytes_, lines.data(), static_cast<GLsizeiptr>(lines.size_bytes()));
    // programInUse_ is left as it was: DrawSurfaces sets it afresh before DrawSurface compares it.
    glUseProgram(lines_.id());
    SetMat4(lineViewProjection_, viewProjection);
    BeginBlending();
    glBindVertexArray(lineVertexArray_);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    glDepthMask(GL_TRUE);
}

void GlBackend::StreamInto(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Capacity grows and does not shrink: after 560 bytes, an upload of 280 overwrites the first
    // half and leaves the rest stale, which is harmless as draws count just the new vertices.
    // Reallocating keeps the buffer's name, so the vertex array's attributes stay valid.
    if (bytes > capacity) {
        glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STREAM_DRAW);
        capacity = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
    }
}

void GlBackend::UploadMesh(const Mesh& mesh, GlMesh& gpu) {
    ++uploads_.meshes;
    // Cleared before the check, so that a mesh which has become faulty is not drawn from its
    // earlier buffers.
    gpu.indexCount = 0;
    if (const std::string fault = MeshFault(mesh); !fault.empty()) {
        Log::Error(MeshLabel(mesh) + " not drawn: " + fault);
        return;
    }
    const std::size_t count = mesh.vertices().size();
    // Normals and texture coordinates are used only when there is one per vertex; otherwise zeros
    // stand in, and the shader lights a zero normal as if it faced the light.
    const bool hasNormals = mesh.normals().size() == count;
    const bool hasUVs = mesh.uv().size() == count;
    if (!mesh.normals().empty() && !hasNormals)
        Log::Warning(MeshLabel(mesh) + " drawn without normals: " + std::to_string(mesh.normals().size()) +
                     " normals for " + std::to_string(count) + " vertices");
    if (!mesh.uv().empty() && !hasUVs)
        Log::Warning(MeshLabel(mesh) + " drawn without texture coordinates: " + std::to_string(mesh.uv().size()) +
                     " of them for " + std::to_string(count) + " vertices");

    vertexScratch_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        vertexScratch_[i] = {mesh.vertices()[i], hasNormals ? mesh.normals()[i] : glm::vec3(0.0f),
                             hasUVs ? mesh.uv()[i] : glm::vec2(0.0f)};

    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        // Bound while the vertex array is, which stores this binding; that is why the other branch
        // need not bind the index buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
        FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
        FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    } else {
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertexScratch_.data(),
                 GL_STATIC_DRAW);
    const auto& triangles = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    // Set last, and with it the mesh becomes drawable.
    gpu.indexCount = static_cast<GLsizei>(triangles.size());
}

void GlBackend::UploadTexture(const Texture& texture, GlTexture& gpu) {
    ++uploads_.textures;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows go up as they are, top row first; the surface shader turns v round so that
    // texture coordinate (0, 0) is the picture's lower left corner.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // Needed after each upload: the minifying filter reads the smaller levels, which would
    // otherwise be missing or still show the previous picture.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Coordinates outside 0 to 1 tile the picture: 1.25 samples the same place as 0.25.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GlBackend::SetCulling(bool cull) {
    // Correct only while culling changes within a frame go through here, starting from the state
    // BeginFrame sets.
    if (cull == culling_) return;
    cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    culling_ = cull;
}

}  // namespace engine::gl
