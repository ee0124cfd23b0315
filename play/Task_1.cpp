/*
 * Plays the story as a chain of delayed steps: each switches a few objects and books its successor
 * through After, while Update walks the customer once Movementchk is set. The stored
 * VideoPlayCounter decides in Start whether the chain begins or gameplay shows directly. Both the
 * last step and the skip button finish in EndIntro.
 */
#include "play/Task_1.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "play/CharacterBehaviour.h"
#include "play/ScreenFaderSB.h"
#include "play/SwitchObject.h"

namespace {

void FadeIn() {
    if (ScreenFaderSB* fader = ScreenFaderSB::SF_Instance.get()) fader->FadeIn();
}

void FadeOut() {
    if (ScreenFaderSB* fader = ScreenFaderSB::SF_Instance.get()) fader->FadeOut();
}

}  // namespace

// The callback holds a plain pointer to this component, so it must not run after the component is
// gone.
void Task_1::After(float seconds, void (Task_1::*step)()) {
    Invoke([this, step] { (this->*step)(); }, seconds);
}

void Task_1::Start() {
    if (engine::Prefs::GetInt("VideoPlayCounter") != 0) {
        SetActive(Animation_Panel, false);
        SetActive(GamePlay_Panel, true);
        return;
    }
    SetActive(Animation_Panel, true);
    SetActive(SkipBtn, true);
    // Stored when the story begins, not when it ends, so a story left halfway still counts as
    // played.
    engine::Prefs::SetInt("VideoPlayCounter", 1);
    // Two branches start at 5 s: Wait2 turns Camera2 on at once, and Wait1 leads to Wait3, which
    // turns Camera_Start off at 6 s. The cameras overlap for that second.
    After(5.0f, &Task_1::Wait1);
    After(5.0f, &Task_1::Wait2);
}

// The forward vector has length one, so the customer walks one unit per second of game time.
void Task_1::Update() {
    if (!Movementchk || !customer) return;
    engine::Transform& walker = customer->transform();
    walker.setPosition(walker.position() + walker.forward() * engine::Time::deltaTime());
}

void Task_1::Wait1() { After(1.0f, &Task_1::Wait3); }

void Task_1::Wait2() { SetActive(Camera2, true); }

void Task_1::Wait3() {
    SetActive(Camera_Start, false);
    After(4.0f, &Task_1::Wait4);
}

void Task_1::Wait4() {
    SetActive(Camera2, false);
    FadeIn();
    After(2.0f, &Task_1::Wait5);
}

void Task_1::Wait5() {
    FadeOut();
    SetActive(Camera3, true);
    if (customer)
        if (auto* animator = customer->GetComponent<engine::Animator>()) animator->SetTrigger("Call");
    After(5.0f, &Task_1::Wait6);
}

void Task_1::Wait6() {
    Movementchk = true;
    if (customer)
        if (auto* visitor = customer->GetComponent<CharacterBehaviour>()) visitor->_Walking();
    // The story goes on through Wait8, and Wait7 is a side branch. Counted from here, the fade
    // begins at 2.7 s, the customer disappears at 3.5 s and the taxis change at 2.7 + 1.5 = 4.2 s.
    After(2.7f, &Task_1::Wait8);
    After(3.5f, &Task_1::Wait7);
}

void Task_1::Wait7() {
    if (customer) customer->SetActive(false);
    SetActive(cameralast, true);
    FadeOut();
}

void Task_1::Wait8() {
    FadeIn();
    After(1.5f, &Task_1::Wait9);
}

void Task_1::Wait9() {
    FadeOut();
    SetActive(Taxi1, false);
    SetActive(Taxi2, true);
    After(5.0f, &Task_1::Wait10);
}

void Task_1::Wait10() {
    FadeIn();
    After(2.0f, &Task_1::Wait11);
}

void Task_1::Wait11() {
    SetActive(Femeale_EndPoint, true);
    After(1.0f, &Task_1::Wait12);
}

void Task_1::Wait12() {
    FadeOut();
    if (engine::GameObject* camera = engine::GameObject::Find("Camera"))
        if (auto* source = camera->GetComponent<engine::AudioSource>()) source->setEnabled(true);
    After(2.0f, &Task_1::GameStart);
}

// Cancelling matters after a skip: steps still waiting would go on switching cameras and fading
// over the gameplay.
void Task_1::EndIntro() {
    SetActive(GamePlay_Panel, true);
    SetActive(Animation_Panel, false);
    engine::Time::setTimeScale(1.0f);
    CancelInvoke();
}

void Task_1::GameStart() { EndIntro(); }

void Task_1::Skip_Button() {
    EndIntro();
    SetActive(SkipBtn, false);
}

void Task_1::Scene1_Show() { SetActive(GamePlay_Panel, true); }
