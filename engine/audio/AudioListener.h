#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene (on the camera), and the game's master controls: the global
// volume (0..1, clamped) scales every source that does not ignore it, and the global
// pause holds every source that does not ignore it. Both are process-wide and outlive
// scenes.
class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool pause);
};

}  // namespace engine
