#pragma once

namespace engine {
class Scene;
}

// "MainMenu": cash and score, the mission-mode choice, the level list, the vehicle panel
// with its purchase pop-up and loading panel, the skin store pop-up, the daily bonus
// calendar, the lucky-level announcement, the options, quit and more-games panels, and
// the small menu buttons, each bound by its operation name.
void BuildMainMenuScene(engine::Scene& scene);
