/*
 * Turns the enabled cameras, mesh renderers and lights into one RenderView per camera and hands
 * each to the backend between BeginFrame and EndFrame. Cameras are sorted and the lighting is read
 * once per picture, while the draw lists are rebuilt for each camera. The UI is painted after the
 * last view, and the debug lines are dropped at the end, so they must be added again for every
 * picture.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Gives each pairing of shader and textured or plain its own number: shader value 1 is 2 without a
// texture and 3 with one.
int ShadingGroup(const Material& material) {
    return static_cast<int>(material.shader()) * 2 + (material.hasTexture() ? 1 : 0);
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

void Renderer::RenderFrame(int width, int height) {
    if (width <= 0 || height <= 0) {  // a window folded away: nothing to draw into
        // Cleared here too, or lines added while the window is folded away would pile up and all
        // show at once later.
        lines_.Clear();
        return;
    }
    backend_->BeginFrame(width, height);
    SortCameras();
    const Lighting lighting = CurrentLighting();
    const MaterialPtr& sky = RenderSettings::skybox();
    for (const CameraOrder& entry : cameras_) {
        const Camera& camera = *entry.camera;
        const PixelRect viewport = camera.PixelRectIn(width, height);
        if (viewport.width <= 0 || viewport.height <= 0) continue;
        RenderView view;
        view.viewport = viewport;
        view.worldToCamera = camera.WorldToCameraMatrix();
        // The aspect comes from the camera's own viewport, not the picture: a 640x720 half of a
        // 1280x720 picture gives 0.89.
        view.projection = camera.ProjectionMatrix(static_cast<float>(viewport.width) / viewport.height);
        view.background = camera.backgroundColor();
        view.sky = sky.get();
        view.lighting = lighting;
        // Refills the lists that the view's spans point into, so a view's draws last only until
        // the next camera's turn; the backend has to use them within DrawView.
        CollectDraws(view.worldToCamera, Frustum(view.projection * view.worldToCamera));
        view.opaque = opaque_;
        view.translucent = translucent_;
        view.lines = lines_.vertices();
        backend_->DrawView(view);
    }
    // Only a backend that really draws needs the UI's triangles (and its fonts).
    if (backend_->draws()) {
        uiPainter_.Paint({static_cast<float>(width), static_cast<float>(height)}, ui_);
        backend_->DrawUi(ui_);
    }
    backend_->EndFrame();
    lines_.Clear();
}

void Renderer::SortCameras() {
    cameras_.clear();
    int order = 0;
    for (Camera* camera : EnabledList<Camera>::all()) cameras_.push_back({camera->depth(), order++, camera});
    // std::sort does not keep equal elements in order, so the running number decides between
    // cameras of equal depth and the overlap cannot flicker.
    std::sort(cameras_.begin(), cameras_.end(), [](const CameraOrder& a, const CameraOrder& b) {
        return std::tie(a.depth, a.order) < std::tie(b.depth, b.order);
    });
}

void Renderer::CollectDraws(const glm::mat4& worldToCamera, const Frustum& frustum) {
    opaque_.clear();
    translucent_.clear();
    for (MeshRenderer* renderer : EnabledList<MeshRenderer>::all()) {
        const Material* material = renderer->sharedMaterial().get();
        MeshFilter* filter = renderer->meshFilter();
        if (!material || material->shader() == Material::Shader::Sky || !filter || !filter->sharedMesh()) continue;
        const MeshPtr& mesh = filter->sharedMesh();
        const glm::mat4 localToWorld = renderer->transform().localToWorldMatrix();
        const Bounds box = mesh->bounds().Transformed(localToWorld);
        if (!frustum.MayContain(box)) continue;
        // Objects sort by the middle of their box: enough for the game's separate panes and props.
        const float depth = (worldToCamera * glm::vec4(box.centre, 1.0f)).z;
        // An object placed at no number has no place in the picture (nor in the sort).
        if (!std::isfinite(depth)) continue;
        // Stores the address of the filter's own pointer, which spares a reference count per
        // object but means the filter must keep its mesh until the view is drawn.
        DrawItem item{&mesh, material, localToWorld, depth};
        (material->translucent() ? translucent_ : opaque_).push_back(item);
    }
    // Grouped by how they are shaded, so shaders change seldom; nearest first within a
    // group hides most of what lies behind before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // With depths 9 and 2 in one group, 2 is drawn first; the material and mesh addresses only
        // settle equal depths.
        return std::tuple(ShadingGroup(*a.material), a.viewDepth, a.material, a.mesh) <
               std::tuple(ShadingGroup(*b.material), b.viewDepth, b.material, b.mesh);
    });
    std::sort(translucent_.begin(), translucent_.end(), [](const DrawItem& a, const DrawItem& b) {
        // The depths are swapped between the two sides, which turns the order round: 9 is drawn
        // before 2, so nearer surfaces blend over farther ones.
        return std::tie(b.viewDepth, a.material, a.mesh) < std::tie(a.viewDepth, b.material, b.mesh);
    });
}

Lighting Renderer::CurrentLighting() {
    Lighting lighting;
    lighting.ambient = Rgb(RenderSettings::ambientLight());
    const auto& lights = EnabledList<Light>::all();
    if (!lights.empty()) {
        // Only the first enabled light counts. With none, the colour stays black, hasLight stays
        // false and surfaces get the ambient light alone.
        const Light& sun = *lights.front();
        lighting.towardsLight = -sun.transform().forward();
        lighting.light = Rgb(sun.color()) * sun.intensity();
        lighting.hasLight = true;
    }
    return lighting;
}

}  // namespace engine
