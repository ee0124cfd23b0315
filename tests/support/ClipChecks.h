#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/AudioClip.h"

namespace testsupport {

// The largest jump between neighbouring samples of a mono clip.
inline float LargestStep(const engine::AudioClip& clip) {
    const auto& s = clip.samples();
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

// The jump a looping clip makes from its last sample back to its first.
inline float SeamStep(const engine::AudioClip& clip) {
    const auto& s = clip.samples();
    return s.empty() ? 0.0f : std::abs(s.front() - s.back());
}

// Whether every sample is a number in -1..1.
inline bool InRange(const engine::AudioClip& clip) {
    return std::all_of(clip.samples().begin(), clip.samples().end(),
                       [](float v) { return std::isfinite(v) && v >= -1.0f && v <= 1.0f; });
}

}  // namespace testsupport
