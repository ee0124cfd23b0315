// The guide's part of the cart's physics step: carrying the cart along the curve within
// the step, and keeping the cart's speed its own while it does.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "ride/TrackCart.h"

namespace Velocor::Track {
namespace {

using engine::Rigidbody;

// A cart that moved less than this in a step ran along no chord of its own.
constexpr float kNoRun = 1e-5f;

// Where a point fixed to the body will be after dt, at the body's present velocities.
// The body's centre of mass is its object's origin.
SimpleTransform AheadWith(const Rigidbody& body, const SimpleTransform& pose, float dt) {
    const glm::vec3 centre = body.transform().position();
    const glm::vec3 spin = body.angularVelocity();
    const float rate = glm::length(spin);
    const glm::quat turn = rate > 0.0f ? glm::angleAxis(rate * dt, spin / rate) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return SimpleTransform(centre + body.velocity() * dt + turn * (pose.position - centre), turn * pose.rotation);
}

}  // namespace

// The guide starts the step where the cart is and arrives at the tangent pose at its end,
// moving with the matching velocity. The slider joint gives the cart that motion across
// the track and that turn, so the cart follows the curve's bend within the step instead of
// being pulled back onto it afterwards, and a cart placed somewhere by game code is not
// dragged from where it was. On a moving piece the tangent pose is where the piece will
// have carried it by the end of the step.
//
// Where the guide sits along its forward axis does not matter to the cart, which slides
// freely along it; the guide goes to the point abreast of where the cart is heading, so
// that it moves no faster than the cart even where the cart runs on past a clamped end.
void TrackCart::MoveGuide(const SimpleTransform& tangent, const glm::vec3& predicted) {
    Rigidbody* body = guideBody_.Of(*guide);
    if (!body) return;
    const float dt = engine::Time::fixedDeltaTime();
    const Rigidbody* track = trackRB.get();
    SimpleTransform target = track ? AheadWith(*track, tangent, dt) : tangent;
    const glm::vec3 forward = target.forward();
    target.position += forward * glm::dot(predicted - target.position, forward);
    const glm::vec3 position = transform().position();
    const glm::vec3 heading = transform().forward();
    body->TeleportTo(*cartRB);
    guidedStep_ = GuidedStep{position, heading, 0.0f, 1.0f};
    body->MovePosition(target.position);
    body->MoveRotation(target.rotation);
    if (!track) GiveMotionAcross(target.position - position, dt);
}

// Across its axis the slider will give the cart the guide's motion. On static track that
// motion is taken out of the cart's speed now, so that the cart runs the step at its own
// speed rather than faster by what carries it across; TurnVelocityOntoHeading puts it back.
void TrackCart::GiveMotionAcross(const glm::vec3& guideMove, float dt) {
    GuidedStep& step = *guidedStep_;
    const glm::vec3 across = (guideMove - step.axis * glm::dot(guideMove, step.axis)) / dt;
    const float along = glm::dot(cartRB->velocity(), step.axis);
    step.direction = along < 0.0f ? -1.0f : 1.0f;
    step.across = std::min(glm::dot(across, across), along * along);
    cartRB->setVelocity(step.axis * (step.direction * std::sqrt(along * along - step.across)) + across);
}

// The slider let the cart run freely only along the axis the guide had in the last step;
// across that axis the cart was given whatever motion carried it onto the curve: the bend
// of the curve within the step, and any drift put right. That motion has done its work
// and must not stay in the velocity: carried into the next step, part of it runs along
// the turned axis and adds to the speed, every step, faster the faster the cart goes. So
// the cart keeps its speed along the old axis, relative to the track, with what
// GiveMotionAcross took out of it put back, and takes it on along its new heading; what
// moves it across the track is the guide's alone.
//
// Gravity pulled along that old axis, but the cart climbed or fell along the chord it
// actually ran, turned half a step's bend further: each climb into a loop would gain, and
// each descent lose, up to half a step's height in energy. So the speed takes gravity's
// work over the run itself: ½u² grows by g·run. Only where that cannot be (the cart
// turning back on a slope within the step) the pull is taken along the chord instead.
void TrackCart::TurnVelocityOntoHeading() {
    if (!guidedStep_) return;
    const GuidedStep step = *guidedStep_;
    Rigidbody& body = *cartRB;
    const glm::vec3 position = transform().position();
    const glm::vec3 carried = trackRB ? trackRB->GetPointVelocity(position) : glm::vec3(0.0f);
    // The speed left along the slider's axis, with what MoveGuide gave across put back.
    const auto speedOf = [&step](float along) {
        return std::copysign(std::sqrt(along * along + step.across), along != 0.0f ? along : step.direction);
    };
    const float along = glm::dot(body.velocity() - carried, step.axis);
    float speedNow = speedOf(along);
    if (body.useGravity() && engine::PhysicsWorld::exists()) {
        const float dt = engine::Time::fixedDeltaTime();
        const glm::vec3 gravity = engine::PhysicsWorld::current().gravity();
        const glm::vec3 run = position - step.from - carried * dt;
        const float runLength = glm::length(run);
        if (runLength > kNoRun) {
            const float unpulled = speedOf(along - glm::dot(gravity, step.axis) * dt);
            const float squared = unpulled * unpulled + 2.0f * glm::dot(gravity, run);
            if (squared >= 0.0f && unpulled != 0.0f) {
                speedNow = std::copysign(std::sqrt(squared), unpulled);
            } else {
                const glm::vec3 chord = run * (glm::dot(run, step.axis) < 0.0f ? -1.0f : 1.0f) / runLength;
                speedNow = unpulled + glm::dot(gravity, chord) * dt;
            }
        }
    }
    body.setVelocity(carried + transform().forward() * speedNow);
}

}  // namespace Velocor::Track
