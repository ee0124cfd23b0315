#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "ride/Track.h"

namespace Velocor::Track {

class TrackCart;

// The pieces of a chain, followed by next links from a first piece: it ends at a piece
// without a next piece, or just before it would come round to the first piece again
// (a closed loop yields each piece once). Walked lazily; it allocates nothing.
class TrackPieces {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Track;
        using difference_type = std::ptrdiff_t;
        using pointer = Track*;
        using reference = Track&;

        iterator() = default;
        iterator(Track* first, Track* current) : first_(first), current_(current) {}

        Track& operator*() const { return *current_; }
        Track* operator->() const { return current_; }
        iterator& operator++() {
            current_ = current_->NextTrack();
            if (current_ == first_) current_ = nullptr;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.current_ == b.current_; }

    private:
        Track* first_ = nullptr;
        Track* current_ = nullptr;
    };

    explicit TrackPieces(Track* first) : first_(first) {}
    iterator begin() const { return {first_, first_}; }
    iterator end() const { return {first_, nullptr}; }

private:
    Track* first_;
};

// Turns the player's speed slider into the target speeds of the drive and brakes of
// every piece of the level being ridden. The gameplay scene holds the tracks of all
// ten levels of a mission mode; course k serves level k + 1.
class SpeedControl : public engine::Component {
public:
    struct Course {
        engine::Ref<engine::Slider> speedSlider;
        float lastSliderValue = 0.0f;  // the value last applied to the track
        engine::Ref<Track> track;      // first piece of the level's chain
    };

    std::vector<Course> courses;
    engine::Ref<TrackCart> cart;
    float speedValue = 2.0f;  // level 1: speed units per second the targets move by

    static TrackPieces GetPieces(Track* track) { return TrackPieces(track); }
    // Every slider back to 0, and every course's last value with it.
    void WipeSliders();

protected:
    void Start() override;
    void Update() override;

private:
    void ApplySpeed(Track& first, float speed, bool gradual);
    void BringCartOnto(Track& first);
    // The course of the selected level, or null when that level has no complete course.
    Course* SelectedCourse();

    bool warnedIncompleteCourse_ = false;
};

}  // namespace Velocor::Track
