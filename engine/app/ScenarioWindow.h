#pragma once

#include <memory>
#include <string>

#include "engine/app/GameWindow.h"
#include "engine/render/Renderer.h"

namespace engine {

// A window that shows the frames another driver runs (a scripted session's headless
// driver): after each frame, the window's waiting events and then the picture, drawn and
// swapped. The player's own input is not the session's and is dropped; a resize or F11's
// full screen is followed. Swapping waits for the display when the window has vertical
// sync, so a session plays at its own pace; without it, as fast as it runs.
class ScenarioWindow {
public:
    // Null, with the reason, when no window can be opened.
    static std::unique_ptr<ScenarioWindow> Open(const std::string& title, std::string& whyNot);

    void ShowFrame();
    // What draws the picture: lines added to its debug lines show in the next frame.
    Renderer& renderer() { return renderer_; }

private:
    explicit ScenarioWindow(std::unique_ptr<GameWindow> window);
    void HandleEvents();

    std::unique_ptr<GameWindow> window_;
    Renderer renderer_;
};

}  // namespace engine
