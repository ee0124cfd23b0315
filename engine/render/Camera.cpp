/*
 * Checks and stores a camera's settings, and derives from them and the object's transform the
 * pixel rectangle and matrices needed to draw. The setters drop non-finite values and keep the old
 * ones; results are computed on each call, so nothing cached can go stale. Enabling and disabling
 * the component moves it in and out of the shared list of enabled cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace engine {

Camera* Camera::main() {
    std::vector<Camera*> cameras;
    FindObjectsOfType(cameras);
    for (Camera* camera : cameras)
        if (camera->enabled() && camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

bool Camera::IsFinite(float value, std::string_view setting) const {
    if (std::isfinite(value)) return true;
    Log::Warning("Camera " + std::string(setting) + " ignored: " + std::to_string(value) + " is not a number", this);
    return false;
}

// The finite check must come first, because std::clamp passes NaN through.
void Camera::setFieldOfView(float degrees) {
    if (IsFinite(degrees, "field of view")) fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::setNearClipPlane(float distance) {
    if (IsFinite(distance, "near clip plane")) nearClipPlane_ = std::max(distance, kMinNearClipPlane);
}

// Stored unclamped, so the two planes can be set in either order; ProjectionMatrix compares them.
void Camera::setFarClipPlane(float distance) {
    if (IsFinite(distance, "far clip plane")) farClipPlane_ = distance;
}

void Camera::setRect(const ViewportRect& rect) {
    // One test covers all four fields: a NaN or infinity in any of them makes the sum non-finite.
    if (!IsFinite(rect.x + rect.y + rect.width + rect.height, "viewport")) return;
    // The corner is settled before the size, which is cut to the room left: x 0.75 with width 0.5
    // gives width 0.25.
    rect_.x = std::clamp(rect.x, 0.0f, 1.0f);
    rect_.y = std::clamp(rect.y, 0.0f, 1.0f);
    rect_.width = std::clamp(rect.width, 0.0f, 1.0f - rect_.x);
    rect_.height = std::clamp(rect.height, 0.0f, 1.0f - rect_.y);
}

void Camera::setDepth(float depth) {
    if (IsFinite(depth, "depth")) depth_ = depth;
}

PixelRect Camera::PixelRectIn(int width, int height) const {
    // Rounding both edges, not the size, lets side-by-side cameras share their border.
    const auto edge = [](float fraction, int size) { return static_cast<int>(std::lround(fraction * size)); };
    // In a picture 101 pixels wide, halves meet at 50.5, rounded to 51: the left one gets 51
    // pixels, the right one 50.
    const int left = edge(rect_.x, width), right = edge(rect_.x + rect_.width, width);
    const int bottom = edge(rect_.y, height), top = edge(rect_.y + rect_.height, height);
    return {left, bottom, right - left, top - bottom};
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's pose: rotate back, then move back.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    // glm::translate multiplies on the right, so a point is moved first and rotated second.
    return glm::translate(inverseRotation, -t.position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The far plane may have been set at or before the near one: keep a sliver of depth.
    const float farPlane = std::max(farClipPlane_, nearClipPlane_ * 1.001f);
    // The floor on the aspect avoids dividing by zero for a viewport without width.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), std::max(aspect, 1e-6f), nearClipPlane_, farPlane);
}

void Camera::OnEnable() { EnabledList<Camera>::Add(*this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(*this); }

}  // namespace engine
