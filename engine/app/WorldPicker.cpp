/*
 * Turns a screen point into a world ray and casts it to find the object under a press.
 */
#include "engine/app/WorldPicker.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace engine {

Ray ScreenPointToRay(const Camera& camera, glm::vec2 screenPoint) {
    const glm::vec2 screen = Screen::size();
    // On an 800x600 screen with a 90 degree view, the point (800, 300) gives (1, 0), a half height
    // of 1 and the local direction (1.33, 0, 1) before normalizing.
    const glm::vec2 fromCenter = screenPoint / screen * 2.0f - 1.0f;  // -1..1 across the screen
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    const glm::vec3 local(fromCenter.x * halfHeight * screen.x / screen.y, fromCenter.y * halfHeight, 1.0f);
    const Transform& t = camera.transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

GameObject* PickWorldObject(glm::vec2 screenPoint) {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Ray ray = ScreenPointToRay(*camera, screenPoint);
    const auto hits = Physics::RaycastAll(ray.origin, ray.direction);
    // Taking the front hit relies on RaycastAll listing the nearest first.
    return hits.empty() ? nullptr : &hits.front().collider->gameObject();
}

}  // namespace engine
