#pragma once

// Vectors and rotations in the engine's conventions (left-handed, +Y up, +Z forward,
// +X right, degrees). glm::vec3 and glm::quat are the engine's vector and rotation types.
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "engine/math/Vector3.h"
