/*
 * Checks how held arrow keys, the horizontal axis and the right trigger move a slider. Keys and
 * axis move it at a rate of its whole range in 1.5 seconds, while the trigger sets a position
 * directly. Each test builds a slider with the component attached, sets the global input state,
 * runs frames and reads the value; changes are also gathered in a list through the slider's
 * listener.
 */
#include "play/SpeedSliderKeys.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "progress/RideCounters.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;

// The rows vary both the span and the frame length, since the crossing time must depend on
// neither.
struct Range {
    float low;
    float high;
    float frameSeconds;
};

class SpeedSliderKeysTest : public testsupport::EngineFixture, public ::testing::WithParamInterface<Range> {
protected:
    // Input state and the pause flag are global, so they are cleared before and after each test; a
    // key left down would move the slider of the next one.
    SpeedSliderKeysTest() {
        Input::Reset();
        RideCounters::isPause = false;
    }
    ~SpeedSliderKeysTest() override {
        Input::Reset();
        RideCounters::isPause = false;
    }

    engine::Slider& MakeSlider(float low, float high) {
        engine::GameObject& object = engine::GameObject::Create("speedSlider");
        engine::Slider& slider = object.AddComponent<engine::Slider>();
        slider.setMinValue(low);
        slider.setMaxValue(high);
        slider.SetValueWithoutNotify(low);
        slider.onValueChanged.Add([this](float value) { heard.push_back(value); });
        object.AddComponent<SpeedSliderKeys>().slider = slider;
        return slider;
    }
    // Frames whose game time adds up to the seconds given.
    void hold(float seconds, float frameSeconds) { frames(static_cast<int>(seconds / frameSeconds + 0.5f), frameSeconds); }

    std::vector<float> heard;
};

TEST_P(SpeedSliderKeysTest, HeldArrowsCrossTheWholeRangeInOneAndAHalfSecondsAndStopAtItsEnds) {
    const Range range = GetParam();
    engine::Slider& slider = MakeSlider(range.low, range.high);
    const float span = range.high - range.low;
    frames(1, range.frameSeconds);

    Input::PressKey("Right");
    // Half of the 1.5 seconds covers half the range: on 0 to 20 with frames of a sixtieth, 45
    // frames reach 10.
    hold(0.75f, range.frameSeconds);
    EXPECT_NEAR(slider.value(), range.low + span / 2.0f, span * 1e-3f);
    // This makes 1.75 seconds in all, more than the range needs, so the value must stop exactly at
    // the upper end.
    hold(1.0f, range.frameSeconds);
    EXPECT_EQ(slider.value(), range.high);
    ASSERT_FALSE(heard.empty()) << "a drag's events fire";
    EXPECT_EQ(heard.back(), range.high);

    Input::ReleaseKey("Right");
    frames(5, range.frameSeconds);
    EXPECT_EQ(slider.value(), range.high) << "a released key leaves the slider where it is";

    Input::PressKey("Left");
    // 0.3 of 1.5 seconds is a fifth of the range, so a slider from 10 to 35 drops from 35 to 30.
    hold(0.3f, range.frameSeconds);
    EXPECT_NEAR(slider.value(), range.high - span / 5.0f, span * 1e-3f);
    hold(2.0f, range.frameSeconds);
    EXPECT_EQ(slider.value(), range.low);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SpeedSliderKeysTest,
                         ::testing::Values(Range{0.0f, 20.0f, 1.0f / 60.0f}, Range{4.0f, 16.0f, 0.005f},
                                           Range{10.0f, 35.0f, 0.05f}));

// These tests run once each and have no Range, so they must not call GetParam.
class SpeedSliderPadTest : public SpeedSliderKeysTest {};

TEST_F(SpeedSliderPadTest, TheHorizontalAxisMovesAtItsShareOfTheRate) {
    engine::Slider& slider = MakeSlider(0.0f, 30.0f);
    slider.SetValueWithoutNotify(15.0f);
    // The full rate is 30 / 1.5 = 20 units a second. Half of it to the left for 0.75 seconds takes
    // off 7.5, from 15 to 7.5.
    Input::SetAxis("Horizontal", -0.5f);
    hold(0.75f, 0.01f);
    EXPECT_NEAR(slider.value(), 7.5f, 0.01f);
}

TEST_F(SpeedSliderPadTest, AWholeNumberSliderStillClimbsUnderTheKeys) {
    engine::Slider& slider = MakeSlider(0.0f, 20.0f);
    // One frame adds only about 0.22, which rounds back to 0. The fraction has to be carried from
    // frame to frame for the slider to reach 10 after 45 frames.
    slider.setWholeNumbers(true);
    Input::PressKey("Right");
    hold(0.75f, 1.0f / 60.0f);
    EXPECT_EQ(slider.value(), 10.0f);
}

TEST_F(SpeedSliderPadTest, TheKeysGoOnFromWhereAPointerLeftTheSlider) {
    engine::Slider& slider = MakeSlider(0.0f, 15.0f);
    Input::PressKey("Right");
    hold(0.5f, 0.01f);
    ASSERT_NEAR(slider.value(), 5.0f, 0.01f);
    // The rate is 10 units a second, so another 0.1 seconds leads from 12 to 13. Going on from a
    // position remembered before the drag would give 6.
    slider.DragTo(12.0f);
    hold(0.1f, 0.01f);
    EXPECT_NEAR(slider.value(), 13.0f, 0.01f);
}

TEST_F(SpeedSliderPadTest, TheTriggerSetsTheSliderAcrossItsRangePastTheDeadZone) {
    struct Case {
        float trigger;
        float expected;
    };
    // Past the dead zone the position is low + trigger * span, without rescaling: 0.25 gives 4 +
    // 0.25 * 12 = 7. A trigger exactly at the dead zone does not move the slider, and 1.5 is held
    // at the upper end.
    for (const Case& c : {Case{SpeedSliderKeys::kTriggerDeadZone, 4.0f}, Case{0.25f, 7.0f}, Case{0.5f, 10.0f},
                          Case{1.0f, 16.0f}, Case{1.5f, 16.0f}, Case{0.0f, 4.0f}}) {
        engine::Slider& slider = MakeSlider(4.0f, 16.0f);
        Input::SetAxis("RightTrigger", c.trigger);
        frames(1);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << "trigger " << c.trigger;
        if (c.trigger == 0.5f) {
            Input::SetAxis("RightTrigger", 0.0f);
            frames(3);
            EXPECT_FLOAT_EQ(slider.value(), 10.0f) << "a released trigger leaves the slider where it is";
        }
        // The axis is shared by all sliders, so one left active would go on following the trigger
        // in later cases.
        slider.gameObject().SetActive(false);
    }
}

TEST_F(SpeedSliderPadTest, NothingMovesWhilePausedOrWhileTheSliderCannotBePressed) {
    engine::Slider& slider = MakeSlider(0.0f, 20.0f);
    Input::PressKey("Right");
    // Key and trigger are both held, so either one getting through would show.
    Input::SetAxis("RightTrigger", 1.0f);
    RideCounters::isPause = true;
    frames(10);
    EXPECT_EQ(slider.value(), 0.0f);
    // The pause is lifted before the slider is made uninteractable, so each condition is shown to
    // block movement by itself.
    RideCounters::isPause = false;
    slider.setInteractable(false);
    frames(10);
    EXPECT_EQ(slider.value(), 0.0f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
