/*
 * Runs the free cash screen: a countdown to the next timed reward, the collection itself, and the
 * sub-panels with their typed-out titles. Start rebuilds the countdown from the stored seconds and
 * moment, Update runs it down, and reaching zero makes the reward collectable. Collecting starts
 * it again at full length, and closing the main panel stores what is left. canCollectReward and
 * rewardTime go together: the countdown moves only while the flag is false.
 */
#include "services/FreeCashPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "play/CashLabel.h"
#include "progress/Constants.h"
#include "services/FreeCashPanelStamp.h"

namespace {

constexpr const char* kMainPanel = "MainPanel";

// The whole seconds of a countdown as the label counts them: 0 to the longest countdown.
std::int64_t WholeSeconds(double seconds) {
    const double shown = seconds > 0.0 ? std::min(seconds, FreeCashPanel::kLongestCountdown) : 0.0;  // NaN too
    return static_cast<std::int64_t>(std::floor(shown));
}

bool IsNamed(const FreeCashPanel::PanelSystem& entry, const std::string& name) {
    return entry.panel && entry.panel->name() == name;
}

}  // namespace

void FreeCashPanel::PanelSystem::Enable() {
    if (panel) panel->SetActive(true);
}

void FreeCashPanel::PanelSystem::Disable() {
    if (panel) panel->SetActive(false);
}

// The message is taken by value because the routine outlives the call that started it, and a
// reference could dangle while it waits.
engine::Routine FreeCashPanel::PanelSystem::typeMessage(std::string message) {
    // Taken before the first wait: the routine never reaches back into the record later.
    const engine::Ref<engine::Text> title = TitleMsg;
    const float secondsPerCharacter = msgSpeed;
    if (!title) co_return;
    title->setText("");
    for (std::size_t typed = 0; typed < message.size();) {
        co_await engine::WaitForSeconds(secondsPerCharacter);
        // The label may have been destroyed during the wait.
        if (!title) co_return;
        engine::NextCharacter(message, typed);  // a whole UTF-8 character at a time
        title->setText(message.substr(0, typed));
    }
}

const char* FreeCashPanel::NameOf(rewards reward) { return reward == rewards::Gold ? "Gold" : "Cash"; }

std::string FreeCashPanel::CountdownText(double seconds) {
    const auto whole = static_cast<long long>(WholeSeconds(seconds));
    char text[32];
    // 3725 seconds read "01h 02m 05s": 3725 / 3600 is 1, 62 minutes leave 2, and 5 seconds remain.
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return text;
}

std::string FreeCashPanel::CollectLabel() const {
    return "Collect!\n" + std::to_string(TimerReward) + " " + NameOf(RewardType);
}

void FreeCashPanel::Start() {
    anim = gameObject().GetComponentInChildren<engine::Animator>();
    const std::optional<engine::DateTime> stamped = freecashstamp::ReadMoment();
    if (!freecashstamp::HasSecondsLeft()) {
        // The first opening ever: the first collection is there at once.
        freecashstamp::WriteSecondsLeft(TimeInSecondsToRewardAfter);
        BecomeCollectable();
    } else {
        CountSince(stamped);
        if (rewardTime > 0.0)
            canCollectReward = false;
        else
            BecomeCollectable();
    }
    // A moment already stored is kept, as the stored seconds are counted from it.
    if (!stamped) freecashstamp::WriteMoment();
    OpenPanel(kMainPanel);
}

// A stamp that cannot be read counts as taken now: nothing more has run out since.
void FreeCashPanel::CountSince(const std::optional<engine::DateTime>& stamped) {
    currentDate = engine::Clock::now();
    Difference = std::chrono::duration<double>(stamped ? currentDate.SecondsSince(*stamped) : 0.0);
    // With 1800 s stored and a stamp 600 s old, 1200 s are left; a stamp 2000 s old gives -200,
    // which Start takes as collectable.
    rewardTime = freecashstamp::ReadSecondsLeft() - Difference.count();
    // NaN fails this comparison too and ends up at the longest countdown. A stamp later than now
    // makes Difference negative and adds time, which the cut below keeps within bounds.
    if (rewardTime <= kLongestCountdown) return;
    engine::Log::Warning("The free cash countdown of " + std::to_string(rewardTime) +
                             " s is cut to the longest countdown, " + std::to_string(kLongestCountdown) + " s",
                         this);
    rewardTime = kLongestCountdown;
}

void FreeCashPanel::Update() {
    if (canCollectReward) return;
    if (rewardTime <= 0.0) {
        BecomeCollectable();
        return;
    }
    // This may drop below zero; the label then shows 0 and the next Update makes the reward
    // collectable.
    rewardTime -= engine::Time::deltaTime();
    ShowCountdown();
}

// The label changes once a second, so it is only rewritten then.
void FreeCashPanel::ShowCountdown() {
    const std::int64_t second = WholeSeconds(rewardTime);
    if (second == shownSecond_ || !FreeCashTimeTxt) return;
    shownSecond_ = second;
    FreeCashTimeTxt->setText("Collect In:\n" + CountdownText(rewardTime));
}

void FreeCashPanel::BecomeCollectable() {
    rewardTime = 0.0;
    canCollectReward = true;
    // WholeSeconds never returns -1, so the next countdown is sure to write its first second over
    // the collect label.
    shownSecond_ = -1;
    if (FreeCashTimeTxt) FreeCashTimeTxt->setText(CollectLabel());
}

void FreeCashPanel::CollectTimerReward() {
    if (!canCollectReward) {
        OpenPanel("TimerRewardPanel_timer_running");
        return;
    }
    Constants::SetTotalCash(TimerReward);
    if (CashLabel* cashLabel = engine::FindObjectOfType<CashLabel>()) cashLabel->UpdateTotalCashUI();
    canCollectReward = false;
    // The moment is stamped with the full countdown, so that the game ending before the
    // pop-up closes does not hand out the next collection early.
    freecashstamp::Write(TimeInSecondsToRewardAfter);
    rewardTime = TimeInSecondsToRewardAfter;
    OpenPanel("TimerRewardPanel_No_Timer");
}

std::string FreeCashPanel::TitleOf(const std::string& panelName) const {
    const std::string reward = std::string(" ") + NameOf(RewardType);
    if (panelName == "TapjoyPanel") return "Complete offers to earn \n Free Gold";
    if (panelName == "VideoCashPanel") return "Watch video to earn \n" + std::to_string(videoReward) + reward;
    // The countdown is copied as the label reads at the moment of opening; the title does not tick
    // on.
    if (panelName == "TimerRewardPanel_timer_running")
        return "Earn " + std::to_string(TimerReward) + reward + " FREE! \n" +
               (FreeCashTimeTxt ? FreeCashTimeTxt->text() : std::string()) +
               "\n \n Watch Video or Complete offer to earn more Gold";
    if (panelName == "TimerRewardPanel_No_Timer")
        return "Congratulations!\n You have earned " + std::to_string(TimerReward) + reward +
               "\nCome back in: \n 30m 00s";
    if (panelName == kMainPanel) return "Free Cash";
    return "";
}

// Shows one sub-panel at a time and never disables the main panel. A name that matches no entry
// still closes the other sub-panels and leaves tempMsg empty.
void FreeCashPanel::OpenPanel(const std::string& name) {
    tempMsg = "";
    for (PanelSystem& entry : Panels) {
        if (IsNamed(entry, name)) {
            entry.Enable();
            tempMsg = TitleOf(name);
            setTitleMessage(entry, tempMsg);
        } else if (!IsNamed(entry, kMainPanel)) {
            entry.Disable();
        }
    }
}

void FreeCashPanel::setTitleMessage(PanelSystem& CurrentPanel, const std::string& TitleMessage) {
    // One typing routine per label: a title still being typed is stopped first, or both routines
    // would write to the same label in turn. The address serves only as the key.
    const engine::Text* title = CurrentPanel.TitleMsg.get();
    auto earlier = std::find_if(typing_.begin(), typing_.end(), [&](const auto& entry) { return entry.first == title; });
    if (earlier != typing_.end()) {
        StopRoutine(earlier->second);
        typing_.erase(earlier);
    }
    typing_.emplace_back(title, StartRoutine(CurrentPanel.typeMessage(TitleMessage)));
}

void FreeCashPanel::ClosePanel(const std::string& name) {
    for (PanelSystem& entry : Panels) {
        if (!IsNamed(entry, name)) continue;
        entry.Disable();
        // This ends the typing in the other panels as well, so the whole list of handles is
        // dropped with it.
        StopAllRoutines();
        typing_.clear();
        // Closing a sub-panel ends here; only the main panel takes the whole object down.
        if (name != kMainPanel) continue;
        if (anim) anim->SetTrigger("In");
        // The remaining time is stamped with the moment of closing, so the next Start subtracts
        // just the time spent away. While the reward is collectable nothing is written and the
        // earlier stamp stands.
        if (!canCollectReward) freecashstamp::Write(rewardTime);
        engine::GameObject::Destroy(gameObject());
    }
}

void FreeCashPanel::TJPanel(bool enable) {
    if (TapJoyPanel) TapJoyPanel->SetActive(enable);
}
