#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SoundController;
class UIManager;
class VehicleSelection;

// A pop-up of a title, a message and a button, in either scene. With its back button shown
// the button only lets the game run on; without it the button closes the pop-up and, in
// the menu, brings the vehicle panel back.
class GenericPopUpp : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> msg;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<UIManager> uiManager;
    engine::Ref<VehicleSelection> vehicleSelection;
    engine::Ref<SoundController> soundController;

    void InitPopUp(const std::string& setTitle, const std::string& setMsg, const std::string& setBtnText);
    void ButtonCLicked();
    void BackButtonCLicked();

protected:
    void Start() override;
};
