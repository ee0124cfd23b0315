#pragma once

namespace engine {
class ScenarioRunner;
}
class GameSession;

// The game's own scenario commands (start, restart, speed and the more-games feed's
// address) and its parts of the dump (statics, urls, cart).
void AddGameCommands(engine::ScenarioRunner& runner, GameSession& session);
