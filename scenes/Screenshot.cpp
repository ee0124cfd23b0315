/*
 * Renders one frame offscreen into a PNG by switching the unwanted cameras off for the length of
 * the draw and back on straight after it.
 */
#include "scenes/Screenshot.h"

#include <algorithm>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "scenes/CartDebugLines.h"

bool SaveMainCameraView(const std::filesystem::path& file, const PictureSize& size) {
    std::vector<engine::Camera*> cameras;
    engine::FindObjectsOfType(cameras);
    // Cameras that are already off drop out here, so the loop that turns cameras back on cannot
    // light one that was off before.
    std::erase_if(cameras, [](const engine::Camera* camera) { return !camera->enabled(); });
    if (cameras.empty()) {
        engine::Log::Error("No screenshot for " + file.string() + ": no camera is on");
        return false;
    }
    const std::unique_ptr<engine::OffscreenRenderer> offscreen =
        engine::OffscreenRenderer::Create(size.width, size.height);
    if (!offscreen) return false;  // the log says why
    engine::Camera* main = engine::Camera::main();
    // The main camera alone; without one, every camera as the player sees them.
    if (!main) cameras.clear();
    // What remains is the list to hide; with no main camera it is already empty, and nothing is
    // hidden.
    std::erase(cameras, main);
    for (engine::Camera* camera : cameras) camera->setEnabled(false);
    AddCartDebugLines(offscreen->renderer().debugLines());
    const bool saved = offscreen->SaveScreenshot(file.string());
    for (engine::Camera* camera : cameras) camera->setEnabled(true);
    return saved;
}
