/*
 * Opens a window and shows one picture per ShowFrame call. Each call first empties SDL's event
 * queue, acting on F11 and size changes and dropping the rest, so the drawable size read
 * afterwards already matches the window being drawn into.
 */
#include "engine/app/ScenarioWindow.h"

#include <SDL.h>

#include "engine/render/BackendForContext.h"

namespace engine {

std::unique_ptr<ScenarioWindow> ScenarioWindow::Open(const std::string& title, std::string& whyNot) {
    std::unique_ptr<GameWindow> window = GameWindow::Open(title, whyNot);
    if (!window) return nullptr;
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<ScenarioWindow>(new ScenarioWindow(std::move(window)));
}

// The backend is made while the window's GL context is the current one.
ScenarioWindow::ScenarioWindow(std::unique_ptr<GameWindow> window)
    : window_(std::move(window)), renderer_(CreateBackendForCurrentContext()) {}

void ScenarioWindow::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Key repeats are skipped, so holding F11 down switches once.
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11)
            window_->SetFullscreen(!window_->fullscreen());
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            window_->OnResized();
    }
}

void ScenarioWindow::ShowFrame() {
    HandleEvents();
    const glm::ivec2 size = window_->drawableSize();
    renderer_.RenderFrame(size.x, size.y);
    window_->SwapBuffers();
}

}  // namespace engine
