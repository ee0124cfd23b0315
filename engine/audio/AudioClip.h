#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound asset, shared between the sources that play it. A clip made in code carries
// its samples; a clip known only by its name and length (enough for the silent
// backend) carries none.
class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds);
    // Interleaved samples in -1..1; the length follows from their count.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    std::string name;

    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    float length_;
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
