#include "ride/TrackCart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Track.h"
#include "ride/TrackCurve.h"

namespace Velocor::Track {
namespace {

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::Rigidbody;

// Slower than this along the track, a braking cart is taken hold of.
constexpr float kHoldingSpeed = 0.006f;
// Parameter step over which the curve's rate of change is taken.
constexpr float kNewtonStep = 0.001f;

glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

// The joint stops acting now rather than at the end of the frame.
void DestroyNow(engine::Ref<ConfigurableJoint>& joint) {
    if (ConfigurableJoint* present = joint.get()) {
        present->setEnabled(false);
        engine::GameObject::Destroy(*present);
    }
    joint.reset();
}

std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

SimpleTransform PointOnPiece(const Track& piece, float fraction) {
    return piece.transform() * piece.Curve().GetPointAt(fraction);
}

}  // namespace

const TrackCart::F_msds TrackCart::speedChangeForce = [](float currentSpeed, float optimumSpeed, float mass) {
    return (optimumSpeed - currentSpeed) * mass / engine::Time::fixedDeltaTime();
};

TrackCart::TrackCart() = default;
TrackCart::~TrackCart() = default;

// --- The current piece --------------------------------------------------------------

void TrackCart::SetCurrentTrack(Track* track) {
    Track* old = CurrentTrack();
    if (old) old->FireCartLeave(*this);
    if (old || track)
        for (engine::Collider* collider : CartColliders()) Track::PassCollisionsOn(old, track, *collider);
    if (old && !track && _lastTangent) RepairVelocity(*_lastTangent);
    _currentTrack = track;
    refusedPush_ = false;
    trackRB = track ? track->gameObject().GetComponentInParent<Rigidbody>() : nullptr;
    if (guideJoint && guideJoint->connectedBody() != trackRB.get()) guideJoint->setConnectedBody(trackRB.get());
    if (track) track->FireCartEnter(*this);
    DestroyNow(brakeJoint);
    DestroyNow(endJoint);
    if (!track) DestroyJoint();
}

// A designer's value that is no number, or a clearing distance of none or less, is refused:
// the last sound value stays, and the log says so.
void TrackCart::KeepSettingsSound() {
    KeepSound(clearingDistance, sound_.clearingDistance, "clearingDistance", clearingDistance > 0.0f);
    KeepSound(curvePreservation, sound_.curvePreservation, "curvePreservation", !std::isnan(curvePreservation));
}

void TrackCart::KeepSound(float& value, float& lastSound, const char* name, bool sound) {
    if (sound && std::isfinite(value))
        lastSound = value;
    else
        RefuseSetting(value, lastSound, name);
}

void TrackCart::RefuseSetting(float& value, float lastSound, const char* name) {
    engine::Log::Warning(std::string("The cart refuses ") + name + " " + Text(value) + ", keeping " + Text(lastSound),
                         &gameObject());
    value = lastSound;
}

void TrackCart::SetStartingTrack(Track* track) { _currentTrack = track; }

void TrackCart::RemoveFromTrack() { SetCurrentTrack(nullptr); }

void TrackCart::SwitchCurrentSectionTo(Track* track) { SetCurrentTrack(track); }

void TrackCart::RollToNextTrack(bool offEnd) {
    Track* piece = CurrentTrack();
    if (!piece) return;
    Track* next = offEnd ? piece->NextTrack() : piece->PrevTrack();
    if (next) {
        const glm::vec3 junction = offEnd ? piece->TrackAbsoluteEnd().position : piece->transform().position();
        // Arriving at the neighbour's end means running against its direction.
        if (next->IsStartNearest(junction) != offEnd) cartReversed = !cartReversed;
    }
    SetCurrentTrack(next);
}

const std::vector<engine::Collider*>& TrackCart::CartColliders() {
    colliders_.clear();
    gameObject().GetComponentsInChildren(colliders_);
    return colliders_;
}

// --- Velocities and forces ----------------------------------------------------------

glm::vec3 TrackCart::GetTrackVelocityAt(const SimpleTransform& tangent) const {
    const Rigidbody* body = trackRB.get();
    return body ? body->GetPointVelocity(tangent.position) : glm::vec3(0.0f);
}

glm::vec3 TrackCart::GetVelocityOnTrack(const SimpleTransform* tangent) const {
    if (!tangent && _lastTangent) tangent = &*_lastTangent;
    const Rigidbody* body = cartRB.get();
    if (!CurrentTrack() || !tangent || !body) return glm::vec3(0.0f);
    const glm::vec3 relative = body->velocity() - GetTrackVelocityAt(*tangent);
    const glm::vec3 forward = tangent->forward();
    return forward * glm::dot(relative, forward);
}

void TrackCart::AddForceFromTrack(const glm::vec3& force) {
    pushedThisStep_ += force;
    if (Rigidbody* body = cartRB.get()) body->AddForce(force);
    if (Rigidbody* track = trackRB.get()) track->AddForceAtPosition(-force, transform().position());
}

// --- Joints -------------------------------------------------------------------------

void TrackCart::setAllAxies(ConfigurableJoint& joint, ConfigurableJointMotion motion) { joint.setAllMotions(motion); }

// The guide is a kinematic body that MoveGuide carries along the curve each step; the
// slider joint holds the cart to the guide's forward axis and to its rotation.
//
// guideJoint is set up as the guide-to-track fixing joint, but stays switched off: the
// kinematic move is what holds the guide to the track. A guide of small mass pinned by a
// joint lags behind a fast cart and lets it off tight curves and loops, and a joint from
// a kinematic guide would only drag a moving piece along with the cart. guideJoint keeps
// the piece's body as its connected body, so it always names what the guide follows. A
// moving piece's body therefore feels the drive and brakes (AddForceFromTrack) but not
// the cart's weight.
void TrackCart::SetupGuide() {
    DestroyJoint();
    Track* piece = CurrentTrack();
    if (!piece) return;
    engine::GameObject& object = engine::GameObject::Create("TrackCartGuide", transform().parent());
    auto& body = object.AddComponent<Rigidbody>();
    body.setDrag(0.0f);
    body.setAngularDrag(0.0f);
    body.setUseGravity(cartRB && cartRB->useGravity());
    body.setIsKinematic(true);
    guide = object;

    SimpleTransform(piece->transform()).ApplyTo(object.transform());
    auto& fixing = object.AddComponent<ConfigurableJoint>();
    setAllAxies(fixing, ConfigurableJointMotion::Locked);
    fixing.setConnectedBody(trackRB.get());
    fixing.setSwapBodies(true);
    fixing.setEnabled(false);
    guideJoint = fixing;

    // The joint is built on the poses of the next step: the cart's own, so the cart keeps
    // the guide's rotation and slides along its forward axis.
    SimpleTransform(transform()).ApplyTo(object.transform());
    auto& slider = object.AddComponent<ConfigurableJoint>();
    setAllAxies(slider, ConfigurableJointMotion::Locked);
    slider.setZMotion(ConfigurableJointMotion::Free);
    slider.setAnchor(glm::vec3(0.0f));
    slider.setConnectedBody(cartRB.get());
    trackJoint = slider;
}

void TrackCart::DestroyJoint() {
    if (engine::GameObject* object = guide.get()) {
        object->SetActive(false);  // lets go of the cart now, not at the end of the frame
        engine::GameObject::Destroy(*object);
    }
    guide.reset();
    trackJoint.reset();
    guideJoint.reset();
    guidedStep_.reset();
}

void TrackCart::BlockMovement(const SimpleTransform& tangent, const glm::vec3& trackEnd) {
    if (!endJoint) {
        auto& joint = gameObject().AddComponent<ConfigurableJoint>();
        setAllAxies(joint, ConfigurableJointMotion::Free);
        joint.setZMotion(ConfigurableJointMotion::Limited);
        joint.setConnectedBody(trackRB.get());
        // The joint's z axis is the cart's forward axis.
        joint.setAxis({1.0f, 0.0f, 0.0f});
        joint.setSecondaryAxis({0.0f, 1.0f, 0.0f});
        joint.setAutoConfigureConnectedAnchor(false);
        joint.setAnchor(glm::vec3(0.0f));
        joint.setLinearLimit(clearingDistance);
        endJoint = joint;
    }
    glm::vec3 anchor = trackEnd + tangent.backward() * (2.0f * clearingDistance);
    if (const Rigidbody* track = trackRB.get()) anchor = track->transform().InverseTransformPoint(anchor);
    // Moving the anchor rebuilds the joint's frames; a dead end at rest needs no rebuild.
    if (endJoint->connectedAnchor() != anchor) endJoint->setConnectedAnchor(anchor);
}

void TrackCart::OnJointBreak(float /*breakForce*/) {
    brakesCooldown = 2;
    if (brakeJoint && brakeJoint->broken()) brakeJoint.reset();
}

// --- The physics step ---------------------------------------------------------------

void TrackCart::FixedUpdate() {
    if (brakesCooldown > 0) --brakesCooldown;
    debugLines_.Clear();
    if (!CurrentTrack() || !cartRB) return;
    KeepSettingsSound();
    if (!guide)
        SetupGuide();
    else
        TurnVelocityOntoHeading();
    const glm::vec3 predicted = PredictedPosition();
    const SimpleTransform tangent = UpdateTrackSlider(predicted);
    _lastTangent = tangent;
    PreserveCurve(tangent);
    pushedThisStep_ = glm::vec3(0.0f);
    const float forwardness = PushThings(tangent);
    UpdateEndStop(tangent, forwardness);
    if (DebugDrawTracking || DebugDrawSpeed) RecordDebugLines(predicted, tangent);
}

glm::vec3 TrackCart::PredictedPosition() const {
    return transform().position() + cartRB->velocity() * (leadFactor * engine::Time::fixedDeltaTime());
}

SimpleTransform TrackCart::UpdateTrackSlider(const glm::vec3& predicted) {
    const glm::vec3 position = transform().position();
    Track* piece = CurrentTrack();
    float fraction = 0.0f;
    bool changed = false;  // one change of piece per step at most
    bool clamped = false;  // held at an end: the cart may run on along the end's tangent
    while (true) {
        piece = CurrentTrack();
        fraction = piece->Curve().GetFraction(piece->ToCurveFrame(predicted));
        if (fraction < 0.0f) {
            if (!changed && piece->PrevTrack()) {
                RollToNextTrack(false);
                changed = true;
                continue;
            }
            fraction = 0.0f;
            clamped = true;
            if (!piece->PrevTrack() && piece->outOfTrack == EndOfLineBehavior::FallOffTrack &&
                glm::distance(piece->transform().position(), position) >= clearingDistance)
                SetCurrentTrack(nullptr);
            break;
        }
        if (fraction <= 1.0f) break;
        if (!changed && piece->NextTrack()) {
            RollToNextTrack(true);
            changed = true;
            continue;
        }
        fraction = 1.0f;
        clamped = true;
        if (!piece->NextTrack() && piece->outOfTrack == EndOfLineBehavior::FallOffTrack &&
            glm::distance(piece->TrackAbsoluteEnd().position, position) >= clearingDistance)
            SetCurrentTrack(nullptr);
        break;
    }
    // The piece of the last pass, even if the cart has just been let go.
    SimpleTransform tangent = PointOnPiece(*piece, fraction);
    if (CurrentTrack() && MissesTheCurve(*piece, fraction, tangent, predicted, clamped))
        Derail(*piece, tangent, predicted);
    if (cartReversed) tangent.AboutFace();
    if (trackJoint) MoveGuide(tangent, predicted);
    return tangent;
}

// Whether where the cart is heading lies farther than the clearing distance from the
// piece's curve; held at an end, from the line the cart runs on along the end's tangent.
// The pose found lies on the curve, but the search runs on chords, and a long piece's
// parameter does not follow its length evenly: the pose may sit some way along the curve
// from the nearest point. So a point that seems too far is measured once more, from the
// curve's point one Newton step nearer.
bool TrackCart::MissesTheCurve(const Track& piece, float fraction, const SimpleTransform& tangent,
                               const glm::vec3& predicted, bool clamped) const {
    glm::vec3 offset = predicted - tangent.position;
    if (clamped) offset -= tangent.forward() * glm::dot(offset, tangent.forward());
    if (glm::length(offset) <= clearingDistance) return false;
    if (clamped) return true;
    const TrackCurve& curve = piece.Curve();
    const glm::vec3 local = piece.ToCurveFrame(predicted);
    const glm::vec3 here = curve.GetMoment(fraction).pos;
    const glm::vec3 rate = (curve.GetMoment(fraction + kNewtonStep).pos - here) / kNewtonStep;
    const float rateSquared = glm::dot(rate, rate);
    if (!(rateSquared > 0.0f)) return true;
    const float nearer = std::clamp(fraction + glm::dot(local - here, rate) / rateSquared, 0.0f, 1.0f);
    return !(glm::distance(local, curve.GetMoment(nearer).pos) <= clearingDistance);
}

// Too far from its piece for the guide to hold it honestly (a piece folding back on itself,
// a bend tighter than the cart can take at its speed): the cart comes off as it does off
// the open end of a piece that lets it fall.
void TrackCart::Derail(const Track& piece, const SimpleTransform& tangent, const glm::vec3& predicted) {
    engine::Log::Warning("The cart came off " + piece.gameObject().name() + ": heading " +
                             Text(glm::distance(predicted, tangent.position)) + " from its curve",
                         &piece.gameObject());
    SetCurrentTrack(nullptr);
}

void TrackCart::PreserveCurve(const SimpleTransform& tangent) {
    Rigidbody& body = *cartRB;
    if (trackRB || body.IsSleeping() || curvePreservation <= 0.0f) return;
    const glm::vec3 velocity = body.velocity();
    const glm::vec3 forward = tangent.forward();
    const float direction = glm::dot(velocity, forward) < 0.0f ? -1.0f : 1.0f;
    const glm::vec3 along = forward * (direction * glm::length(velocity));
    body.setVelocity(glm::mix(velocity, along, std::min(curvePreservation, 1.0f)));
}

float TrackCart::PushThings(const SimpleTransform& tangent) {
    Track* piece = CurrentTrack();
    if (!piece) return 0.0f;
    const glm::vec3 velocity = GetVelocityOnTrack(&tangent);
    // Along the piece's start-to-end direction, whichever way the cart faces.
    float forwardness = glm::dot(velocity, tangent.forward());
    if (cartReversed) forwardness = -forwardness;
    speed = glm::length(velocity);

    if (!piece->brakes) engine::Log::Warning("No brakes object " + piece->gameObject().name(), &piece->gameObject());
    const SpeedAndForce* brakes = SoundOrNone(piece->brakes.get(), "brakes", *piece);
    const SpeedAndForce* drive = SoundOrNone(piece->acceleration.get(), "drive", *piece);
    const bool brakesOn = brakes && brakes->IsActive(forwardness) != 0;
    const std::int32_t driveDirection = drive ? drive->IsActive(forwardness) : 0;
    const float mass = cartRB->mass();

    bool prorated = false;
    if (brakesOn && speed > brakes->targetSpeed) {
        float force = -brakes->maxForce;
        if (prorateForces) {
            const float justEnough = speedChangeForce(speed, brakes->targetSpeed, mass);
            if (justEnough > force) {
                force = justEnough;
                prorated = true;
            }
        }
        if (brakesCooldown == 0) AddForceFromTrack(UnitOrZero(velocity) * force);
    } else if (driveDirection != 0 && speed < drive->targetSpeed) {
        float force = drive->maxForce;
        if (prorateForces) force = std::min(force, speedChangeForce(speed, drive->targetSpeed, mass));
        glm::vec3 direction = tangent.forward() * static_cast<float>(driveDirection);
        if (cartReversed) direction = -direction;
        AddForceFromTrack(direction * force);
    }

    UpdateHoldingBrake(brakesOn, prorated, forwardness);
    return forwardness;
}

// A drive or brakes whose numbers are no numbers would make the cart's motion none either:
// it pushes nothing, and the log says so once for each piece the cart rides.
const SpeedAndForce* TrackCart::SoundOrNone(const SpeedAndForce* push, const char* what, const Track& piece) {
    if (!push || (std::isfinite(push->targetSpeed) && std::isfinite(push->maxForce))) return push;
    RefusePush(*push, what, piece);
    return nullptr;
}

void TrackCart::RefusePush(const SpeedAndForce& push, const char* what, const Track& piece) {
    if (!refusedPush_)
        engine::Log::Warning(std::string("The cart ignores the ") + what + " of " + piece.gameObject().name() +
                                 ": target speed " + Text(push.targetSpeed) + ", force " + Text(push.maxForce),
                             &piece.gameObject());
    refusedPush_ = true;
}

// The holding brake: a joint that locks the motion along the track (the cart's forward
// axis) and breaks under more than the brakes' force. A fully fixed joint would carry the
// cart's whole weight as well, which the slider already takes, and break under it whenever
// the brakes are weaker than the weight.
void TrackCart::UpdateHoldingBrake(bool brakesOn, bool prorated, float forwardness) {
    const SpeedAndForce* brakes = brakesOn ? CurrentTrack()->brakes.get() : nullptr;
    if (brakesCooldown == 0 && brakes && brakes->targetSpeed == 0.0f) {
        if ((prorated || std::abs(forwardness) < kHoldingSpeed) && !brakeJoint) {
            auto& joint = gameObject().AddComponent<ConfigurableJoint>();
            setAllAxies(joint, ConfigurableJointMotion::Free);
            joint.setZMotion(ConfigurableJointMotion::Locked);
            joint.setConnectedBody(trackRB.get());
            joint.setBreakForce(brakes->maxForce);
            brakeJoint = joint;
        }
    } else {
        DestroyNow(brakeJoint);
    }
}

// The stop goes on the piece's side of the dead end whichever way the cart faces: it is
// placed by the tangent turned to point out through the dead end.
void TrackCart::UpdateEndStop(const SimpleTransform& tangent, float forwardness) {
    const Track* piece = CurrentTrack();
    if (piece && piece->outOfTrack == EndOfLineBehavior::EndStop) {
        const glm::vec3 position = transform().position();
        const float reach = 2.0f * clearingDistance;
        const SimpleTransform alongPiece = cartReversed ? tangent.AboutFaced() : tangent;
        if (forwardness > 0.0f && !piece->NextTrack()) {
            const glm::vec3 end = piece->TrackAbsoluteEnd().position;
            if (glm::distance(end, position) < reach) {
                BlockMovement(alongPiece, end);
                return;
            }
        } else if (forwardness < 0.0f && !piece->PrevTrack()) {
            const glm::vec3 start = piece->transform().position();
            if (glm::distance(start, position) < reach) {
                BlockMovement(alongPiece.AboutFaced(), start);
                return;
            }
        }
    }
    DestroyNow(endJoint);
}

void TrackCart::RepairVelocity(const SimpleTransform& tangent) {
    Rigidbody* body = cartRB.get();
    if (!trackRB || !body) return;
    const glm::vec3 velocity = body->velocity();
    const glm::vec3 relative = velocity - GetTrackVelocityAt(tangent);
    const glm::vec3 forward = tangent.forward();
    const glm::vec3 sideways = relative - forward * glm::dot(relative, forward);
    engine::Engine::current().AfterNextPhysicsStep([held = cartRB, kept = velocity - sideways] {
        if (held) held->setVelocity(kept);
    });
}

// --- Life cycle ---------------------------------------------------------------------

void TrackCart::Start() {
    SetCurrentTrack(CurrentTrack());  // registers the cart with the designer's piece
    cartRB = GetComponent<Rigidbody>();
    if (cartRB) {
        // A cart resting on a holding brake must still answer a drive or a push.
        cartRB->setNeverSleep(true);
        // At top speed a cart moves most of a unit a step, more than many obstacles are thick.
        cartRB->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    }
}

void TrackCart::Update() {
    if (tspeed) t += 0.3f * engine::Time::deltaTime();
}

void TrackCart::OnDisable() {
    DestroyJoint();
    DestroyNow(endJoint);
    DestroyNow(brakeJoint);
}

}  // namespace Velocor::Track
