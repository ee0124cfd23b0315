#pragma once

#include <string>
#include <vector>

#include "play/LevelFile.h"

namespace engine {
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace Velocor::Track {
class Track;
}

// The objects of one level in the gameplay scene, all under one parent that is switched
// off until the level manager switches the level on:
//
//   Level <n>                      n = the level's place in LevelList + 1 (1..30)
//     Course                       the speed slider's model (the level's speed range)
//       Track 1 .. Track <k>       the chain of track pieces, snapped end to start
//     Zones        ExcitedLevel <i>, AngeryLevel <i>: trigger boxes along their stretch
//     Stars        Star <i>, holding "Star": a trigger sphere (the pick-up destroys the holder)
//     Obstacles    Obstacle <i>: trigger boxes along their stretch, then solid boxes
//     Hurdles      Hurdle <i>: solid boxes
//     Waypoints    Waypoint <i>: trigger boxes across the track, in riding order
//     Gates        Gate <i>: trigger boxes across the track
//     Tips         Tip <i>: trigger boxes across the track
//     FinalDestination            trigger box along its stretch
//     Props        one object per prop, by its name, with a solid box
//     Visitors     one object per visitor, by its name, in the file's order
//
// Tags are those of LevelTags.h; objects without a tag keep "Untagged".
struct BuiltLevel {
    engine::GameObject* root = nullptr;          // null when building failed
    std::vector<Velocor::Track::Track*> pieces;  // the course in riding order
    engine::Slider* speedSlider = nullptr;
    std::string error;  // names the file and the piece whose geometry was refused

    bool ok() const { return error.empty(); }
};

// "Level 13" for levelNo 13.
std::string LevelObjectName(int levelNo);

// Builds the level under parent (a root of the scene being built when null). When the
// track refuses a piece's geometry nothing of the level is kept and the error says why.
BuiltLevel BuildLevel(const LevelFile& level, int levelNo, engine::Transform* parent = nullptr);
