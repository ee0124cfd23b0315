/*
 * Drives the ride's HUD through its public calls and checks what it shows, plays and stores.
 * Opening the HUD leads either to the controls panel, on the first ride, or straight to a
 * countdown that ends by showing the driving buttons; choosing a control closes the panel and
 * leads to the same end. Buttons pass their state on through Prefs. The tests set the prefs before
 * the first frame, as the HUD reads them when it starts.
 */
#include "play/UIManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Time.h"
#include "play/PlayerController.h"
#include "tests/play/GameplayFixture.h"

namespace {

using engine::Prefs;

using UIManagerTest = playtest::GameplayFixture;

TEST_F(UIManagerTest, TheCountdownShowsEachCountAtItsTimeThenTheControls) {
    SoundController& sound = MakeSoundController();
    UIManager& hud = MakeHud();
    // Marks the controls panel as already offered, so the countdown runs without waiting for a
    // choice.
    Prefs::SetInt("VehicleControls", 1);
    SelectionValues::SelectedLevel = 1;
    // A frame of zero length starts the components without using up any of the countdown's time.
    frames(1, 0.0f);  // start: the controls go
    EXPECT_FALSE(IsShown(hud.BtnsPanel));
    // When each label first shows, in frames of 0.01 s; a wait ends on the first frame at
    // or past its time, so each of the five may end up to a frame late.
    std::map<std::string, float> shownAt;
    float controlsAt = -1.0f;
    while (engine::Time::time() < 3.0f) {
        frames(1, 0.01f);
        // try_emplace keeps the first time stored for a label, so later frames showing the same
        // text do not move it.
        shownAt.try_emplace(hud.StartTimer->text(), engine::Time::time());
        if (controlsAt < 0.0f && IsShown(hud.BtnsPanel)) controlsAt = engine::Time::time();
    }
    constexpr float kFiveFrames = 0.05f;
    for (const auto& [label, at] : std::map<std::string, float>{{"3", 0.2f}, {"2", 0.8f}, {"1", 1.4f}, {"GO", 2.0f}}) {
        // Stops at a missing label; otherwise operator[] below would insert it with a time of 0.
        ASSERT_TRUE(shownAt.contains(label)) << label;
        EXPECT_GE(shownAt[label], at - 0.001f) << label;
        EXPECT_LE(shownAt[label], at + kFiveFrames) << label;
    }
    EXPECT_EQ(hud.StartTimer->text(), "");
    EXPECT_GE(controlsAt, 2.6f - 0.001f);
    EXPECT_LE(controlsAt, 2.6f + kFiveFrames);
    EXPECT_TRUE(IsShown(hud.Tip1)) << "level 1 shows the first tip";
    EXPECT_EQ(TakeEffects(),
              (std::vector<std::string>{"timerCounter", "timerCounter", "timerCounter", "finalTimeCounter"}));
    EXPECT_EQ(audio->TakeReport(sound.source()).music, "ingame_music_clip");
}

TEST_F(UIManagerTest, TheFirstRideEverOffersTheControlsPanelOnce) {
    UIManager& hud = MakeHud();
    PlayerController& player = engine::GameObject::Create("Vehicle").AddComponent<PlayerController>();
    // Values other than 0, so that the reset checked below can be seen.
    UIManager::ex = 30;
    UIManager::fr = -10;
    frames(1);
    EXPECT_TRUE(IsShown(hud.vehicleContrlsPanel));
    EXPECT_EQ(Prefs::GetInt("VehicleControls"), 1);
    EXPECT_EQ(UIManager::ex, 0);
    EXPECT_EQ(UIManager::fr, 0);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Prefs::GetFloat("Forward", -1.0f), 0.0f) << "the driving keys exist from the first ride";

    hud.ControlSelectionBtnClicked("Steering");
    EXPECT_FALSE(IsShown(hud.vehicleContrlsPanel));
    EXPECT_EQ(Prefs::GetString("VehicleControl"), "Steering");
    EXPECT_EQ(player.controlType, "Steering");
    frames(200);
    EXPECT_TRUE(IsShown(hud.BtnsPanel)) << "the second countdown ends with the controls shown";
}

TEST_F(UIManagerTest, AControlChoiceWithoutAPlayerControllerIsIgnored) {
    UIManager& hud = MakeHud();
    frames(1);
    hud.ControlSelectionBtnClicked("Tilt");
    // With a player present the same call closes the panel and stores the choice; here neither may
    // happen.
    EXPECT_TRUE(IsShown(hud.vehicleContrlsPanel));
    EXPECT_FALSE(Prefs::HasKey("VehicleControl"));
}

TEST_F(UIManagerTest, PauseSoundsAtOnceAndOpensThePanelAfterAFifthOfASecond) {
    MakeSoundController();
    UIManager& hud = MakeHud();
    Prefs::SetInt("VehicleControls", 1);
    frames(200);  // past the countdown
    // Empties the list of the countdown's sounds, so the next call returns just the button's.
    TakeEffects();
    hud.BtnPressed("PauseBtn");
    EXPECT_EQ(TakeEffects(), std::vector<std::string>{"btn_sound_clip"});
    // Three frames make 0.15 s, short of the 0.2 s wait, and two more make 0.25 s. The checks keep
    // off 0.20 s itself, where rounding could decide either way.
    frames(3, 0.05f);
    EXPECT_FALSE(IsShown(hud.pausePanel));
    EXPECT_FALSE(UIManager::isPause);
    frames(2, 0.05f);
    EXPECT_TRUE(IsShown(hud.pausePanel));
    EXPECT_TRUE(UIManager::isPause);

    hud.BtnPressed("OtherBtn");
    frames(10, 0.05f);
    EXPECT_EQ(TakeEffects(), std::vector<std::string>{"btn_sound_clip"}) << "only the sound";
}

TEST_F(UIManagerTest, TheDrivingButtonsPublishTheirStateInTheStore) {
    UIManager& hud = MakeHud();
    frames(1);
    hud.PointerLeftDown();
    EXPECT_EQ(Prefs::GetFloat("Steer"), -1.0f);
    hud.PointerLeftUp();
    hud.PointerRightDown();
    EXPECT_EQ(Prefs::GetFloat("Steer"), 1.0f);
    hud.PointerRightUp();
    EXPECT_EQ(Prefs::GetFloat("Steer"), 0.0f);
    // Forward is pressed first and not released here, so that the zero read below is the
    // hand-brake's doing.
    hud.PointerForwardDown();
    hud.PointerHandbrakeDown();
    EXPECT_EQ(Prefs::GetFloat("Handbrake"), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Forward"), 0.0f) << "the hand-brake releases forward";
}

TEST_F(UIManagerTest, MusicSwitchedOffSilencesTheGameWhenTheHudOpens) {
    // The stored switch is reversed: 1 means off. It has to be in the store before the HUD's first
    // frame.
    Prefs::SetInt("music", 1);
    MakeHud();
    frames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

}  // namespace
