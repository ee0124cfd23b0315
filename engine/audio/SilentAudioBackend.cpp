/*
 * Keeps a list of voices, at most one for a source, and a list of one-shots, and lets elapsed time
 * use up the voices' clips instead of sounding them. Play, Pause, Resume and Stop edit the voice
 * of one source, and Advance moves the positions on and drops what has run out. Volume, pitch,
 * loop and mute are read from the live source when asked for, so a voice needs its source alive
 * until Stop or Advance removes it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// For the const and the mutable look-up alike.
template <class Voices>
auto* FindVoice(Voices& voices, const AudioSource& source) {
    auto it = std::find_if(voices.begin(), voices.end(), [&](const auto& v) { return v.source == &source; });
    return it == voices.end() ? nullptr : &*it;
}

}  // namespace

SilentAudioBackend::Voice* SilentAudioBackend::Find(const AudioSource& source) { return FindVoice(voices_, source); }

const SilentAudioBackend::Voice* SilentAudioBackend::Find(const AudioSource& source) const {
    return FindVoice(voices_, source);
}

void SilentAudioBackend::Play(const AudioSource& source) {
    if (!source.clip()) return;
    // Replacing the whole voice sets the position back to 0 and clears the pause, and keeps one
    // voice for a source, which Find relies on.
    if (Voice* voice = Find(source)) {
        *voice = Voice{&source, source.clip()};
        return;
    }
    voices_.push_back(Voice{&source, source.clip()});
}

void SilentAudioBackend::Pause(const AudioSource& source) {
    if (Voice* voice = Find(source)) voice->paused = true;
}

void SilentAudioBackend::Resume(const AudioSource& source) {
    if (Voice* voice = Find(source)) voice->paused = false;
}

void SilentAudioBackend::Stop(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void SilentAudioBackend::PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    // Names and numbers are copied, frozen as of now: a source at volume 0.5 with a scale of 0.8
    // records 0.4. The clip must not be null.
    oneShots_.push_back({source.gameObject().name(), clip->name, source.volume() * volumeScale, source.pitch()});
}

AudioBackend::PlayState SilentAudioBackend::State(const AudioSource& source) const {
    const Voice* voice = Find(source);
    if (!voice) return PlayState::Stopped;
    return voice->paused ? PlayState::Paused : PlayState::Playing;
}

void SilentAudioBackend::Advance(float realSeconds) {
    const bool listenerPaused = AudioListener::pause();
    for (size_t i = 0; i < voices_.size();) {
        Voice& voice = voices_[i];
        const AudioSource& source = *voice.source;
        const float length = voice.clip->length();
        const bool held = voice.paused || (listenerPaused && !source.ignoreListenerPause());
        // Only the size of the pitch counts: a 3 s clip ends after 2 s at 1.5 and at -1.5 alike,
        // and at pitch 0 it never ends.
        if (!held) voice.position += realSeconds * std::abs(source.pitch());
        // Wrapping keeps the overshoot, so a 2 s loop at 2.1 s goes on from 0.1 s. An empty clip
        // is left out because fmod by zero gives NaN.
        if (source.loop() && length > 0.0f) voice.position = std::fmod(voice.position, length);
        // Erasing moves the next voice into index i, so i only grows when nothing was erased.
        if (!held && !source.loop() && voice.position >= length)
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

SilentAudioBackend::VoiceRecord SilentAudioBackend::Describe(const Voice& v) {
    const AudioSource& s = *v.source;
    const bool held = v.paused || (AudioListener::pause() && !s.ignoreListenerPause());
    // Audible looks at the two pauses alone: a muted voice, or one at volume 0, still counts as
    // audible.
    return {&s, s.gameObject().name(), v.clip->name, s.volume(), s.pitch(), s.loop(), s.mute(), v.paused, !held};
}

std::vector<SilentAudioBackend::VoiceRecord> SilentAudioBackend::Voices() const {
    std::vector<VoiceRecord> records;
    records.reserve(voices_.size());
    for (const Voice& v : voices_) records.push_back(Describe(v));
    return records;
}

std::optional<SilentAudioBackend::VoiceRecord> SilentAudioBackend::VoiceOf(const AudioSource& source) const {
    const Voice* voice = Find(source);
    return voice ? std::optional(Describe(*voice)) : std::nullopt;
}

SilentAudioBackend::Report SilentAudioBackend::TakeReport(const AudioSource* musicSource) {
    Report report;
    std::optional<VoiceRecord> music;
    if (musicSource) {
        // A given source without a voice leaves the music empty; there is no falling back to a
        // looping voice.
        music = VoiceOf(*musicSource);
    } else {
        auto latest = std::find_if(voices_.rbegin(), voices_.rend(), [](const Voice& v) { return v.source->loop(); });
        if (latest != voices_.rend()) music = Describe(*latest);
    }
    if (music) {
        report.music = music->clip;
        report.musicPlaying = music->audible;
    }
    for (OneShotRecord& shot : TakeOneShots()) report.effects.push_back(std::move(shot.clip));
    report.volume = AudioListener::volume();
    report.paused = AudioListener::pause();
    return report;
}

std::vector<SilentAudioBackend::OneShotRecord> SilentAudioBackend::TakeOneShots() {
    std::vector<OneShotRecord> taken;
    taken.swap(oneShots_);
    return taken;
}

}  // namespace engine
