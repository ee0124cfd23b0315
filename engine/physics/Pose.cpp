#include "engine/physics/Pose.h"

#include "engine/core/Transform.h"

namespace engine::physics {

Pose PoseOf(const Transform& t, const Transform* frame) {
    Pose pose;
    const Transform* a = &t;
    for (; a && a != frame; a = a->parent()) {
        // Same order as the transform's matrices: scale, then rotate, then translate.
        pose.position = a->localPosition() + a->localRotation() * (a->localScale() * pose.position);
        pose.rotation = a->localRotation() * pose.rotation;
        pose.scale = a->localScale() * pose.scale;
    }
    for (; a; a = a->parent()) pose.scale = a->localScale() * pose.scale;
    return pose;
}

}  // namespace engine::physics
