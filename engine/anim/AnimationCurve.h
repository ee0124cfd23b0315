#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: the value at a time, and the slopes (value per unit of time)
// with which the curve arrives at the key and leaves it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A float-to-float curve through keyframes, kept in time order. Between two
// neighbouring keys the curve is a cubic Hermite segment shaped by the left key's
// outTangent and the right key's inTangent. Before the first key and after the last
// it holds the end key's value: the cart's sound asks for speed fractions above 1
// once the cart is off the track, and those read the last key.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Inserts the key in time order and returns its index; a key at a time that is
    // already taken is refused with -1, the curve unchanged.
    int AddKey(const Keyframe& key);

    // No allocation: curves are read every physics step.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
