#pragma once

#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// The part of the picture a camera draws into, as fractions of its width and height
// from the lower left corner.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

// A rectangle of pixels, from the lower left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A point of view on the scene: the object's position, looking along its forward axis
// (+Z) with its +Y up. Every enabled camera is drawn, lowest depth first.
class Camera final : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static constexpr float kMinFieldOfView = 1.0f;
    static constexpr float kMaxFieldOfView = 179.0f;
    static constexpr float kMinNearClipPlane = 0.01f;

    // The first enabled camera on an active object tagged "MainCamera", in the order of
    // the loaded scenes' hierarchies; null when there is none. A scene look-up, so keep
    // the result rather than asking every frame.
    static Camera* main();

    // Vertical field of view in degrees, kept within 1 to 179.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);

    // Distances along the view of the nearest and farthest drawn points. The near plane
    // is at least 0.01 and the far plane always beyond it.
    float nearClipPlane() const { return nearClipPlane_; }
    float farClipPlane() const { return farClipPlane_; }
    void setNearClipPlane(float distance);
    void setFarClipPlane(float distance);

    // Each fraction is kept within 0 to 1 and the rectangle within the picture.
    ViewportRect rect() const { return rect_; }
    void setRect(const ViewportRect& rect);

    // Fills the viewport before drawing when no sky material is set.
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color) { backgroundColor_ = color; }

    // Cameras with a greater depth are drawn later, over the others.
    float depth() const { return depth_; }
    void setDepth(float depth);

    // The camera's pixels in a picture of the given size.
    PixelRect PixelRectIn(int width, int height) const;
    // World space to the camera's space: +X right, +Y up, +Z along the view (scale ignored).
    glm::mat4 WorldToCameraMatrix() const;
    // The camera's space to clip space for a viewport of that width / height; the depth
    // range runs -1 at the near plane to 1 at the far plane, as in OpenGL.
    glm::mat4 ProjectionMatrix(float aspect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A non-finite value is ignored with a warning naming the camera and the setting.
    bool IsFinite(float value, std::string_view setting) const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    ViewportRect rect_;
    Color backgroundColor_{0.19f, 0.30f, 0.47f};
    float depth_ = 0.0f;
};

}  // namespace engine
