/*
 * Builds clips whose length is either given or worked out from the samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name(std::move(name)), length_(std::max(lengthSeconds, 0.0f)) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name(std::move(name)),
      length_(0.0f),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      samples_(std::move(samples)) {
    // 88200 samples in 2 channels at 44100 Hz are 44100 frames, so 1 second. It is computed here
    // because length_ is initialized before samples_.
    const double frames = static_cast<double>(samples_.size()) / channels_;
    length_ = static_cast<float>(frames / frequency_);
}

}  // namespace engine
