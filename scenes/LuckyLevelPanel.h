#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Transform;
}  // namespace engine

class GameStatePanel;

// The lucky-level panel, "GameStatePanel": the announcement of the next lucky level, the
// bonus button under its lock, and the award dialog "ref_congratsPanel" beside it. The menu
// only announces; the one on the level-clear panel (`onLevelClear`) opens the bonus when
// the level just cleared is the lucky one. `at` is the panel's centre in its parent.
GameStatePanel& BuildLuckyLevelPanel(engine::Transform& parent, glm::vec2 at, bool onLevelClear);
