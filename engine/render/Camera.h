#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// A point of view on the scene: the object's position, looking along its forward axis.
class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera", in the order of
    // the loaded scenes' hierarchies; null when there is none. A scene look-up, so keep
    // the result rather than asking every frame.
    static Camera* main();

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }

private:
    float fieldOfView_ = 60.0f;
};

}  // namespace engine
