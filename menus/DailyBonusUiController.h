#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class CheckDailyBonuns;

// The seven-day calendar of the daily bonus. Each day button shows its amount ("X250")
// and, once collected, its mark (child 0; the amount's label is on child 1). Only the
// day of the gift on offer is tappable; collecting it pays the cash, marks the day, bursts
// coins with their sound and sends the day's event.
class DailyBonusUiController : public engine::Component {
public:
    static constexpr float kCoinsEffectSeconds = 2.0f;

    engine::Ref<CheckDailyBonuns> refCheckDailyBonus;
    std::vector<engine::Ref<engine::Button>> RewardImages;
    std::vector<int> RewardAmount{100, 150, 200, 250, 300, 400, 500};
    engine::Prefab CoinsEffect;
    engine::AudioClipPtr CoinSound;

    void ActiveRewardImage();
    void RewardCollected_Day1() { Collect(0); }
    void RewardCollected_Day2() { Collect(1); }
    void RewardCollected_Day3() { Collect(2); }
    void RewardCollected_Day4() { Collect(3); }
    void RewardCollected_Day5() { Collect(4); }
    void RewardCollected_Day6() { Collect(5); }
    void RewardCollected_Day7() { Collect(6); }
    void ShowCoins_Effect_And_Sound(int id);
    void ClosePress();

protected:
    void Awake() override;

private:
    void Collect(int day);
    engine::Button* DayButton(int day) const;
    void ShowCollectedMark(int day) const;
    int AmountOf(int day) const;
};
