#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

enum class AudioVelocityUpdateMode { Auto, Fixed, Dynamic };
enum class AudioRolloffMode { Logarithmic, Linear };

// Plays a clip from its object. Only an enabled source on an active object plays:
// Play on any other one is refused with a warning, and disabling a playing source (or
// deactivating its object) stops it. With playOnAwake set, the source starts its clip
// each time it becomes enabled on an active object. Assigning a different clip stops
// what was playing. Whether the source plays is the backend's record, so isPlaying
// turns false by itself when a clip that does not loop runs out.
class AudioSource : public Component {
public:
    void Play();
    void Stop();
    void Pause();
    // Continues a paused source; does nothing to any other.
    void UnPause();
    // Mixes clip over whatever the source plays, at volume × volumeScale (a negative
    // scale counts as 0, one that is not a number is refused); Stop cuts it.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    const AudioClipPtr& clip() const { return clip_; }
    void setClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // 0..1, clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // -3..3, clamped; negative pitch plays backwards.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    // When the source's velocity (for the Doppler shift) is measured: Fixed in the
    // physics step, for sources that move with a rigid body.
    AudioVelocityUpdateMode velocityUpdateMode() const { return velocityUpdateMode_; }
    void setVelocityUpdateMode(AudioVelocityUpdateMode mode) { velocityUpdateMode_ = mode; }

    bool bypassEffects() const { return bypassEffects_; }
    void setBypassEffects(bool bypass) { bypassEffects_ = bypass; }
    bool bypassListenerEffects() const { return bypassListenerEffects_; }
    void setBypassListenerEffects(bool bypass) { bypassListenerEffects_ = bypass; }
    bool bypassReverbZones() const { return bypassReverbZones_; }
    void setBypassReverbZones(bool bypass) { bypassReverbZones_ = bypass; }
    // 0..5, clamped.
    float dopplerLevel() const { return dopplerLevel_; }
    void setDopplerLevel(float level);
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void setIgnoreListenerVolume(bool ignore) { ignoreListenerVolume_ = ignore; }
    // Distances in world units, not below 0.
    float minDistance() const { return minDistance_; }
    void setMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance);
    // 0 is the most important, 256 the least; clamped.
    int priority() const { return priority_; }
    void setPriority(int priority);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    // Degrees 0..360, clamped.
    float spread() const { return spread_; }
    void setSpread(float degrees);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool RefuseWhenDisabled() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    AudioVelocityUpdateMode velocityUpdateMode_ = AudioVelocityUpdateMode::Auto;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;
    float dopplerLevel_ = 1.0f;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    int priority_ = 128;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    float spread_ = 0.0f;
};

}  // namespace engine
