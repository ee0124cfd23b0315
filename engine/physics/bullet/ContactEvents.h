#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

class btDispatcher;
class btManifoldPoint;

namespace engine {

class Collider;
class Rigidbody;

namespace physics {

// Turns Bullet's contact manifolds into enter and exit events, once per pair of colliders
// and per kind (trigger overlap or contact). The pairs touching after the last step are
// kept sorted; each step's pairs are diffed against them. Buffers are reused, so a
// steady scene allocates nothing here.
class ContactEvents {
public:
    struct Pair {
        std::uint64_t idA, idB;  // idA < idB: the pair's identity, with `trigger`
        bool trigger;
        Collider* a;
        Collider* b;
        glm::vec3 point;
        glm::vec3 normal;  // from b towards a
        float distance;    // of the deepest point; negative when penetrating
        bool announced;    // its enter event has been delivered
    };

    // Right after a step, before any game code runs.
    void Collect(btDispatcher& dispatcher);
    // Delivers the enters and exits found by Collect.
    void Dispatch();
    // A collider leaves the world: its pairs end at once. Returns those whose enter was
    // delivered, for DeliverExits once the collider is out of the world.
    std::vector<Pair> Extract(const Collider& collider);
    void DeliverExits(Collider& gone, Rigidbody* goneBody, const std::vector<Pair>& ended);
    // The world goes away: forget everything, tell no one.
    void Clear();

private:
    struct Event {
        bool enter;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        glm::vec3 point;
        glm::vec3 normal;
    };

    void Add(Collider* a, Collider* b, bool trigger, const btManifoldPoint& point);
    void SortAndMerge();
    void Diff();
    const Pair* Find(const Collider& a, const Collider& b, bool trigger) const;
    Pair* Find(const Collider& a, const Collider& b, bool trigger);
    void DeliverEnter(const Event& event, Collider& a, Collider& b);
    void DeliverExit(const Event& event, Collider& a, Collider& b);

    std::vector<Pair> touching_;
    std::vector<Pair> found_;
    std::vector<Event> events_;
};

}  // namespace physics
}  // namespace engine
