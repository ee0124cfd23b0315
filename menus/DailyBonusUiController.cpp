/*
 * Shows the calendar from the gift counter kept by CheckDailyBonuns and carries out a collection.
 * Awake finds that component, locks the day buttons, writes their amounts and marks the gifts
 * already taken; ActiveRewardImage then unlocks the current one. Collect pays through
 * CheckDailyBonuns before it updates the button and plays the effect. Days count from 0, and under
 * each button child 0 is the collected mark and child 1 the amount label.
 */
#include "menus/DailyBonusUiController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/CheckDailyBonuns.h"
#include "menus/ListAccess.h"
#include "menus/TimedDestroy.h"
#include "play/AdsManagerPort.h"

namespace {

// A sound played once where the player hears it, on an object of its own that goes when
// the sound is over; it does not consult the sound switch.
void PlayClipAt(const engine::AudioClipPtr& clip, const glm::vec3& where) {
    // Without a clip no object is created, and its length below can be read without a check.
    if (!clip) return;
    engine::GameObject& object = engine::GameObject::Create("One shot audio");
    object.transform().setPosition(where);
    object.AddComponent<engine::AudioSource>().PlayOneShot(clip, 1.0f);
    object.AddComponent<TimedDestroy>().seconds = clip->length();
}

}  // namespace

void DailyBonusUiController::Awake() {
    refCheckDailyBonus = engine::FindObjectOfType<CheckDailyBonuns>(true);
    if (!refCheckDailyBonus) return;
    const int gift = refCheckDailyBonus->CurrentGiftStatus();
    for (int day = 0; day < CheckDailyBonuns::kDays; ++day) {
        engine::Button* button = DayButton(day);
        if (!button) continue;
        button->setInteractable(false);
        if (button->transform().childCount() > 1)
            if (auto* label = button->transform().GetChild(1)->gameObject().GetComponent<engine::Text>())
                label->setText("X" + std::to_string(AmountOf(day)));
    }
    // The counter is the number of gifts taken in this round: 3 marks days 0, 1 and 2.
    for (int day = 0; day < gift; ++day) ShowCollectedMark(day);
}

engine::Button* DailyBonusUiController::DayButton(int day) const { return EntryAt(RewardImages, day); }

int DailyBonusUiController::AmountOf(int day) const {
    // A day without an entry is worth 0, so collecting it adds no cash.
    if (day < 0 || static_cast<std::size_t>(day) >= RewardAmount.size()) return 0;
    return RewardAmount[static_cast<std::size_t>(day)];
}

void DailyBonusUiController::ShowCollectedMark(int day) const {
    engine::Button* button = DayButton(day);
    if (button && button->transform().childCount() > 0) button->transform().GetChild(0)->gameObject().SetActive(true);
}

void DailyBonusUiController::ActiveRewardImage() {
    if (!refCheckDailyBonus) return;
    // The same counter serves as the index of the next gift, so 3 unlocks the fourth button.
    if (engine::Button* button = DayButton(refCheckDailyBonus->CurrentGiftStatus())) button->setInteractable(true);
}

void DailyBonusUiController::Collect(int day) {
    // This call moves the counter on, so the steps after it use the day passed in; reading the
    // counter again would give the next gift.
    if (refCheckDailyBonus) refCheckDailyBonus->RewardCollected(AmountOf(day));
    ShowCollectedMark(day);
    if (engine::Button* button = DayButton(day)) button->setInteractable(false);
    ShowCoins_Effect_And_Sound(day);
    // The event name counts days from 1, so day 0 reports "DailyBonusDay1Collected".
    if (AdsManagerPort* ads = AdsManagerPort::Instance)
        ads->SetEvent("DailyBonusDay" + std::to_string(day + 1) + "Collected");
}

void DailyBonusUiController::ShowCoins_Effect_And_Sound(int id) {
    engine::Button* button = DayButton(id);
    if (button && CoinsEffect.build) {
        engine::GameObject& effect = engine::Instantiate(CoinsEffect, &button->transform());
        const glm::vec3 at = button->transform().position();
        // Only x and y come from the button; the effect keeps the depth it was created at.
        effect.transform().setPosition({at.x, at.y, effect.transform().position().z});
        effect.transform().setEulerAngles({0.0f, -180.0f, 0.0f});
        effect.AddComponent<TimedDestroy>().seconds = kCoinsEffectSeconds;
    }
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the sound plays at the world origin.
    PlayClipAt(CoinSound, camera ? camera->transform().position() : glm::vec3(0.0f));
}

void DailyBonusUiController::ClosePress() { gameObject().SetActive(false); }
