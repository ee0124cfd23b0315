/*
 * Turns the cart's motion into the volume and pitch of looping layers, step by physics step. Start
 * finds the components on the object and disables the primary source; FixedUpdate then boils each
 * step down to one speed and one intensity, from which every layer works out its own volume and
 * pitch. Layers draw audio sources from a shared pool and give them back when they fall silent.
 */
#include "ride/TrackCartSound.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "progress/Constants.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {
namespace {

constexpr float kOffTrackFade = 0.8f;  // trackiness kept per physics step off the track
constexpr float kMinIntensity = 0.1f;
constexpr float kMaxIntensity = 10.0f;

// Without a physics world this is zero, which still leaves a steady ride at intensity 1.
glm::vec3 Gravity() {
    return engine::PhysicsWorld::exists() ? engine::PhysicsWorld::current().gravity() : glm::vec3(0.0f);
}

// Clip, pitch and volume are left out because UpdateLayer sets them on the source it plays.
void CopyMixing(const engine::AudioSource& from, engine::AudioSource& to) {
    to.setBypassEffects(from.bypassEffects());
    to.setBypassListenerEffects(from.bypassListenerEffects());
    to.setBypassReverbZones(from.bypassReverbZones());
    to.setDopplerLevel(from.dopplerLevel());
    to.setIgnoreListenerPause(from.ignoreListenerPause());
    to.setIgnoreListenerVolume(from.ignoreListenerVolume());
    to.setMaxDistance(from.maxDistance());
    to.setMinDistance(from.minDistance());
    to.setMute(from.mute());
    to.setPriority(from.priority());
    to.setRolloffMode(from.rolloffMode());
    to.setSpread(from.spread());
}

}  // namespace

// The curve peaks at the default 0.5; changing referenceSpeedPercent later moves the peak only
// once the curve is generated again.
CartSoundClipInfo::CartSoundClipInfo() { GenerateCurve(); }

void CartSoundClipInfo::GenerateCurve() {
    volumeVsSpeed = engine::AnimationCurve{{0.0f, 0.0f}, {referenceSpeedPercent, 0.5f}, {1.0f, 0.0f}};
}

void TrackCartSound::Start() {
    primarySource = GetComponent<engine::AudioSource>();
    baseVolume = Constants::isMusicOn() ? 1.0f : 0.0f;
    if (primarySource) {
        primarySource->setLoop(true);
        primarySource->setPlayOnAwake(false);
        primarySource->setEnabled(false);
        primarySource->setVelocityUpdateMode(engine::AudioVelocityUpdateMode::Fixed);
        primarySource->setVolume(baseVolume);
    }
    cart = GetComponent<TrackCart>();
    cartRB = GetComponent<engine::Rigidbody>();
}

void TrackCartSound::FixedUpdate() {
    if (!cart) return;
    float speed = std::min(glm::length(cart->GetVelocityOnTrack()), maxSpeed);
    float intensity;
    if (cart->CurrentTrack()) {
        trackiness = 1.0f;
        intensity = GetIntensityModifier();
    } else {
        // The last velocity measured on the track: the sound keeps its pitch as it fades.
        speed = glm::length(lastVelocity);
        // Leaves 0.8, 0.64, 0.512 and so on of full intensity; a cart that has not yet been on
        // track starts from 0 and stays silent.
        trackiness *= kOffTrackFade;
        intensity = trackiness;
    }
    for (CartSoundClipInfo& layer : clips) UpdateLayer(layer, speed, intensity);
}

void TrackCartSound::UpdateLayer(CartSoundClipInfo& layer, float speed, float intensity) {
    if (!layer.volumeVsSpeed) layer.GenerateCurve();
    const float v = layer.volumeVsSpeed->Evaluate(speed / maxSpeed);
    // Negated so that a NaN counts as silence too.
    if (!(intensity * v > 0.0f)) {
        if (layer.currentSource) {
            layer.currentSource->setEnabled(false);
            // AllocSource hands out only sources that are both disabled and unheld, so letting go
            // here is what frees this one.
            layer.currentSource.reset();
        }
        return;
    }
    if (!layer.currentSource) layer.currentSource = AllocSource();
    engine::AudioSource& source = *layer.currentSource;
    source.setClip(layer.clip);
    // Either zero means a fixed pitch, and a zero reference would otherwise be divided by below.
    if (layer.referenceSpeedPercent == 0.0f || layer.speedScale == 0.0f) {
        source.setPitch(1.0f);
        source.setEnabled(true);
    } else {
        const float referenceSpeed = layer.referenceSpeedPercent * maxSpeed;
        // With maxSpeed 60, reference 0.5 and scale 0.5, a speed of 45 gives 0.5 + 0.5 * 45 / 30 =
        // 1.25; at 30 the pitch is 1 whatever the scale.
        source.setPitch((1.0f - layer.speedScale) + layer.speedScale * speed / referenceSpeed);
        // A scale above 1 reaches pitch 0 while still moving: scale 2 does so at half the
        // reference speed.
        source.setEnabled(source.pitch() > 0.0f);
    }
    source.setVolume(intensity * v * baseVolume);
    // Starting only a stopped source keeps the loop from beginning again every step.
    if (source.enabled() && !source.isPlaying()) source.Play();
}

// Call once per physics step: the change since the last call is divided by one step's time, and a
// second call in the same step would find no change.
float TrackCartSound::GetIntensityModifier() {
    const glm::vec3 velocity = cartRB ? cartRB->velocity() : glm::vec3(0.0f);
    const glm::vec3 gravity = Gravity();
    // The apparent gravity a rider feels; its forward part is the ride speeding up or
    // slowing down, which the rider does not count as being thrown about.
    const glm::vec3 felt = (lastVelocity - velocity) / engine::Time::fixedDeltaTime() + gravity;
    glm::vec3 feltOnCart = transform().InverseTransformDirection(felt);
    feltOnCart.z = 0.0f;
    const glm::quat rotation = transform().rotation();
    // Free fall feels like 0, so gravity 9.81 at amplification 0.01 gives about 0.9; a dip pushing
    // up at 10 gives about 1.1.
    const float intensity = (glm::length(feltOnCart) - glm::length(gravity)) * accelerationAmplification +
                            engine::math::Angle(lastRotation, rotation) * rotationAmplification + 1.0f;
    lastVelocity = velocity;
    lastRotation = rotation;
    return std::clamp(intensity, kMinIntensity, kMaxIntensity);
}

engine::AudioSource& TrackCartSound::AllocSource() {
    for (const engine::Ref<engine::AudioSource>& source : sources)
        if (source && !source->enabled() && !HeldByLayer(*source)) return *source;
    engine::AudioSource& source = gameObject().AddComponent<engine::AudioSource>();
    if (primarySource) CopyMixing(*primarySource, source);
    source.setLoop(true);
    sources.emplace_back(source);
    return source;
}

// A layer whose pitch fell to 0 or below keeps its source, disabled; handing that
// source to a second layer would leave the two swapping clips on it every step.
bool TrackCartSound::HeldByLayer(const engine::AudioSource& source) const {
    return std::any_of(clips.begin(), clips.end(),
                       [&](const CartSoundClipInfo& layer) { return layer.currentSource.get() == &source; });
}

}  // namespace Velocor::Track
