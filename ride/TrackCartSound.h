#pragma once

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Velocor::Track {

class TrackCart;

// One looping layer of the cart's sound.
struct CartSoundClipInfo {
    // Starts with the generated volume curve.
    CartSoundClipInfo();

    engine::AudioClipPtr clip;
    // Fraction of the sound's maxSpeed at which the clip plays at its recorded pitch.
    float referenceSpeedPercent = 0.5f;
    // How strongly the pitch follows the speed; 0 keeps pitch 1.
    float speedScale = 1.0f;
    // Volume factor against speed / maxSpeed. The designer may replace it; a layer left
    // without one gets the generated curve on the next physics step.
    std::optional<engine::AnimationCurve> volumeVsSpeed;
    // The source playing this layer, while it plays.
    engine::Ref<engine::AudioSource> currentSource;

    // Silent at standstill and at maxSpeed, 0.5 at the reference speed, flat at each key.
    void GenerateCurve();
};

// The cart's running noise: looping layers whose volume and pitch follow the cart's
// speed along the track, louder when the ride throws its rider about (turns, dips,
// crests), and fading out over a few physics steps once the cart has left the track.
// Sits on the cart's object beside the TrackCart, its rigid body and one audio source,
// which is only the template for the sources the layers play on. The overall volume
// follows the music switch as it stands when the ride starts. Without a TrackCart on its
// object it stays silent.
class TrackCartSound : public engine::Component {
public:
    float maxSpeed = 60.0f;  // speed along the track at the end of the volume curves
    float rotationAmplification = 0.01f;      // intensity per degree turned in one physics step
    float accelerationAmplification = 0.01f;  // intensity per unit of felt acceleration above gravity
    std::vector<CartSoundClipInfo> clips;
    engine::Ref<engine::AudioSource> primarySource;
    engine::Ref<TrackCart> cart;
    engine::Ref<engine::Rigidbody> cartRB;
    float baseVolume = 0.0f;  // 1 with the music on, 0 with it off
    float trackiness = 0.0f;  // 1 on the track; shrinks by a fifth each physics step off it
    glm::vec3 lastVelocity{0.0f};
    // All components zero until the first measurement; that first turn counts as none.
    glm::quat lastRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // Every source made for the layers; a disabled one no layer holds is free again.
    std::vector<engine::Ref<engine::AudioSource>> sources;

    // How hard the ride felt since the previous call, 0.1..10 (1 riding level and
    // straight at a steady speed); remembers the velocity and rotation for the next one.
    float GetIntensityModifier();
    // A free source, or a new looping one on the cart's object set up like primarySource.
    engine::AudioSource& AllocSource();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void UpdateLayer(CartSoundClipInfo& layer, float speed, float intensity);
    bool HeldByLayer(const engine::AudioSource& source) const;
};

}  // namespace Velocor::Track
