/*
 * Composes a transform's local values with those of its parents, stopping at the frame for
 * position and rotation but running to the root for scale.
 */
#include "engine/physics/bullet/Pose.h"

#include "engine/core/Transform.h"

namespace engine::physics {

Pose PoseInFrame(const Transform& t, const Transform* frame) {
    bool inFrame = &t == frame;
    Pose pose{inFrame ? glm::vec3(0.0f) : t.localPosition(),
              inFrame ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : t.localRotation(), t.localScale()};
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        // Once true this stays true, so the frame's own position and rotation are left out too.
        inFrame = inFrame || a == frame;
        if (!inFrame) {
            // Same order as the transform's matrices: scale, then rotate, then translate.
            pose.position = a->localPosition() + a->localRotation() * (a->localScale() * pose.position);
            pose.rotation = a->localRotation() * pose.rotation;
        }
        pose.scale = a->localScale() * pose.scale;
    }
    return pose;
}

}  // namespace engine::physics
