#pragma once

// Who may pair with whom in the broadphase. Static colliders never pair with each other,
// and trigger volumes never pair with anything static: a level is a hundred static track
// meshes with trigger boxes lying on them, and letting Bullet run GJK between every
// trigger and the triangles under it cost about 20 ms a step, against microseconds with
// these masks. Trigger events always have a rigid body on one side.
//
//                  dynamic  kinematic  static  body trigger  static trigger
//   dynamic           x         x        x          x              x
//   kinematic         x                             x              x
//   static            x
//   body trigger      x         x                   x
//   static trigger    x         x
namespace engine::physics::filter {

enum Group : int {
    kDynamic = 1 << 0,        // solid colliders of a dynamic rigid body
    kKinematic = 1 << 1,      // solid colliders of a kinematic rigid body
    kStatic = 1 << 2,         // solid colliders without a rigid body
    kBodyTrigger = 1 << 3,    // trigger colliders that belong to a rigid body
    kStaticTrigger = 1 << 4,  // trigger colliders without a rigid body
};

constexpr int MaskOf(int group) {
    switch (group) {
        case kDynamic: return kDynamic | kKinematic | kStatic | kBodyTrigger | kStaticTrigger;
        case kKinematic: return kDynamic | kBodyTrigger | kStaticTrigger;
        case kStatic: return kDynamic;
        case kBodyTrigger: return kDynamic | kKinematic | kBodyTrigger;
        case kStaticTrigger: return kDynamic | kKinematic;
        default: return 0;
    }
}

// The table above must read the same from both sides, or Bullet's two-sided test
// would silently drop pairs.
constexpr bool MasksAreSymmetric() {
    constexpr int groups[] = {kDynamic, kKinematic, kStatic, kBodyTrigger, kStaticTrigger};
    for (int a : groups)
        for (int b : groups)
            if (((MaskOf(a) & b) != 0) != ((MaskOf(b) & a) != 0)) return false;
    return true;
}
static_assert(MasksAreSymmetric());

}  // namespace engine::physics::filter
