/*
 * Decides when the menu starts whether a gift is due, and records each collection. Its lasting
 * state lives in Prefs: Start compares the stored time with the clock and schedules the offer, and
 * RewardCollected later advances the counter, pays the cash and restarts the wait.
 */
#include "menus/CheckDailyBonuns.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "menus/DailyBonusUiController.h"
#include "menus/UIController.h"

void CheckDailyBonuns::Awake() {
    if (DailyBonus) refDailyBonusUIController = DailyBonus->GetComponent<DailyBonusUiController>();
}

void CheckDailyBonuns::Start() {
    // Only the key's presence matters, not its value. RewardCollected writes it, so until a first
    // gift is collected every start makes the offer again.
    if (!engine::Prefs::HasKey("HasLogin")) {
        ResetTime();
        OfferSoon();
    } else if (GiftIsDue()) {
        OfferSoon();
    }
    uiController = UIController::Find();
}

std::optional<engine::DateTime> CheckDailyBonuns::LoginDayTime() {
    return engine::DateTime::ParseIso(engine::Prefs::GetString("LoginDayTime"), engine::DateTimeKind::Local);
}

bool CheckDailyBonuns::GiftIsDue() const {
    const std::optional<engine::DateTime> since = LoginDayTime();
    if (!since) {
        engine::Log::Warning("The daily bonus time \"" + engine::Prefs::GetString("LoginDayTime") +
                             "\" cannot be read; the next gift counts as due");
        return true;
    }
    // Strictly more: at exactly 86400 seconds the gift is not yet due.
    return engine::Clock::now().SecondsSince(*since) > kSecondsBetweenGifts;
}

void CheckDailyBonuns::OfferSoon() {
    // The pop-up is queued first because the calendar's Awake, run when it is first activated,
    // locks every button; the reward button has to be unlocked after that.
    Invoke([this] { ShowDailyBonusPopUp(); }, kOfferDelay);
    Invoke([this] { ShowRewardButton(); }, kOfferDelay);
}

void CheckDailyBonuns::ShowDailyBonusPopUp() {
    if (DailyBonus) DailyBonus->SetActive(true);
}

void CheckDailyBonuns::ShowRewardButton() {
    if (refDailyBonusUIController) refDailyBonusUIController->ActiveRewardImage();
}

int CheckDailyBonuns::CurrentGiftStatus() const { return engine::Prefs::GetInt("CurrentGiftCollected"); }

void CheckDailyBonuns::RewardCollected(int reward) {
    engine::Prefs::SetInt("HasLogin", 0);
    const int gift = CurrentGiftStatus();
    engine::Prefs::SetInt("CurrentGiftCollected", gift + 1);
    engine::Prefs::SetInt("TotalCash", engine::Prefs::GetInt("TotalCash") + reward);
    // After the seventh gift (gift is 6) the counter has just become 7 and goes back to 0, the
    // first day.
    if (gift >= kDays - 1) engine::Prefs::SetInt("CurrentGiftCollected", 0);
    ResetTime();
    if (uiController) uiController->UpdateTotalCashUI();
}

void CheckDailyBonuns::ResetTime() { engine::Prefs::SetString("LoginDayTime", engine::Clock::now().ToIsoString()); }
