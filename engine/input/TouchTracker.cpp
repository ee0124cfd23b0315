/*
 * Queues finger events as they arrive and turns them into touches when a frame is published.
 * Publish first ages the touches left by the previous published frame, then walks the queue in
 * order, applying what is due and compacting what must wait to the front.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void TouchTracker::Down(int fingerId, glm::vec2 position, std::uint64_t seenByFrame) {
    pending_.push_back({EventKind::Down, fingerId, position, seenByFrame});
}

void TouchTracker::Move(int fingerId, glm::vec2 position, std::uint64_t seenByFrame) {
    pending_.push_back({EventKind::Move, fingerId, position, seenByFrame});
}

void TouchTracker::Up(int fingerId, glm::vec2 position, std::uint64_t seenByFrame) {
    pending_.push_back({EventKind::Up, fingerId, position, seenByFrame});
}

void TouchTracker::Cancel(int fingerId, std::uint64_t seenByFrame) {
    pending_.push_back({EventKind::Cancel, fingerId, glm::vec2(0.0f), seenByFrame});
}

// The pointer leads into touches_, so it holds only until an element is added or erased.
Touch* TouchTracker::Find(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// Has to run before the new events: Apply adds to deltaPosition and relies on Began meaning a
// finger that went down in this very frame.
void TouchTracker::StartFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        touch.deltaPosition = glm::vec2(0.0f);
        touch.phase = TouchPhase::Stationary;
    }
}

bool TouchTracker::Apply(const FingerEvent& event) {
    Touch* touch = Find(event.fingerId);
    if (event.kind == EventKind::Down) {
        if (!touch) {
            touches_.push_back({event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
            return true;
        }
        // A second down of a finger already on the screen: it only moved.
    }
    if (!touch) return true;  // the events of a finger we never saw go down
    const bool began = touch->phase == TouchPhase::Began;
    switch (event.kind) {
        case EventKind::Down:
        case EventKind::Move:
            // Moves within a frame add up: from x 10 to 14 to 20 gives a delta of 10.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            if (!began) touch->phase = TouchPhase::Moved;
            return true;
        case EventKind::Up:
            if (began) return false;
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
            return true;
        case EventKind::Cancel:
            if (began) return false;
            // The position stays as it was, since a Cancel event carries only a zero filler.
            touch->phase = TouchPhase::Canceled;
            return true;
    }
    return true;
}

const std::vector<Touch>& TouchTracker::Publish(std::uint64_t frame) {
    // publishedFrame_ starts at 0, so a reading before the first frame returns the empty list and
    // leaves the queue alone.
    if (frame == publishedFrame_) return touches_;
    publishedFrame_ = frame;
    StartFrame();
    // Events that wait keep their order; once one finger's event waits, so do its later ones.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        FingerEvent& event = pending_[i];
        const bool fingerWaits = std::any_of(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(kept),
                                             [&](const FingerEvent& e) { return e.fingerId == event.fingerId; });
        // Down and Up both stamped 5: frame 5 applies the Down, Apply refuses the Up, and it is
        // restamped 6. Frame 6 shows Ended, and frame 7 drops the touch.
        if (event.seenByFrame <= frame && !fingerWaits && Apply(event)) continue;
        if (event.seenByFrame <= frame) event.seenByFrame = frame + 1;
        pending_[kept++] = event;
    }
    pending_.resize(kept);
    return touches_;
}

}  // namespace engine
