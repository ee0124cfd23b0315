/*
 * Moves the camera between a walking character and the cart. Start finds the character and camera
 * and remembers where the camera belongs, which ExitCart needs to put it back. Update handles the
 * buttons and the rider's look, while FixedUpdate pushes the cart's body; isInCart decides which
 * of these act.
 */
#include "ride/CharacterRidesCart.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace Velocor::Track {

void CharacterRidesCart::Start() {
    rigidbody = GetComponent<engine::Rigidbody>();
    if (!FindCharacter()) {
        engine::Log::Warning("Could not find character controller and none assigned, disabling", this);
        setEnabled(false);
        return;
    }
    camera = character->GetComponentInChildren<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("Could not find camera in character, disabling", this);
        setEnabled(false);
        return;
    }
    engine::Transform* cameraParent = camera->transform().parent();
    normalCameraParent = cameraParent ? &cameraParent->gameObject() : nullptr;
    normalHeadPosition = camera->transform().localPosition();
}

bool CharacterRidesCart::FindCharacter() {
    if (character) return true;
    engine::Camera* mainCamera = engine::Camera::main();
    // Searches upwards from the main camera, so the character found is the one the player sees
    // through.
    auto* body = mainCamera ? mainCamera->gameObject().GetComponentInParent<engine::CharacterController>() : nullptr;
    if (!body) return false;
    character = body->gameObject();
    return true;
}

void CharacterRidesCart::Update() {
    if (!camera || !character) return;
    // Both buttons default to the same name, so the branches exclude each other: one press boards
    // or leaves, never both in a frame.
    if (!isInCart && !enterCartButton.empty() && engine::Input::GetButtonDown(enterCartButton)) {
        if (LooksAtCart()) EnterCart();
    } else if (isInCart && !exitCartButton.empty() && engine::Input::GetButtonDown(exitCartButton)) {
        ExitCart();
    }
    if (isInCart) Look();
}

// The nearest thing in reach along the camera's view, the character itself aside, is the cart.
bool CharacterRidesCart::LooksAtCart() const {
    const engine::Transform& eye = camera->transform();
    const glm::vec3 origin = eye.position();
    const engine::GameObject* nearestObject = nullptr;
    float nearest = 0.0f;
    // All hits are taken because the ray starts inside the character's reach and may strike its
    // own collider first. No order is assumed, so the nearest is worked out here; something
    // standing in front of the cart prevents boarding.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, eye.forward(), enterDistance)) {
        const engine::GameObject& object = hit.transform().gameObject();
        if (&object == character.get()) continue;
        const float distance = glm::distance(hit.point, origin);
        if (!nearestObject || distance < nearest) {
            nearestObject = &object;
            nearest = distance;
        }
    }
    return nearestObject == &gameObject();
}

void CharacterRidesCart::Look() {
    // The pitch has its own field, so the clamp works on a running value and not on an angle read
    // back from the transform.
    lookUpDown = std::clamp(lookUpDown - lookSpeed * engine::Input::GetAxis("Mouse Y"), -90.0f, 90.0f);
    engine::Transform& eye = camera->transform();
    const glm::vec3 angles = eye.localEulerAngles();
    eye.setLocalEulerAngles({lookUpDown, angles.y + lookSpeed * engine::Input::GetAxis("Mouse X"), angles.z});
}

void CharacterRidesCart::EnterCart() {
    if (isInCart || !camera || !character) return;
    engine::Transform& eye = camera->transform();
    // The parent comes first, as the position and rotation set next are relative to it.
    eye.SetParent(&transform());
    eye.setLocalPosition(headPosition);
    eye.setLocalRotation(engine::math::kIdentityRotation);
    // By now the camera hangs on the cart; still below the character, it would be switched off
    // with it.
    character->SetActive(false);
    SetLookScriptsEnabled(false);
    isInCart = true;
}

void CharacterRidesCart::ExitCart() {
    if (!isInCart || !camera || !character) return;
    engine::Transform& eye = camera->transform();
    eye.SetParent(normalCameraParent ? &normalCameraParent->transform() : nullptr);
    eye.setLocalPosition(normalHeadPosition);
    character->SetActive(true);
    SetLookScriptsEnabled(true);
    engine::Transform& body = character->transform();
    // The offset turns with the cart, so on a banked cart "above" leans to the side too.
    body.setPosition(transform().position() + transform().rotation() * exitOffset);
    // The character turns to where the rider looked; the camera keeps only the pitch.
    const glm::vec3 looked = eye.eulerAngles();
    // The world angles were read before the body turns, since that turns the camera as well. A
    // look of pitch 20 and yaw 130 leaves 20 on the camera and 130 on the body.
    eye.setLocalEulerAngles({looked.x, 0.0f, 0.0f});
    body.setEulerAngles({0.0f, looked.y, 0.0f});
    isInCart = false;
}

void CharacterRidesCart::SetLookScriptsEnabled(bool enabled) {
    for (const engine::Ref<engine::Component>& script : lookScripts)
        if (script) script->setEnabled(enabled);
}

void CharacterRidesCart::FixedUpdate() {
    if (!isInCart || !rigidbody) return;
    const float input = engine::Input::GetAxis("Vertical");
    const glm::vec3 forward = transform().forward();
    // Only speed along the cart's own forward direction counts; sideways or backward motion
    // doesn't use up the limit.
    const float forwardSpeed = glm::dot(forward, rigidbody->velocity());
    // Each direction has its own limit, so at full forward speed a backward input still brakes.
    if ((input > 0.0f && forwardSpeed < moveSpeed) || (input < 0.0f && forwardSpeed > -moveSpeed))
        rigidbody->AddForce(forward * input * moveForce);
}

}  // namespace Velocor::Track
