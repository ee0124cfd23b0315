#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {
namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Hermite segment from a to b at fraction s in 0..1; the slopes are per unit of
// time, so they are scaled by the segment's length to become per unit of s.
float hermite(const Keyframe& a, const Keyframe& b, float s) {
    const float span = b.time - a.time;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as negations so that a NaN time reads the first key instead of
    // running off the key list.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;
    auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, earlier);
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    return hermite(a, b, (time - a.time) / (b.time - a.time));
}

}  // namespace engine
