#pragma once

namespace engine {
class ScenarioRunner;
}

// The scenario commands of the outside ad network (ads fill|nofill|fail, reward, close-ad)
// and the dump's "events" (every analytics event since launch) and "ads".
void AddAdsCommands(engine::ScenarioRunner& runner);
