/*
 * Checks which sounds the controller plays under the music and sound switches, and what a second
 * controller does. Music runs on the controller's own source and is read back through the audio
 * reports, while effects are collected in a list of their own. Both switches are inverted: 1 means
 * off and 0 means on.
 */
#include "play/SoundController.h"

#include <gtest/gtest.h>

#include "progress/Constants.h"
#include "tests/play/GameplayFixture.h"

namespace {

class SoundControllerTest : public playtest::GameplayFixture {
protected:
    // One frame runs before each test so that the controller has started by the time its methods
    // are called.
    SoundControllerTest() : sound(MakeSoundController()) { frames(1); }
    std::string Music() { return audio->TakeReport(sound.source()).music; }
    bool MusicPlaying() { return audio->TakeReport(sound.source()).musicPlaying; }

    SoundController& sound;
};

TEST_F(SoundControllerTest, MusicObeysTheMusicSwitchExceptTheSiren) {
    using Play = void (SoundController::*)();
    struct Case {
        const char* name;
        Play play;
        const char* clip;
        // False for the siren alone, which has to play even with music off.
        bool obeysSwitch;
    };
    for (const Case& c : {Case{"menu", &SoundController::MenuMusicPlay, "menu_music_clip", true},
                          Case{"ingame", &SoundController::IngameMusicPlay, "ingame_music_clip", true},
                          Case{"complete", &SoundController::LevelCompleteSound, "level_complete", true},
                          Case{"gameover", &SoundController::GameOverSound, "game_over", true},
                          Case{"siren", &SoundController::IngamePoliceSiren, "In_Game_Siren", false}}) {
        // Stopping the source and clearing its clip keeps the music of the previous case from
        // passing for the result of this one.
        sound.source()->Stop();
        sound.source()->setClip(nullptr);
        Constants::setMusic(1);
        (sound.*c.play)();
        EXPECT_EQ(MusicPlaying(), !c.obeysSwitch) << c.name << " with music off";
        Constants::setMusic(0);
        (sound.*c.play)();
        EXPECT_EQ(Music(), c.clip) << c.name;
        EXPECT_TRUE(MusicPlaying()) << c.name;
    }
}

TEST_F(SoundControllerTest, StopMusicCheckStopsTheSourceWhenMusicIsOff) {
    sound.IngameMusicPlay();
    Constants::setMusic(1);
    sound.StopMusicCheck();
    EXPECT_FALSE(MusicPlaying());
    Constants::setMusic(0);
    sound.StopMusicCheck();
    // With music on again, the check starts the menu clip, not the in-game clip that was playing
    // before the stop.
    EXPECT_EQ(Music(), "menu_music_clip");
}

TEST_F(SoundControllerTest, EffectsObeyTheSoundSwitchAndPlayOverTheMusic) {
    sound.MenuMusicPlay();
    sound.ButtonSoundPlay();
    sound.FearSound();
    sound.ExcitedSound();
    sound.TimeCounter();
    sound.FinalTimerCounter();
    sound.StarsSoundPlay();
    sound.CarCrashSoundPlay();
    // The effects are compared in the order of the calls above, so a clip wired to the wrong
    // method fails even though the set of names is the same.
    EXPECT_EQ(TakeEffects(),
              (std::vector<std::string>{"btn_sound_clip", "Fear_Sound", "Excited_Sound", "timerCounter",
                                        "finalTimeCounter", "starsCollect", "carCrash"}));
    Constants::setSound(1);
    sound.ButtonSoundPlay();
    sound.StarsSoundPlay();
    // The first take emptied the list, so an effect found here could only have been played after
    // sound went off.
    EXPECT_TRUE(TakeEffects().empty());
    EXPECT_EQ(Music(), "menu_music_clip") << "the music plays on";
}

TEST_F(SoundControllerTest, ASecondControllerRemovesItselfAndResetsTheGlobalPauseAndVolume) {
    // Pause and volume are global to the listener, so they are first moved away from the values
    // that the second controller must restore. The controller made first has to stay the one that
    // Find returns.
    engine::AudioListener::setPause(true);
    engine::AudioListener::setVolume(0.0f);
    MakeSoundController("SecondController");
    frames(1);
    EXPECT_EQ(engine::GameObject::Find("SecondController"), nullptr);
    EXPECT_EQ(SoundController::Find(), &sound);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

}  // namespace
