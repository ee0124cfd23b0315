#pragma once

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "play/CashLabel.h"
#include "progress/Constants.h"
#include "services/FreeCashPanel.h"
#include "tests/play/GameplayFixture.h"

namespace servicestest {

// Stands in for the main menu's cash label: shows the stored cash when told to.
class ShownCash : public engine::Component, public CashLabel {
public:
    void UpdateTotalCashUI() override { shown = Constants::GetTotalCash(); }
    int shown = -1;
};

// The free cash pop-up in a bare scene on a clock set to 2026-12-23T08:00:00 that moves
// with the frames, as the game's loop moves it. Build() makes a pop-up as the menu's
// template does (every sub-panel with its title, the countdown label, an animator, the
// offer wall); Open() also runs its first frame, in which it starts.
class FreeCashFixture : public playtest::GameplayFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kSubPanels[] = {"TapjoyPanel", "VideoCashPanel", "TimerRewardPanel_timer_running",
                                                 "TimerRewardPanel_No_Timer"};

    FreeCashFixture() { engine::Clock::SetLocal(kLaunch); }
    ~FreeCashFixture() override { engine::Clock::UseRealTime(); }

    FreeCashPanel& Open(bool withAnimator = true) {
        FreeCashPanel& cash = Build(withAnimator);
        Pass(kFrame);
        return cash;
    }
    FreeCashPanel& Build(bool withAnimator = true) {
        engine::GameObject& root = engine::GameObject::Create("freeCash");
        if (withAnimator)
            root.AddComponent<engine::Animator>().AddParameter("In", engine::Animator::ParameterType::Trigger);
        FreeCashPanel& cash = root.AddComponent<FreeCashPanel>();
        cash.FreeCashTimeTxt = Child(root, "FreeCashTimeTxt").AddComponent<engine::Text>();
        AddPanel(cash, "MainPanel");
        for (const char* name : kSubPanels) AddPanel(cash, name).panel->SetActive(false);
        cash.TapJoyPanel = Child(root, "TapJoyPanel");
        cash.TapJoyPanel->SetActive(false);
        popUp = cash;
        return cash;
    }

    // Starts a story afresh: a new install, the clock at the launch.
    void Reinstall() {
        fresh_.emplace();
        engine::Prefs::Use(*fresh_);
        engine::Clock::SetLocal(kLaunch);
    }

    // Closes the pop-up from its main panel and lets the frame end.
    void Close() {
        popUp->ClosePanel("MainPanel");
        Pass(kFrame);
    }
    // The game ends while the pop-up is open: it is gone without being closed.
    void EndGame() {
        engine::GameObject::Destroy(popUp->gameObject());
        Pass(kFrame);
    }
    // Time passes with the pop-up closed: the clock moves, no frame runs.
    static void Later(double seconds) { engine::Clock::Jump(seconds); }

    // Frames of `frame` seconds over `seconds` of game and clock time.
    void Pass(double seconds, float frame = kFrame) {
        for (long i = std::lround(seconds / frame); i > 0; --i) {
            engine.RunFrame(frame);
            engine::Clock::Advance(frame);
        }
    }

    const std::string& Label() const { return popUp->FreeCashTimeTxt->text(); }
    FreeCashPanel::PanelSystem& Entry(std::string_view name) {
        for (FreeCashPanel::PanelSystem& entry : popUp->Panels)
            if (entry.panel->name() == name) return entry;
        throw std::invalid_argument(std::string(name));
    }
    bool PanelShown(std::string_view name) { return Entry(name).panel->activeSelf(); }
    const std::string& Title(std::string_view name) { return Entry(name).TitleMsg->text(); }

    static std::string Binary(const engine::DateTime& moment) { return std::to_string(moment.ToBinary()); }

    static inline const engine::DateTime kLaunch =
        *engine::DateTime::FromParts(2026, 12, 23, 8, 0, 0, engine::DateTimeKind::Local);
    engine::Ref<FreeCashPanel> popUp;

private:
    std::optional<engine::SettingsStore> fresh_;

    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform());
    }
    static FreeCashPanel::PanelSystem& AddPanel(FreeCashPanel& cash, const std::string& name) {
        engine::GameObject& panel = Child(cash.gameObject(), name);
        FreeCashPanel::PanelSystem entry;
        entry.panel = panel;
        entry.TitleMsg = Child(panel, "TitleMsg").AddComponent<engine::Text>();
        cash.Panels.push_back(entry);
        return cash.Panels.back();
    }
};

}  // namespace servicestest
