#pragma once

#include "engine/render/Material.h"

namespace engine {

// The game's two skies: a clear day and a warm sunset. Levels pick one of them as the
// sky material; each call makes a new material.
MaterialPtr MakeDaySky();
MaterialPtr MakeSunsetSky();

}  // namespace engine
