#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

// The free cash pop-up of the main menu. The player collects TimerReward cash, and then
// a countdown of TimeInSecondsToRewardAfter seconds has to run out before the next
// collection. The countdown runs in game time while the pop-up is open; while it is
// closed the wall clock counts, from the stamp the settings store keeps
// (freecashstamp). Around it sit a few sub-panels (offers, video, the two answers to
// the collect button) whose titles are typed out a character at a time.
//
// The main menu creates the pop-up from its template; ClosePanel("MainPanel") destroys it.
class FreeCashPanel : public engine::Component {
public:
    enum class rewards { Cash, Gold };

    // One sub-panel, known by its object's name, and its title line.
    struct PanelSystem {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Text> TitleMsg;
        float msgSpeed = 0.2f;  // seconds of game time per typed character

        void Enable();
        void Disable();
        // Types the message into the title; run it as a routine of its pop-up.
        engine::Routine typeMessage(std::string message);
    };

    // However far the clock was set back, or whatever the store says, a countdown never
    // keeps the free cash away for longer than a week.
    static constexpr double kLongestCountdown = 7.0 * 24.0 * 3600.0;

    engine::Ref<engine::Animator> anim;
    rewards RewardType = rewards::Cash;
    engine::Ref<engine::Text> FreeCashTimeTxt;
    float TimeInSecondsToRewardAfter = 1800.0f;
    int TimerReward = 100;
    int videoReward = 100;
    engine::Ref<engine::GameObject> TapJoyPanel;
    // Seconds left in the countdown; a double, so that a long countdown still moves by
    // each frame's sliver of a second.
    double rewardTime = 0.0;
    engine::DateTime currentDate;
    std::chrono::duration<double> Difference{};
    bool canCollectReward = false;
    std::vector<PanelSystem> Panels;
    std::string tempMsg;

    void OpenPanel(const std::string& name);
    void ClosePanel(const std::string& name);
    void CollectTimerReward();
    void TJPanel(bool enable);
    void setTitleMessage(PanelSystem& CurrentPanel, const std::string& TitleMessage);
    // The offers and the video announce their rewards; neither pays anything yet.
    void TapJoyRewards() {}
    void VideoRewards() {}

    // "Cash" or "Gold".
    static const char* NameOf(rewards reward);
    // A span of seconds as the countdown label shows it, "00h 29m 59s": the hours of the
    // day (0 to 23), minutes and whole seconds; a span below 0 shows as 0.
    static std::string CountdownText(double seconds);

protected:
    void Start() override;
    void Update() override;

private:
    void CountSince(const std::optional<engine::DateTime>& stamped);
    std::string CollectLabel() const;
    std::string TitleOf(const std::string& panelName) const;
    void BecomeCollectable();
    void ShowCountdown();

    // The typing into each title, so that a title types one message at a time.
    std::vector<std::pair<const engine::Text*, engine::RoutineId>> typing_;
    std::int64_t shownSecond_ = -1;  // the whole second the label shows, -1 for none
};
