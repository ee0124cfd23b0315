/*
 * Checks and clamps what callers ask of a source, then hands the work to the current backend. Play
 * state is not stored here: each decision asks the backend, so a clip that ran out counts as
 * stopped. Enabling may start the clip, and disabling goes through Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using PlayState = AudioBackend::PlayState;

AudioBackend& backend() { return AudioBackend::current(); }

}  // namespace

bool AudioSource::RefuseWhenDisabled() const {
    if (isActiveAndEnabled()) return false;
    Log::Warning("Can not play a disabled audio source", this);
    return true;
}

void AudioSource::Play() {
    // The refusal is tested first, so a disabled source warns even when it has no clip.
    if (RefuseWhenDisabled() || !clip_) return;
    // A paused source carries on from where it was; one already playing starts over.
    if (backend().State(*this) == PlayState::Paused)
        backend().Resume(*this);
    else
        backend().Play(*this);
}

void AudioSource::Stop() { backend().Stop(*this); }

void AudioSource::Pause() {
    // Pausing a stopped source does nothing, so a later UnPause cannot start it.
    if (backend().State(*this) == PlayState::Playing) backend().Pause(*this);
}

void AudioSource::UnPause() {
    if (backend().State(*this) == PlayState::Paused) backend().Resume(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with no clip", this);
        return;
    }
    // Tested before the max below, which would let a NaN through to the gain.
    if (!std::isfinite(volumeScale)) {
        Log::Warning("PlayOneShot was called with a volume scale that is not a number", this);
        return;
    }
    if (RefuseWhenDisabled()) return;
    backend().PlayOneShot(*this, clip, std::max(volumeScale, 0.0f));
}

bool AudioSource::isPlaying() const { return backend().State(*this) == PlayState::Playing; }

void AudioSource::setClip(AudioClipPtr clip) {
    // Assigning the same clip again leaves it playing.
    if (clip == clip_) return;
    // Stop also cuts one-shots still sounding from this source.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::setPitch(float pitch) { pitch_ = std::clamp(pitch, -3.0f, 3.0f); }
void AudioSource::setDopplerLevel(float level) { dopplerLevel_ = std::clamp(level, 0.0f, 5.0f); }
void AudioSource::setMinDistance(float distance) { minDistance_ = std::max(distance, 0.0f); }
void AudioSource::setMaxDistance(float distance) { maxDistance_ = std::max(distance, 0.0f); }
void AudioSource::setPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }
void AudioSource::setSpread(float degrees) { spread_ = std::clamp(degrees, 0.0f, 360.0f); }

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
