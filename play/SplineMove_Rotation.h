#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// A prop that wobbles: each frame it turns about its own axes by angles taken from its
// own rotation's quaternion components (so at most a degree an axis a frame), in one of
// three axis patterns.
class SplineMove_Rotation : public engine::Component {
public:
    enum class Rotation_Fixed { x, y, z };

    engine::Transform* ThisTransform = nullptr;  // its own: lives as long as the component
    Rotation_Fixed ChangeRotation = Rotation_Fixed::x;

    void RotateWithPoint();

protected:
    void Awake() override;
    void Update() override { RotateWithPoint(); }
};
