#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

namespace Velocor::Track {
class SpeedControl;
class TrackCart;
}  // namespace Velocor::Track

class LevelManager;
class SoundController;
class UIManager;

// The game's side of the cart, on the cart's object beside its TrackCart: the start-up
// of the ride (riders seated after 2.8 s), the excitement and fear zones that score and
// fill the HUD's bars, obstacles that end the ride when passed too fast or touched, and
// the final destination that completes the level when reached slowly.
//
// The speed tests read the slider of the level being played: fast at v when its course
// was last set at v or more, slow at 5 or less.
class CartGameHooks : public engine::Component, public engine::PhysicsListener {
public:
    engine::Ref<LevelManager> levelManager;
    engine::Ref<Velocor::Track::SpeedControl> Speed_Control;
    engine::Ref<SoundController> soundcontroller;
    float t = 0.0f;  // zone-bar clock: grows by 0.3 a second of game time while tspeed
    bool tspeed = true;
    engine::Ref<UIManager> uimanager;
    int Score_Add = 20;
    int Score_Diduction = 15;

    void Delay();
    void Dealy();
    void DelayGameWin();

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The last slider value of the level being played; empty outside levels 1 to 10 or
    // when the speed control has no course for it.
    bool SliderOfPlayedLevel(float& value) const;
    bool IsFastAt(float speed) const;
    bool IsSlow() const;
    void SetBar(bool excited, float horizontalScale) const;
    void ShowPopUps(bool gained, bool lost) const;
};
