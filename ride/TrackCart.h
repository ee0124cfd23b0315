#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/render/LineList.h"
#include "ride/SimpleTransform.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Velocor::Track {

class Track;
struct SpeedAndForce;

// The ride's cart: a rigid body kept on the chain of track pieces. Every physics step it
// finds where on its piece it is heading (rolling on to a neighbour past an end), steers
// a guide body to that spot on the curve, to which it is held by a slider joint, and
// applies the piece's drive and brakes, holding still with a breakable joint or stopping
// short of a dead end where the piece asks for it. Gravity, inertia and collisions are
// the physics world's.
class TrackCart : public engine::Component, public engine::PhysicsListener {
public:
    // force(current speed, optimum speed, mass): the force that changes the speed from
    // the current to the optimum one within one physics step.
    using F_msds = float (*)(float currentSpeed, float optimumSpeed, float mass);
    static const F_msds speedChangeForce;

    // How far ahead, in steps of velocity, the position used for tracking is predicted.
    static constexpr float leadFactor = 1.0f;

    // Diagnostic lines of every cart's physics steps (see debugLines): the tracking step
    // (where the cart heads, the tangent pose it is held to) and its velocity and pushes.
    static inline bool DebugDrawTracking = false;
    static inline bool DebugDrawSpeed = false;

    TrackCart();
    ~TrackCart() override;

private:
    engine::Ref<Track> _currentTrack;

public:
    float clearingDistance = 0.5f;  // released this far past an open end; scale of the end stop
    bool prorateForces = true;      // drive and brakes reach no further than the target in one step
    bool cartReversed = false;      // faces from the piece's end towards its start
    float curvePreservation = 0.0f;  // 0..1: velocity turned onto the tangent each step on static track
    engine::Ref<engine::GameObject> guide;  // "TrackCartGuide"
    float t = 0.0f;      // meter advanced every frame while tspeed holds
    bool tspeed = true;
    engine::Ref<engine::ConfigurableJoint> trackJoint;  // guide to cart: the slider
    engine::Ref<engine::ConfigurableJoint> guideJoint;  // guide to track (see SetupGuide)
    // The holding brake: locks the motion along the track only (see PushThings).
    engine::Ref<engine::ConfigurableJoint> brakeJoint;
    engine::Ref<engine::ConfigurableJoint> endJoint;  // the end stop
    engine::Ref<engine::Rigidbody> cartRB;
    engine::Ref<engine::Rigidbody> trackRB;  // the current piece's body; none for static track

private:
    std::optional<SimpleTransform> _lastTangent;

public:
    std::int32_t brakesCooldown = 0;  // steps the brakes stay off after the holding brake broke
    float speed = 0.0f;               // along the track, relative to it; written every step

    // The piece the cart rides; none is off the track (a free body).
    Track* CurrentTrack() const { return _currentTrack.get(); }
    void SetCurrentTrack(Track* track);
    // The designer's starting piece, stored as a level scene does before the first frame.
    void SetStartingTrack(Track* track);
    void RemoveFromTrack();
    void SwitchCurrentSectionTo(Track* track);
    // On to the next piece (offEnd) or the previous one, fixing cartReversed.
    void RollToNextTrack(bool offEnd);

    // The tangent pose found in the latest physics step.
    const std::optional<SimpleTransform>& LastTangent() const { return _lastTangent; }
    // Velocity of the track itself at the tangent's position (zero for static track).
    glm::vec3 GetTrackVelocityAt(const SimpleTransform& tangent) const;
    // The cart's velocity relative to the track along the tangent (nullptr = LastTangent);
    // zero off the track or before the first tangent.
    glm::vec3 GetVelocityOnTrack(const SimpleTransform* tangent = nullptr) const;
    // On the cart; the opposite force goes to a moving piece's body at the cart.
    void AddForceFromTrack(const glm::vec3& force);
    // Creates or moves the end stop short of trackEnd.
    void BlockMovement(const SimpleTransform& tangent, const glm::vec3& trackEnd);
    static void setAllAxies(engine::ConfigurableJoint& joint, engine::ConfigurableJointMotion motion);
    // Creates the guide and its two joints.
    void SetupGuide();
    // Destroys the guide and forgets its joints.
    void DestroyJoint();

    void OnJointBreak(float breakForce) override;

    // The diagnostic lines of the latest physics step, in world space, for whoever draws
    // the frame: empty while neither DebugDrawTracking nor DebugDrawSpeed is set.
    const engine::LineList& debugLines() const { return debugLines_; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

private:
    void KeepSettingsSound();
    void KeepSound(float& value, float& lastSound, const char* name, bool sound);
    void RefuseSetting(float& value, float lastSound, const char* name);
    // Where the cart will be after a step at its velocity (leadFactor steps ahead).
    glm::vec3 PredictedPosition() const;
    SimpleTransform UpdateTrackSlider(const glm::vec3& predicted);
    bool MissesTheCurve(const Track& piece, float fraction, const SimpleTransform& tangent, const glm::vec3& predicted,
                        bool clamped) const;
    void Derail(const Track& piece, const SimpleTransform& tangent, const glm::vec3& predicted);
    void MoveGuide(const SimpleTransform& tangent, const glm::vec3& predicted);
    void GiveMotionAcross(const glm::vec3& guideMove, float dt);
    void TurnVelocityOntoHeading();
    void PreserveCurve(const SimpleTransform& tangent);
    float PushThings(const SimpleTransform& tangent);
    const SpeedAndForce* SoundOrNone(const SpeedAndForce* push, const char* what, const Track& piece);
    void RefusePush(const SpeedAndForce& push, const char* what, const Track& piece);
    void UpdateHoldingBrake(bool brakesOn, bool prorated, float forwardness);
    void UpdateEndStop(const SimpleTransform& tangent, float forwardness);
    void RepairVelocity(const SimpleTransform& tangent);
    void RecordDebugLines(const glm::vec3& predicted, const SimpleTransform& tangent);
    // The colliders on the cart's object and its children, gathered into colliders_.
    const std::vector<engine::Collider*>& CartColliders();

    // The designer's values last found sound, kept when a later one is refused.
    struct SoundSettings {
        float clearingDistance = 0.5f;
        float curvePreservation = 0.0f;
    };
    SoundSettings sound_;
    bool refusedPush_ = false;  // a drive or brakes of the current piece was ignored and said so
    std::vector<engine::Collider*> colliders_;  // kept to spare allocations on piece changes
    // Where the cart started the last guided step and the slider's free axis then (world);
    // the square of the speed given across that axis out of the cart's speed, and the way
    // the cart ran along it (+1 or -1).
    struct GuidedStep {
        glm::vec3 from;
        glm::vec3 axis;
        float across;
        float direction;
    };
    std::optional<GuidedStep> guidedStep_;
    engine::CachedComponent<engine::Rigidbody> guideBody_;
    glm::vec3 pushedThisStep_{0.0f};  // the drive's and brakes' forces on the cart this step
    engine::LineList debugLines_;
};

}  // namespace Velocor::Track
