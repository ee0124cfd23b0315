/*
 * Checks the clips that GameSounds makes, and that the sound controller receives them. One
 * parameterised test runs over a table of names, lengths and loop flags, asking for each clip by
 * name. The rolling sound of the cart has its own maker and so its own test. The last test has
 * GameSounds fill a controller and compares each clip's name with the field that holds it.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "play/GameSounds.h"
#include "play/SoundController.h"
#include "tests/support/ClipChecks.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClipPtr;

namespace {

// The field name serves three ends: it is the key passed to Make, the name expected on the clip
// and the label of the test case.
struct SoundCase {
    const char* field;
    float seconds;
    bool loops;
};

// Every clip of the audio controller, its length and whether it plays as a loop.
const std::vector<SoundCase> kSounds = {
    {"menu_music_clip", GameSounds::kMenuMusicSeconds, true},
    {"ingame_music_clip", GameSounds::kIngameMusicSeconds, true},
    {"In_Game_Siren", GameSounds::kSirenSeconds, true},
    {"btn_sound_clip", 0.06f, false},
    {"level_complete", 2.4f, false},
    {"game_over", 2.4f, false},
    {"Excited_Sound", 0.7f, false},
    {"Fear_Sound", 0.9f, false},
    {"timerCounter", 0.15f, false},
    {"finalTimeCounter", 0.5f, false},
    {"carCrash", 1.2f, false},
    {"starsCollect", 0.7f, false},
};

class GameSoundsTest : public testing::TestWithParam<SoundCase> {};

TEST_P(GameSoundsTest, IsAudibleInRangeOfItsLengthAndTheSameEveryTime) {
    const SoundCase& sound = GetParam();
    const AudioClipPtr clip = GameSounds::Make(sound.field);
    // The checks below dereference the clip, so an empty result has to stop the test here.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, sound.field);
    // A clip holds a whole number of samples, so its length may differ slightly from the nominal
    // seconds; a millisecond allows for that.
    EXPECT_NEAR(clip->length(), sound.seconds, 1e-3f);
    EXPECT_TRUE(testsupport::InRange(*clip));
    EXPECT_GT(testsupport::LargestStep(*clip), 0.0f);  // not silence
    // A second clip is made and compared sample by sample, so any noise in a sound has to come out
    // the same on each call.
    EXPECT_EQ(clip->samples(), GameSounds::Make(sound.field)->samples());
    if (sound.loops) {
        // A loop clicks if its end does not meet its start. The jump at the seam is measured
        // against the clip's own largest step, so the limit suits quiet and loud clips alike.
        EXPECT_LE(testsupport::SeamStep(*clip), 2.0f * testsupport::LargestStep(*clip));
    }
}

// The table is defined above in the same file, so it is filled before this line reads it. Field
// names are unique and hold only letters and underscores, which makes them usable as test names.
INSTANTIATE_TEST_SUITE_P(EveryClip, GameSoundsTest, testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.field); });

TEST(GameSoundsMake, AnUnknownNameMakesNoClip) {
    // The start of a valid name, here menu_music_clip without its ending, is not enough; the whole
    // name has to match.
    EXPECT_FALSE(GameSounds::Make("menu_music"));
    EXPECT_FALSE(GameSounds::Make(""));
}

TEST(GameSoundsCart, TheRollingSoundLoopsSeamlessly) {
    const AudioClipPtr clip = GameSounds::CartRolling();
    EXPECT_NEAR(clip->length(), GameSounds::kCartRollingSeconds, 1e-3f);
    EXPECT_TRUE(testsupport::InRange(*clip));
    EXPECT_LE(testsupport::SeamStep(*clip), 2.0f * testsupport::LargestStep(*clip));
    EXPECT_EQ(clip->samples(), GameSounds::CartRolling()->samples());
}

class GiveClipsTest : public testsupport::EngineFixture {};

TEST_F(GiveClipsTest, EveryFieldOfTheControllerGetsTheClipOfItsName) {
    SoundController& controller = engine::GameObject::Create("Sound").AddComponent<SoundController>();
    GameSounds::GiveClipsTo(controller);
    // Pairing each field with its own name catches two clips swapped between fields, which a check
    // for non-empty fields would miss.
    const std::vector<std::pair<const AudioClipPtr*, const char*>> fields = {
        {&controller.menu_music_clip, "menu_music_clip"}, {&controller.ingame_music_clip, "ingame_music_clip"},
        {&controller.btn_sound_clip, "btn_sound_clip"},   {&controller.In_Game_Siren, "In_Game_Siren"},
        {&controller.level_complete, "level_complete"},   {&controller.game_over, "game_over"},
        {&controller.Excited_Sound, "Excited_Sound"},     {&controller.Fear_Sound, "Fear_Sound"},
        {&controller.timerCounter, "timerCounter"},       {&controller.finalTimeCounter, "finalTimeCounter"},
        {&controller.carCrash, "carCrash"},               {&controller.starsCollect, "starsCollect"},
    };
    for (const auto& [field, name] : fields) {
        ASSERT_TRUE(*field) << name;
        EXPECT_EQ((*field)->name, name);
    }
    // The controller's process-wide state is cleared so that a later test does not start with what
    // this one left behind.
    SoundController::ResetForGameStart();
}

}  // namespace
