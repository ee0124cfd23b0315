#pragma once

namespace engine {
class ScenarioRunner;
}
class GameSession;

// The game's own scenario commands (start, restart, speed, and the outside services'
// ads, feed, reward and close-ad) and its parts of the dump (statics, cart).
void AddGameCommands(engine::ScenarioRunner& runner, GameSession& session);
