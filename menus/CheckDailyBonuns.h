#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"

namespace engine {
class GameObject;
}

class DailyBonusUiController;
class UIController;

// The daily bonus's clock and gift counter. When the main menu opens for the first time,
// and whenever more than 24 hours have passed since the last gift was collected, the
// calendar pops up a second later with the next gift tappable. Gifts go 1 to 7 and round
// again, one a collection, however many days were missed.
//
// "LoginDayTime" holds the local date-time in one fixed text form ("2026-12-23T08:00:00"),
// whatever the device's language; a stored text that cannot be read counts as due, and
// the next collection writes a good one.
class CheckDailyBonuns : public engine::Component {
public:
    static constexpr double kSecondsBetweenGifts = 24.0 * 60.0 * 60.0;
    static constexpr int kDays = 7;
    static constexpr float kOfferDelay = 1.0f;

    engine::Ref<engine::GameObject> DailyBonus;
    engine::Ref<DailyBonusUiController> refDailyBonusUIController;
    engine::Ref<UIController> uiController;

    void ShowDailyBonusPopUp();
    void ShowRewardButton();
    int CurrentGiftStatus() const;
    void RewardCollected(int reward);
    void ResetTime();

    // The reference moment of the 24-hour rule; empty when none is stored or it cannot be read.
    static std::optional<engine::DateTime> LoginDayTime();

protected:
    void Awake() override;
    void Start() override;

private:
    bool GiftIsDue() const;
    void OfferSoon();
};
