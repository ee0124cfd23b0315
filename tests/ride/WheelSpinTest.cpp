#include "ride/WheelSpin.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "ride/TrackCart.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/ride/CartRig.h"

namespace Velocor::Track {
namespace {

using engine::GameObject;
using engine::math::AngleAxis;
using engine::math::Euler;
using testing_support::SameRotation;

// A wheel under a cart riding a long straight piece; the test sets the cart's speed
// along the track before every physics step (one per frame).
class WheelSpinTest : public CartRig {
protected:
    // Tilted on its hub, so that turning about its own axes would show.
    static constexpr glm::vec3 kTilt{0, 0, 30};

    GameObject& AddWheel(engine::Transform* parent) {
        GameObject& wheel = GameObject::Create("Wheel", parent);
        wheel.transform().setLocalPosition({0.5f, -0.5f, 0.5f});
        wheel.transform().setLocalRotation(Euler(kTilt));
        wheel.AddComponent<WheelSpin>();
        return wheel;
    }

    void Ride(float speed, int steps) {
        for (int i = 0; i < steps; ++i) {
            cartBody().setVelocity({0, 0, speed});
            Step();
        }
    }
};

struct SpinCase {
    const char* name;
    float speed;  // along the cart's forward axis
    float degreesPerSecond;
};

class WheelSpinRate : public WheelSpinTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(WheelSpinRate, TheWheelRollsWithTheCartAboutTheCartsRightAxis) {
    GameObject& wheel = AddWheel(&cartObject().transform());
    Ride(GetParam().speed, 1);
    const glm::quat before = wheel.transform().rotation();

    Ride(GetParam().speed, 5);  // 0.1 s

    const glm::vec3 right = cartObject().transform().right();
    EXPECT_TRUE(SameRotation(wheel.transform().rotation(),
                             AngleAxis(GetParam().degreesPerSecond * 0.1f, right) * before, 0.05f));
}

// A wheel of radius 0.25 is 1.5708 round: 3.1415927 a second is two turns.
INSTANTIATE_TEST_SUITE_P(Speeds, WheelSpinRate,
                         ::testing::Values(SpinCase{"Forwards", 3.1415927f, 720}, SpinCase{"Backwards", -3.1415927f, -720},
                                           SpinCase{"Standing", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelSpinTest, OffTheTrackTheWheelStandsStill) {
    GameObject& wheel = AddWheel(&cartObject().transform());
    Ride(3, 1);
    cart().RemoveFromTrack();
    Ride(3, 1);
    const glm::quat before = wheel.transform().localRotation();
    Ride(3, 5);
    EXPECT_TRUE(SameRotation(wheel.transform().localRotation(), before));
}

TEST_F(WheelSpinTest, AWheelWithoutACartAboveItWarnsAndNeverTurns) {
    GameObject& wheel = AddWheel(nullptr);
    Ride(3, 5);
    ASSERT_EQ(engine::Log::entries().size(), 1u);
    EXPECT_EQ(engine::Log::entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(engine::Log::entries()[0].message, "No parent TrackCart, cannot spin wheels");
    EXPECT_EQ(engine::Log::entries()[0].context, "Wheel");
    EXPECT_TRUE(SameRotation(wheel.transform().rotation(), Euler(kTilt)));
}

}  // namespace
}  // namespace Velocor::Track
