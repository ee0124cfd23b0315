#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class GameObject;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The ray from a camera through a point of the screen (pixels, origin lower-left), for
// the camera's vertical field of view and the screen's shape.
Ray ScreenPointToRay(const Camera& camera, glm::vec2 screenPoint);

// The object whose collider a press at that screen point meets first, through the main
// camera; null without a main camera or when the ray meets nothing. Triggers count, as
// a switch's press area may be one.
GameObject* PickWorldObject(glm::vec2 screenPoint);

}  // namespace engine
