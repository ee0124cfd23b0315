#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace engine {

// Turns finger events into the list of touches each frame sees. An event is stamped
// with the frame that is to see it; Publish(frame) applies every event stamped up to
// that frame, so the frames between two readings of the list collapse into one step.
//
// A finger that goes down shows as Began for one frame even when it is lifted before
// that frame begins (a quick tap): its lifting is seen by the frame after. An ended or
// cancelled finger shows once with that phase and is gone from the following frame.
class TouchTracker {
public:
    void Down(int fingerId, glm::vec2 position, std::uint64_t seenByFrame);
    void Move(int fingerId, glm::vec2 position, std::uint64_t seenByFrame);
    void Up(int fingerId, glm::vec2 position, std::uint64_t seenByFrame);
    void Cancel(int fingerId, std::uint64_t seenByFrame);

    // The touches of that frame, in the order the fingers went down. Publishing the
    // same frame again changes nothing.
    const std::vector<Touch>& Publish(std::uint64_t frame);

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct FingerEvent {
        EventKind kind;
        int fingerId;
        glm::vec2 position;
        std::uint64_t seenByFrame;
    };

    Touch* Find(int fingerId);
    // Applies the event to the frame being published; false when it has to wait for
    // the next frame (the lifting of a finger that only began in this one).
    bool Apply(const FingerEvent& event);
    void StartFrame();

    std::vector<FingerEvent> pending_;
    std::vector<Touch> touches_;
    std::uint64_t publishedFrame_ = 0;
};

}  // namespace engine
