/*
 * Chooses the audio backend at start-up: it tries the OpenAL device and falls back to silence, so
 * a backend is installed either way.
 */
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

bool InstallDeviceAudio() {
    std::string whyNot;
    if (std::unique_ptr<OpenAlAudioBackend> device = OpenAlAudioBackend::Open(whyNot)) {
        // The name is logged first, as the next line gives the device away.
        Log::Info("Audio: playing on \"" + device->deviceName() + "\"");
        AudioBackend::install(std::move(device));
        return true;
    }
    Log::Info("Audio: " + whyNot + "; the game runs without sound");
    AudioBackend::install(std::make_unique<SilentAudioBackend>());
    return false;
}

}  // namespace engine
