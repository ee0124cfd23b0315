#pragma once

#include "ride/SimpleTransform.h"

namespace Velocor::Track {

// One sample of a track curve.
struct PathPoint {
    float fraction = 0.0f;  // curve parameter, 0..1
    float distance = 0.0f;  // along the sampled polyline from the start
    SimpleTransform pos;
};

}  // namespace Velocor::Track
