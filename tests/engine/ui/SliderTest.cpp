/*
 * Checks the value a slider holds, apart from any pointer: each value is fitted into the range
 * before it is stored, and the change event carries the stored value. The fixture's slider runs
 * from 0 to 20 and records what the event raises.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Slider;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SliderTest : public testsupport::EngineFixture {
protected:
    SliderTest() : slider(GameObject::Create("speedSlider").AddComponent<Slider>()) {
        // The range is set before the listener is added, so nothing from the setup can end up in
        // raised.
        slider.setMaxValue(20.0f);
        slider.onValueChanged.Add([this](float v) { raised.push_back(v); });
    }

    Slider& slider;
    std::vector<float> raised;
};

TEST_F(SliderTest, ValuesAreClampedIntoTheRangeAndRoundedWhenWholeNumbers) {
    struct Case {
        float set;
        bool wholeNumbers;
        float expected;
    };
    const Case cases[] = {
        {-5.0f, false, 0.0f}, {25.0f, false, 20.0f}, {12.3f, false, 12.3f},
        {12.6f, true, 13.0f}, {19.7f, true, 20.0f},  {-0.4f, true, 0.0f},
    };
    for (const Case& c : cases) {
        slider.setWholeNumbers(c.wholeNumbers);
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << "set " << c.set << (c.wholeNumbers ? " whole" : "");
    }
}

TEST_F(SliderTest, OnValueChangedIsRaisedOnlyWhenTheHeldValueChanges) {
    slider.setValue(12.0f);
    slider.setValue(12.0f);
    slider.setValue(30.0f);  // held as 20
    slider.setValue(40.0f);  // still 20
    // NaN is neither stored nor reported; the slider stays at 20.
    slider.setValue(std::nanf(""));
    EXPECT_THAT(raised, ElementsAre(12.0f, 20.0f));
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
}

TEST_F(SliderTest, SetValueWithoutNotifyMovesTheValueSilently) {
    // Skipping the event does not skip the clamping: 35 is still held as 20.
    slider.SetValueWithoutNotify(35.0f);
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(SliderTest, NarrowingTheRangePullsTheValueInsideAndReportsIt) {
    slider.setValue(15.0f);
    // Drops the report of 15, leaving only what the range changes raise.
    raised.clear();
    slider.setMaxValue(10.0f);
    slider.setMinValue(2.0f);  // 10 is already inside: nothing to report
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_THAT(raised, ElementsAre(10.0f));
}

}  // namespace
