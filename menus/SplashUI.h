#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SoundController;

// The tap-to-continue splash: it starts the menu music and keeps the screen awake; its
// button leaves for the main menu, once.
class SplashUI : public engine::Component {
public:
    engine::Ref<SoundController> soundController;
    std::vector<engine::Ref<engine::GameObject>> hideObj;
    engine::Ref<engine::Text> Loading_txt;
    bool isSceneClicked = false;

    void SceneChange();
    void HideObjects();

protected:
    void Start() override;
};
