#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/LineList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// One mesh to draw with one material, in world space.
struct DrawItem {
    const MeshPtr* mesh;  // the mesh filter's own pointer, alive for the frame
    const Material* material;
    glm::mat4 localToWorld;
    float viewDepth;  // distance of the object along the view, for sorting
};

// The light every lit surface of a view gets.
struct Lighting {
    glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit vector from the surface to the light
    glm::vec3 light{0.0f};                     // the directional light's colour × intensity
    glm::vec3 ambient{0.0f};
    bool hasLight = false;  // whether a directional light shines (the sky shows its sun)
};

// What one camera sees this frame, ready to draw.
struct RenderView {
    PixelRect viewport;
    glm::mat4 worldToCamera{1.0f};
    glm::mat4 projection{1.0f};
    Color background;
    const Material* sky = nullptr;  // drawn behind everything when set
    Lighting lighting;
    std::span<const DrawItem> opaque;       // in an order that groups materials and meshes
    std::span<const DrawItem> translucent;  // farthest first
    std::span<const LineVertex> lines;
};

// What draws the frames: OpenGL, or nothing at all for headless runs.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a picture of that size, black where no camera draws.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawView(const RenderView& view) = 0;
    // Draws the UI over the whole picture, after every view.
    virtual void DrawUi(const UiDrawList& ui) = 0;
    // Ends the picture; the GL backend leaves it in the framebuffer bound at the start.
    virtual void EndFrame() = 0;
    // True when frames are really drawn.
    virtual bool draws() const = 0;
};

// Draws nothing: the backend of headless runs, and of a game without a GL context.
class NullRenderBackend final : public RenderBackend {
public:
    void BeginFrame(int, int) override {}
    void DrawView(const RenderView&) override {}
    void DrawUi(const UiDrawList&) override {}
    void EndFrame() override {}
    bool draws() const override { return false; }
};

}  // namespace engine
