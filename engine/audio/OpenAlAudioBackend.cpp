/*
 * Plays sources through a fixed pool of OpenAL voices. Play and PlayOneShot take a voice from
 * FreeVoice, and Start attaches the clip's buffer, which BufferOf uploads once and shares.
 * Advance, called each frame, releases finished voices and copies the current source and listener
 * settings to the others. A source has at most one main voice, which Pause, Resume and State act
 * on, plus any number of one-shots. Voices keep a plain pointer to their source, so it must be
 * stopped before it is destroyed.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A clip known only by its length plays as that much silence, at a low rate so a long
// one stays small; longer than this it is cut, as no clip of ours comes near it.
constexpr int kSilenceFrequency = 8000;
// At 8000 samples a second this caps a silent buffer at 4,800,000 samples, or 9.6 MB.
constexpr float kLongestSilenceSeconds = 600.0f;

// For the const and the mutable look-up alike.
template <class Voices>
auto* FindMainVoice(Voices& voices, const AudioSource& source) {
    // One-shots are passed over, so they neither pause with the source nor count as it playing.
    auto it = std::find_if(voices.begin(), voices.end(), [&](const auto& v) { return v.owner == &source && !v.oneShot; });
    return it == voices.end() ? nullptr : &*it;
}

// Non-finite samples become 0, since rounding them has no usable result. Scaling by 32767 keeps
// both ends in range: 1 gives 32767, -1 gives -32767 and 0.5 gives 16384.
std::int16_t ToPcm16(float sample) {
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& whyNot) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        whyNot = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context may be missing or merely refused as current; in both cases the device is closed
    // last.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        whyNot = "the sound device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(device, context));
    // Returning here destroys the backend, and its destructor closes the context and device.
    if (backend->voices_.empty()) {
        whyNot = "the sound device gave no voices";
        return nullptr;
    }
    return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) deviceName_ = name;
    voices_.reserve(kVoiceCount);
    // Clears any earlier error, so the check in the loop speaks for alGenSources alone.
    alGetError();
    for (int i = 0; i < kVoiceCount; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A device may offer fewer voices than asked for; the pool then keeps those it got.
        if (alGetError() != AL_NO_ERROR) break;
        // A position of zero relative to the listener puts every voice at the ears, whatever the
        // object's place in the scene.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        Voice voice;
        voice.alSource = source;
        voices_.push_back(std::move(voice));
    }
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Voices let go of their buffers first, as OpenAL will not delete a buffer still attached to a
    // source; the context must stay current until both are gone.
    for (Voice& voice : voices_) {
        alSourceStop(voice.alSource);
        alSourcei(voice.alSource, AL_BUFFER, 0);
        alDeleteSources(1, &voice.alSource);
    }
    for (ClipBuffer& buffer : buffers_) alDeleteBuffers(1, &buffer.alBuffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::MainVoiceOf(const AudioSource& source) {
    return FindMainVoice(voices_, source);
}

const OpenAlAudioBackend::Voice* OpenAlAudioBackend::MainVoiceOf(const AudioSource& source) const {
    return FindMainVoice(voices_, source);
}

// Returns a voice with no owner, or one that has finished and is released on the spot. Failing
// that it cuts off the one-shot that started earliest. Main voices still in use are never taken,
// so the answer is null when they fill the pool.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::FreeVoice() {
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.owner || Finished(voice)) {
            if (voice.owner) Release(voice);
            return &voice;
        }
        if (voice.oneShot && (!oldestOneShot || voice.startOrder < oldestOneShot->startOrder)) oldestOneShot = &voice;
    }
    if (oldestOneShot) Release(*oldestOneShot);
    return oldestOneShot;
}

// Finds or uploads the clip's samples and returns the buffer's name, or 0 when the device refuses
// them. A refused clip is not remembered, so the next play tries again.
unsigned int OpenAlAudioBackend::BufferOf(const AudioClipPtr& clip) {
    // A new clip can be allocated at a dead one's address; locking the weak pointer tells the two
    // apart.
    for (const ClipBuffer& buffer : buffers_)
        if (buffer.key == clip.get() && buffer.clip.lock() == clip) return buffer.alBuffer;

    const std::vector<float>& samples = clip->samples();
    int channels = clip->channels() == 2 ? 2 : 1;
    int frequency = clip->frequency();
    if (samples.empty()) {
        channels = 1;
        frequency = kSilenceFrequency;
        const float seconds = std::clamp(clip->length(), 0.0f, kLongestSilenceSeconds);
        // A clip of 2.5 seconds becomes 20000 zero samples.
        uploadScratch_.assign(static_cast<size_t>(seconds * kSilenceFrequency), 0);
    } else {
        uploadScratch_.resize(samples.size());
        std::transform(samples.begin(), samples.end(), uploadScratch_.begin(), ToPcm16);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, uploadScratch_.data(),
                 static_cast<ALsizei>(uploadScratch_.size() * sizeof(std::int16_t)), frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("OpenAL: the device refused the samples of clip \"" + clip->name + "\"");
        return 0;
    }
    buffers_.push_back({clip, clip.get(), buffer});
    return buffer;
}

bool OpenAlAudioBackend::Start(Voice& voice, const AudioSource& owner, const AudioClipPtr& clip, bool oneShot,
                               float volumeScale) {
    // Fetched before the voice is touched, so a refused clip leaves it free.
    const ALuint buffer = BufferOf(clip);
    if (!buffer) return false;
    // OpenAL accepts a new buffer only on an initial or stopped source. Rewinding also gives the
    // initial state, which Finished does not take for an end while the voice is held.
    alSourceRewind(voice.alSource);
    alSourcei(voice.alSource, AL_BUFFER, static_cast<ALint>(buffer));
    voice.owner = &owner;
    voice.clip = clip;
    voice.oneShot = oneShot;
    voice.volumeScale = volumeScale;
    voice.pausedBySource = false;
    voice.heldByListener = false;
    voice.startOrder = nextStartOrder_++;
    // A voice that starts while the listener holds everything waits in its initial
    // state and begins when the hold ends.
    const bool held = AudioListener::pause() && !owner.ignoreListenerPause();
    // Settings go in before playback, so the first moment already has the right volume and pitch.
    Update(voice, held, AudioListener::volume());
    if (!held) alSourcePlay(voice.alSource);
    return true;
}

void OpenAlAudioBackend::Release(Voice& voice) {
    alSourceStop(voice.alSource);
    alSourcei(voice.alSource, AL_BUFFER, 0);
    const unsigned int alSource = voice.alSource;
    // Resets everything but the OpenAL source, which belongs to the pool slot for the backend's
    // lifetime.
    voice = Voice{};
    voice.alSource = alSource;
}

void OpenAlAudioBackend::Play(const AudioSource& source) {
    if (!source.clip()) return;
    Voice* voice = MainVoiceOf(source);
    // The source's old voice goes back first, so a restart finds a voice even in a full pool.
    if (voice) Release(*voice);
    voice = FreeVoice();
    if (!voice) {
        // The flag is shared with PlayOneShot and stays set, so a crowded scene logs this once.
        if (!warnedNoVoice_) Log::Warning("OpenAL: every voice is busy; a sound was dropped");
        warnedNoVoice_ = true;
        return;
    }
    Start(*voice, source, source.clip(), false, 1.0f);
}

void OpenAlAudioBackend::PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    Voice* voice = FreeVoice();
    if (!voice) {
        if (!warnedNoVoice_) Log::Warning("OpenAL: every voice is busy; a sound was dropped");
        warnedNoVoice_ = true;
        return;
    }
    Start(*voice, source, clip, true, volumeScale);
}

void OpenAlAudioBackend::Pause(const AudioSource& source) {
    Voice* voice = MainVoiceOf(source);
    if (!voice || voice->pausedBySource) return;
    voice->pausedBySource = true;
    alSourcePause(voice->alSource);
}

void OpenAlAudioBackend::Resume(const AudioSource& source) {
    Voice* voice = MainVoiceOf(source);
    if (!voice || !voice->pausedBySource) return;
    voice->pausedBySource = false;
    // Under the listener's hold only the flag changes; Update starts the voice when the hold ends.
    if (!voice->heldByListener) alSourcePlay(voice->alSource);
}

void OpenAlAudioBackend::Stop(const AudioSource& source) {
    // Main voice and one-shots alike are released, leaving no voice pointing at the source.
    for (Voice& voice : voices_)
        if (voice.owner == &source) Release(voice);
}

bool OpenAlAudioBackend::Finished(const Voice& voice) const {
    // Starting from AL_STOPPED makes a failed query count as finished. Paused and initial voices
    // do not.
    ALint state = AL_STOPPED;
    alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

AudioBackend::PlayState OpenAlAudioBackend::State(const AudioSource& source) const {
    const Voice* voice = MainVoiceOf(source);
    // A clip that has run out reads as stopped at once, even before Advance releases its voice.
    if (!voice || Finished(*voice)) return PlayState::Stopped;
    return voice->pausedBySource ? PlayState::Paused : PlayState::Playing;
}

// Brings a voice in line with its source and the listener. The pause by the source and the hold by
// the listener are separate flags, and sound resumes only when neither applies. OpenAL is told
// only when the hold changes, since playing a voice that already plays would restart it.
void OpenAlAudioBackend::Update(Voice& voice, bool listenerPaused, float listenerVolume) {
    const AudioSource& source = *voice.owner;
    const bool held = listenerPaused && !source.ignoreListenerPause();
    if (held && !voice.heldByListener) alSourcePause(voice.alSource);
    if (!held && voice.heldByListener && !voice.pausedBySource) alSourcePlay(voice.alSource);
    voice.heldByListener = held;

    const float listenerGain = source.ignoreListenerVolume() ? 1.0f : listenerVolume;
    // A source volume of 0.5, a scale of 0.8 and a listener volume of 0.5 give a gain of 0.2.
    const float gain = source.mute() ? 0.0f : source.volume() * voice.volumeScale * listenerGain;
    alSourcef(voice.alSource, AL_GAIN, gain);
    alSourcef(voice.alSource, AL_PITCH, std::abs(source.pitch()));
    // One-shots never loop, or they would hold their voice until stopped.
    alSourcei(voice.alSource, AL_LOOPING, !voice.oneShot && source.loop() ? AL_TRUE : AL_FALSE);
}

// The elapsed time is unused because the device keeps its own clock.
void OpenAlAudioBackend::Advance(float /*realSeconds*/) {
    const bool listenerPaused = AudioListener::pause();
    const float listenerVolume = AudioListener::volume();
    for (Voice& voice : voices_) {
        if (!voice.owner) continue;
        // A voice held from its start is still in its initial state, not finished.
        if (!voice.heldByListener && Finished(voice))
            Release(voice);
        else
            Update(voice, listenerPaused, listenerVolume);
    }
    // Runs after the voices are released, so buffers of finished sounds are already detached when
    // deleted.
    std::erase_if(buffers_, [](const ClipBuffer& buffer) {
        if (!buffer.clip.expired()) return false;
        alDeleteBuffers(1, &buffer.alBuffer);
        return true;
    });
}

// Counts owned voices, including finished ones not yet released.
int OpenAlAudioBackend::busyVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.owner; }));
}

}  // namespace engine
