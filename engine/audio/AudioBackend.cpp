/*
 * Holds the process-wide backend in a function-local static, so the first caller already finds a
 * silent one.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::current() { return *installed(); }

void AudioBackend::install(std::unique_ptr<AudioBackend> backend) {
    // Null is ignored, which keeps current() able to dereference; references taken earlier die
    // with the replaced backend.
    if (backend) installed() = std::move(backend);
}

}  // namespace engine
