/*
 * Turns the cart's physics contacts into score, HUD changes and the end of the ride. Start looks
 * up the managers; the trigger callbacks then sort volumes by tag and, for obstacles, scoring
 * zones and the finish, ask the level's slider value before acting on entry. Entering a scoring
 * zone fast enough runs the clock t and fills a bar; leaving it stops the clock and empties the
 * bar. An ending has two steps: the camera is detached at once, and the panel follows after a
 * delay.
 */
#include "play/CartGameHooks.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "play/Level.h"
#include "play/LevelManager.h"
#include "play/SoundController.h"
#include "play/SwitchObject.h"
#include "play/UIManager.h"
#include "progress/SelectionValues.h"
#include "ride/SpeedControl.h"
#include "ride/TrackCart.h"

namespace {

// These are compared with the slider value. At 7 the cart passes obstacle volumes, scores in no
// zone and is too fast to finish; at 10 the excitement zones count but the fear zones do not yet.
constexpr float kZoneSpeed = 10.0f;      // excitement zones and obstacle volumes
constexpr float kFearSpeed = 12.0f;      // fear zones
constexpr float kFinishSpeed = 5.0f;     // the final destination, at or below
constexpr int kZonePoints = 10;
constexpr float kBarFull = 0.9f;

// The ride camera stops following the cart and stays where it is.
void DetachMainCamera() {
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
        camera->transform().SetParent(nullptr, true);
}

}  // namespace

void CartGameHooks::Start() {
    Speed_Control = engine::FindObjectOfType<Velocor::Track::SpeedControl>();
    levelManager = engine::FindObjectOfType<LevelManager>();
    soundcontroller = SoundController::Find();
    Invoke([this] { Delay(); }, 2.8f);
    uimanager = UIManager::Find();
    // A stored 1 mutes the cart's own audio source. The setting is read once, at the start of the
    // ride.
    if (engine::Prefs::GetInt("music") == 1)
        if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->setMute(true);
}

void CartGameHooks::Delay() {
    // currlevel is read when the delay ends, so the level may still be chosen after Start has run.
    if (!levelManager || !levelManager->currlevel) return;
    Level& level = *levelManager->currlevel;
    for (const engine::Ref<engine::GameObject>& rider : level.Men_InCart) SetActive(rider, true);
    SetActive(level.Camera, false);
    SetActive(level.WaypointMen, false);
}

void CartGameHooks::Update() {
    // tspeed starts true, so the clock already runs before the first zone. Leaving a zone pauses
    // it without setting it back; from 0 it needs about 3.3 seconds of running time to reach 1.
    if (tspeed) t += 0.3f * engine::Time::deltaTime();
}

bool CartGameHooks::SliderOfPlayedLevel(float& value) const {
    const int level = SelectionValues::SelectedLevel;
    if (level < 1 || level > 10 || !Speed_Control) return false;
    const auto& courses = Speed_Control->courses;
    if (level > static_cast<int>(courses.size())) return false;
    // Levels count from 1 and courses from 0, so level 3 reads courses[2]. When the method returns
    // false, value is left untouched.
    value = courses[level - 1].lastSliderValue;
    return true;
}

// Without a slider value both this and IsSlow are false, so the cart neither scores, fails at an
// obstacle volume nor finishes.
bool CartGameHooks::IsFastAt(float speed) const {
    float value = 0.0f;
    return SliderOfPlayedLevel(value) && value >= speed;
}

bool CartGameHooks::IsSlow() const {
    float value = 0.0f;
    return SliderOfPlayedLevel(value) && value <= kFinishSpeed;
}

void CartGameHooks::SetBar(bool excited, float horizontalScale) const {
    if (!uimanager) return;
    const engine::Ref<engine::Image>& bar = excited ? uimanager->StatepanelExcited : uimanager->StatepanelFear;
    if (bar) bar->transform().setLocalScale({horizontalScale, 1.0f, 1.0f});
}

void CartGameHooks::ShowPopUps(bool gained, bool lost) const {
    if (!uimanager) return;
    SetActive(uimanager->Scoree, gained);
    SetActive(uimanager->Scoree_negitive, lost);
}

void CartGameHooks::OnCollisionEnter(const engine::Collision& collision) {
    // A solid touch ends the ride at any slider value, unlike the obstacle volumes in
    // OnTriggerEnter.
    if (!collision.gameObject().CompareTag("Obstacle")) return;
    DetachMainCamera();
    Invoke([this] { Dealy(); }, 1.0f);
}

void CartGameHooks::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& volume = other.gameObject();
    // Worked out once on entry, so the bar does not grow while the cart is inside the zone: t =
    // 0.5 gives 0.45, and from t = 1 on it is 0.9.
    const float barFill = kBarFull * std::clamp(t, 0.0f, 1.0f);
    if (volume.CompareTag("Obstacle")) {
        if (!IsFastAt(kZoneSpeed)) return;
        if (auto* cart = gameObject().GetComponent<Velocor::Track::TrackCart>()) cart->setEnabled(false);
        DetachMainCamera();
        Invoke([this] { Dealy(); }, 1.5f);
    } else if (volume.CompareTag("ExcitedLevel")) {
        if (!IsFastAt(kZoneSpeed)) return;
        UIManager::ex += kZonePoints;
        if (uimanager) SetActive(uimanager->Scoree, true);
        if (soundcontroller) soundcontroller->ExcitedSound();
        tspeed = true;
        SetBar(true, barFill);
    } else if (volume.CompareTag("AngeryLevel")) {
        if (!IsFastAt(kFearSpeed)) return;
        UIManager::fr -= kZonePoints;
        if (uimanager) SetActive(uimanager->Scoree_negitive, true);
        tspeed = true;
        SetBar(false, barFill);
        if (soundcontroller) soundcontroller->FearSound();
    } else if (volume.CompareTag("FinalDestination")) {
        if (!IsSlow()) return;
        if (UIManager* hud = UIManager::Find()) SetActive(hud->BtnsPanel, false);
        // A kinematic body no longer answers to forces, so physics cannot push the cart on while
        // the win panel is pending.
        if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->setIsKinematic(true);
        DetachMainCamera();
        ++SelectionValues::LevelStar;
        Invoke([this] { DelayGameWin(); }, 1.5f);
    } else if (volume.CompareTag("TIP2")) {
        if (uimanager) SetActive(uimanager->Tip2, true);
    }
}

void CartGameHooks::OnTriggerExit(engine::Collider& other) {
    const engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("Obstacle")) {
        if (!IsFastAt(kZoneSpeed)) return;
        SetBar(false, 0.0f);
        ShowPopUps(false, false);
    } else if (volume.CompareTag("ExcitedLevel") || volume.CompareTag("AngeryLevel")) {
        // There is no speed test on leaving a zone, so the bar, the clock and the pop-ups are
        // cleared even if the slider was changed inside it.
        SetBar(volume.CompareTag("ExcitedLevel"), 0.0f);
        tspeed = false;
        ShowPopUps(false, false);
    }
}

void CartGameHooks::Dealy() {
    // The HUD is looked up when the delay ends, and nothing is shown if there is none by then.
    if (UIManager* hud = UIManager::Find()) hud->ShowGameOver();
}

void CartGameHooks::DelayGameWin() {
    if (UIManager* hud = UIManager::Find()) SetActive(hud->levelClearPanel, true);
}
