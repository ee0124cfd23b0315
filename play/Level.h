#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIManager;

// One level of the gameplay scene: its opening figures and camera, and the countdown of
// its time, which ends the ride in failure when it runs out.
class Level : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Men_InCart;  // riders, seated once the cart is off
    engine::Ref<engine::GameObject> WaypointMen;             // the figures walking to the cart
    engine::Ref<engine::GameObject> Camera;                  // the opening camera
    engine::Ref<engine::Text> TimeText;
    float time = 100.0f;  // seconds left
    engine::Ref<UIManager> uimanager;

protected:
    void Start() override;
    void Update() override;
};
