#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace Velocor::Track {

// Lets a first-person walking character ride the cart it sits on: look at the cart and
// press the enter button to board, look around while riding, push the cart along with
// the forward/back input, press the exit button to get off again beside the cart.
// Without a character (given, or the walking body above the main camera) or a camera
// in it, the component warns once and switches itself off for good.
class CharacterRidesCart : public engine::Component {
public:
    engine::Ref<engine::GameObject> character;  // the walking body's object
    float enterDistance = 10.0f;                // reach of the boarding look
    glm::vec3 headPosition{0.0f, 1.5f, 0.0f};   // camera, in the cart's frame, while riding
    glm::vec3 exitOffset{0.0f, 2.5f, 0.0f};     // where the character gets off, in the cart's frame
    std::string enterCartButton = "Fire1";      // empty: no boarding
    std::string exitCartButton = "Fire1";       // empty: no leaving
    float moveForce = 20.0f;                    // push per unit of forward/back input
    float moveSpeed = 20.0f;                    // the push stops at this forward (or backward) speed
    float lookSpeed = 10.0f;                    // degrees of turn per unit of look input
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Rigidbody> rigidbody;  // the cart's body
    engine::Ref<engine::GameObject> normalCameraParent;
    glm::vec3 normalHeadPosition{0.0f};
    bool isInCart = false;
    // Look behaviours of the walking character, switched off while riding. The game has
    // no mouse-look behaviour of its own, so nothing is found at start-up; a scene with
    // one lists it here.
    std::vector<engine::Ref<engine::Component>> lookScripts;
    float lookUpDown = 0.0f;  // camera pitch while riding, -90..90

    // Boards; nothing happens while riding. Neither this nor ExitCart does anything
    // without a character and its camera (before start-up, or when it found none).
    void EnterCart();
    // Gets off beside the cart; nothing happens while walking.
    void ExitCart();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool FindCharacter();
    bool LooksAtCart() const;
    void Look();
    void SetLookScriptsEnabled(bool enabled);
};

}  // namespace Velocor::Track
