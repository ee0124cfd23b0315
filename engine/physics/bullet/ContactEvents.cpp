/*
 * Each step, Collect gathers the touching collider pairs from Bullet's manifolds into found_,
 * reduces them to one entry per key and diffs them against touching_, which queues events and then
 * takes over the new list. Dispatch, run afterwards, hands the queue to listeners and looks pairs
 * up in touching_ to see whether an enter still holds. A collider leaving the world takes a
 * separate path: Extract cuts its pairs out of touching_, and DeliverExits tells the other sides.
 */
#include "engine/physics/bullet/ContactEvents.h"

#include <algorithm>
#include <tuple>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/Listeners.h"
#include "engine/physics/bullet/ObjectOwner.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {
namespace {

using Pair = ContactEvents::Pair;

// The kind is part of the key, so if a collider becomes a trigger while touching, the contact pair
// ends and a trigger pair begins.
auto KeyOf(const Pair& p) { return std::tuple(p.idA, p.idB, p.trigger); }
bool Less(const Pair& x, const Pair& y) { return KeyOf(x) < KeyOf(y); }

// Every receiver of one side of a pair: listeners on the collider's object, then on its
// rigid body's object when that is another one. `stillValid` is asked before each call.
template <class Valid, class Call>
void NotifySide(Collider& self, Valid&& stillValid, Call&& call) {
    GameObject& own = self.gameObject();
    auto guarded = [&](PhysicsListener& listener) {
        if (stillValid()) call(listener);
    };
    ForEachListener(own, guarded);
    // A body on the collider's own object is skipped here, or its listeners would hear the event
    // twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
        ForEachListener(body->gameObject(), guarded);
}

}  // namespace

void ContactEvents::Collect(btDispatcher& dispatcher) {
    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& first = *m.getBody0();
        const btCollisionObject& second = *m.getBody1();
        // Trigger volumes count only real overlap; contacts count every point Bullet keeps
        // (it keeps them within the breaking threshold, so resting contacts do not flicker).
        // Predictive points of continuous collision lie further out and are left out.
        const bool triggerPair = !first.hasContactResponse() || !second.hasContactResponse();
        const float limit = triggerPair ? 0.0f : m.getContactBreakingThreshold();
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            if (p.getDistance() > limit) continue;
            Collider* a = ObjectOwner::ColliderAt(first, p.m_partId0, p.m_index0);
            Collider* b = ObjectOwner::ColliderAt(second, p.m_partId1, p.m_index1);
            if (a && b && a != b) Add(a, b, a->isTrigger() || b->isTrigger(), p);
        }
    }
    SortAndMerge();
    Diff();
}

// Orders the two sides by id, so a pair has the same key whichever way round Bullet reports it.
// Swapping the sides must also flip the normal, which has to keep pointing from b towards a.
void ContactEvents::Add(Collider* a, Collider* b, bool trigger, const btManifoldPoint& p) {
    glm::vec3 normal = ToGlm(p.m_normalWorldOnB);  // points from b's object towards a's
    if (a->id() > b->id()) {
        std::swap(a, b);
        normal = -normal;
    }
    const glm::vec3 point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
    // Points of one manifold usually belong to the same pair: merge them on the spot.
    if (!found_.empty() && found_.back().a == a && found_.back().b == b && found_.back().trigger == trigger) {
        Pair& last = found_.back();
        if (p.getDistance() < last.distance) {
            last.point = point;
            last.normal = normal;
            last.distance = p.getDistance();
        }
        return;
    }
    found_.push_back({a->id(), b->id(), trigger, a, b, point, normal, p.getDistance(), false});
}

// Sorting puts equal keys side by side, and the survivors are compacted in place, the deepest
// point winning. Entries of one pair at -0.01 and -0.03 leave the second, with its own point and
// normal.
void ContactEvents::SortAndMerge() {
    std::sort(found_.begin(), found_.end(), Less);
    size_t out = 0;
    for (size_t i = 0; i < found_.size(); ++i) {
        if (out > 0 && KeyOf(found_[out - 1]) == KeyOf(found_[i])) {
            if (found_[i].distance < found_[out - 1].distance) found_[out - 1] = found_[i];
            continue;
        }
        found_[out++] = found_[i];
    }
    found_.resize(out);
}

// Walks two lists sorted by the same key, each without duplicates, in one pass. With 1-2 and 1-3
// touching before and 1-3 and 2-4 found now, it queues an exit for 1-2, nothing for 1-3 and an
// enter for 2-4.
void ContactEvents::Diff() {
    events_.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && Less(touching_[i], found_[j]))) {
            const Pair& gone = touching_[i++];
            // A pair whose enter was never delivered ends silently, so listeners get no exit
            // without an enter.
            if (gone.announced) events_.push_back({false, gone.trigger, gone.a, gone.b, {}, {}});
        } else if (i == touching_.size() || Less(found_[j], touching_[i])) {
            const Pair& fresh = found_[j++];
            events_.push_back({true, fresh.trigger, fresh.a, fresh.b, fresh.point, fresh.normal});
        } else {
            // Found pairs start unannounced; without this copy a lasting contact would later end
            // with no exit.
            found_[j++].announced = touching_[i++].announced;
        }
    }
    // The old list's storage becomes the buffer that the next Collect clears and refills.
    touching_.swap(found_);
}

// Takes the colliders in either order. The binary search relies on touching_ staying sorted, and
// the result holds only until that vector changes.
const Pair* ContactEvents::Find(const Collider& a, const Collider& b, bool trigger) const {
    Pair key{};
    key.idA = std::min(a.id(), b.id());
    key.idB = std::max(a.id(), b.id());
    key.trigger = trigger;
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key, Less);
    return it != touching_.end() && KeyOf(*it) == KeyOf(key) ? &*it : nullptr;
}

Pair* ContactEvents::Find(const Collider& a, const Collider& b, bool trigger) {
    return const_cast<Pair*>(std::as_const(*this).Find(a, b, trigger));
}

void ContactEvents::Dispatch() {
    // Handlers may disable or destroy anything; every event re-checks what it touches.
    for (size_t k = 0; k < events_.size(); ++k) {
        const Event& e = events_[k];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (e.enter)
            DeliverEnter(e, *a, *b);
        else
            DeliverExit(e, *a, *b);
    }
    events_.clear();
}

void ContactEvents::DeliverEnter(const Event& e, Collider& a, Collider& b) {
    Pair* pair = Find(a, b, e.trigger);
    if (!pair) return;  // one side left the world before its turn came
    // Set before any handler runs: if one removes a collider, Extract then returns this pair and
    // its exit is still delivered. The pointer is not used after this, since handlers may shift
    // the vector; `touching` searches afresh each time.
    pair->announced = true;
    auto touching = [&] { return Find(a, b, e.trigger) != nullptr; };
    if (e.trigger) {
        NotifySide(a, touching, [&](PhysicsListener& l) { l.OnTriggerEnter(b); });
        NotifySide(b, touching, [&](PhysicsListener& l) { l.OnTriggerEnter(a); });
        return;
    }
    NotifySide(a, touching, [&](PhysicsListener& l) {
        l.OnCollisionEnter(Collision{&b, b.attachedRigidbody(), e.point, e.normal});
    });
    NotifySide(b, touching, [&](PhysicsListener& l) {
        // Negated so that each side receives a normal pointing towards itself.
        l.OnCollisionEnter(Collision{&a, a.attachedRigidbody(), e.point, -e.normal});
    });
}

// Diff has already dropped the pair from touching_, so unlike an enter this can't be checked with
// Find; each side is asked whether it is still in the world.
void ContactEvents::DeliverExit(const Event& e, Collider& a, Collider& b) {
    // A side that left the world meanwhile has had its say; the other still hears it.
    auto present = [](const Collider& c) { return [&c] { return c.inWorld(); }; };
    if (e.trigger) {
        NotifySide(a, present(a), [&](PhysicsListener& l) { l.OnTriggerExit(b); });
        NotifySide(b, present(b), [&](PhysicsListener& l) { l.OnTriggerExit(a); });
        return;
    }
    NotifySide(a, present(a), [&](PhysicsListener& l) { l.OnCollisionExit(Collision{&b, b.attachedRigidbody()}); });
    NotifySide(b, present(b), [&](PhysicsListener& l) { l.OnCollisionExit(Collision{&a, a.attachedRigidbody()}); });
}

std::vector<Pair> ContactEvents::Extract(const Collider& collider) {
    std::vector<Pair> ended;
    // Erasing keeps the remaining pairs in order, as Find and Diff need. Unannounced pairs are
    // removed too, but not returned; their queued enters then fail the lookup in DeliverEnter.
    std::erase_if(touching_, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        if (p.announced) ended.push_back(p);
        return true;
    });
    return ended;
}

void ContactEvents::DeliverExits(Collider& gone, Rigidbody* goneBody, const std::vector<Pair>& ended) {
    // The Refs are all taken before the first handler runs, because a handler may destroy a
    // collider that a later entry of `ended` names by raw pointer.
    std::vector<Ref<Collider>> others;
    for (const Pair& p : ended) others.emplace_back(p.a == &gone ? p.b : p.a);
    for (size_t i = 0; i < ended.size(); ++i) {
        Collider* other = others[i].get();
        if (!other) continue;
        auto present = [other] { return other->inWorld(); };
        if (ended[i].trigger)
            NotifySide(*other, present, [&](PhysicsListener& l) { l.OnTriggerExit(gone); });
        else
            NotifySide(*other, present, [&](PhysicsListener& l) { l.OnCollisionExit(Collision{&gone, goneBody}); });
    }
}

void ContactEvents::Clear() {
    touching_.clear();
    found_.clear();
    events_.clear();
}

}  // namespace engine::physics
