#pragma once

#include <memory>
#include <vector>

#include "engine/render/LineList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiPainter.h"

namespace engine {

class Camera;
class Frustum;

// Draws the loaded scenes: every enabled camera, lowest depth first, sees every enabled
// mesh renderer in its view, opaque ones first, then the sky, then translucent ones
// farthest first, then the debug lines; over them all goes the UI of every canvas. The
// lists it hands the backend are kept from frame to frame, so a steady scene allocates
// nothing.
class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);

    // A picture of width × height pixels (none for a size of 0); the debug lines are
    // drawn and then cleared.
    void RenderFrame(int width, int height);

    // Lines to draw in the next frame.
    LineList& debugLines() { return lines_; }
    RenderBackend& backend() { return *backend_; }
    UiPainter& uiPainter() { return uiPainter_; }

private:
    struct CameraOrder {
        float depth;
        int order;
        Camera* camera;
    };

    void SortCameras();
    // The enabled mesh renderers whose boxes may be in view, sorted for drawing.
    void CollectDraws(const glm::mat4& worldToCamera, const Frustum& frustum);
    static Lighting CurrentLighting();

    std::unique_ptr<RenderBackend> backend_;
    std::vector<CameraOrder> cameras_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> translucent_;
    LineList lines_;
    UiPainter uiPainter_;
    UiDrawList ui_;
};

}  // namespace engine
