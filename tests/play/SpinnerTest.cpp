/*
 * Checks that a spinner turns its object about the object's own up axis, at its degrees per second
 * of scaled game time, and keeps its old rate when handed one that is not a number. The tests step
 * frames by hand and compare the object's axes before and after.
 */
#include <gtest/gtest.h>

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "play/Spinner.h"
#include "tests/support/EngineFixture.h"

namespace {

class SpinnerTest : public testsupport::EngineFixture {
protected:
    SpinnerTest() {
        // Tilted, so a turn about the world's up would show as a wobble of its own up.
        object.transform().setLocalRotation(engine::math::Euler({30.0f, 0.0f, 20.0f}));
        spinner.setDegreesPerSecond(90.0f);
    }
    // Declared before spinner because members are initialised in this order and spinner is added
    // to this object.
    engine::GameObject& object = engine::GameObject::Create("Star");
    Spinner& spinner = object.AddComponent<Spinner>();
};

TEST_F(SpinnerTest, TurnsAboutItsOwnUpByItsRateOfGameTime) {
    frames(1);  // Start
    const glm::vec3 upBefore = object.transform().up();
    const glm::vec3 forwardBefore = object.transform().forward();
    // 30 frames of 1/60 s make half a second, so 90 degrees a second gives a turn of 45.
    frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(engine::math::Angle(forwardBefore, object.transform().forward()), 45.0f, 0.5f);
    EXPECT_NEAR(engine::math::Angle(upBefore, object.transform().up()), 0.0f, 0.01f);
}

TEST_F(SpinnerTest, StandsStillWhileTheGameIsPaused) {
    frames(1);
    const glm::vec3 forwardBefore = object.transform().forward();
    engine::Time::setTimeScale(0.0f);
    frames(30);
    // The time scale is static, so it is put back before the test ends.
    engine::Time::setTimeScale(1.0f);
    EXPECT_NEAR(engine::math::Angle(forwardBefore, object.transform().forward()), 0.0f, 0.01f);
}

TEST_F(SpinnerTest, ARateThatIsNotANumberIsIgnoredWithAWarning) {
    spinner.setDegreesPerSecond(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(spinner.degreesPerSecond(), 90.0f);
    ASSERT_FALSE(engine::Log::entries().empty());
    EXPECT_EQ(engine::Log::entries().back().level, engine::LogLevel::Warning);
}

}  // namespace
