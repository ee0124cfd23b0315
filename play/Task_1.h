#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ScreenFaderSB;

// The story that opens the gameplay scene the first time it is entered after the menu:
// cameras cut between shots, the screen fades, a customer is called and walks off, taxis
// change, and after 31.2 s the gameplay group comes on. The skip button ends it at once.
class Task_1 : public engine::Component {
public:
    engine::Ref<engine::GameObject> Camera0;
    engine::Ref<engine::GameObject> Camera_Start;
    engine::Ref<engine::GameObject> Camera2;
    engine::Ref<engine::GameObject> Camera3;
    engine::Ref<engine::GameObject> cameralast;
    engine::Ref<ScreenFaderSB> ScreenFader;  // the story uses the process-wide fader
    bool Movementchk = false;                // the customer walks while set
    engine::Ref<engine::GameObject> customer;  // walks along its transform's forward axis
    engine::Ref<engine::GameObject> Taxi1;
    engine::Ref<engine::GameObject> Taxi2;
    engine::Ref<engine::GameObject> Femeale_EndPoint;
    engine::Ref<engine::GameObject> Animation_Panel;
    engine::Ref<engine::GameObject> SkipBtn;
    engine::Ref<engine::GameObject> GamePlay_Panel;

    void Wait1();
    void Wait2();
    void Wait3();
    void Wait4();
    void Wait5();
    void Wait6();
    void Wait7();
    void Wait8();
    void Wait9();
    void Wait10();
    void Wait11();
    void Wait12();
    void Skip_Button();
    void GameStart();
    void Scene1_Show();

protected:
    void Start() override;
    void Update() override;

private:
    void After(float seconds, void (Task_1::*step)());
    void EndIntro();
};
