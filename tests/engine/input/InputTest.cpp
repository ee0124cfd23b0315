/*
 * Checks in which frame a press, a release or an axis value can be read. The tests play the
 * driver: they feed events into the static Input between frames, run a frame, and then ask Input
 * directly or read what a probe component noted in its Update and FixedUpdate. Button events fed
 * between two frames take effect when the next one runs.
 */
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Input;
using testing::ElementsAre;

namespace {

// Notes, per call, what "Fire1" reads: 'D' down, 'U' up, 'H' held, '-' none of them.
class FireProbe : public engine::Component {
public:
    std::vector<char> fixedSteps;
    std::vector<char> frames;

protected:
    void FixedUpdate() override { fixedSteps.push_back(read()); }
    void Update() override { frames.push_back(read()); }

private:
    // Down is asked before up, so a frame that holds both, as after a quick tap, would be noted as
    // 'D'. 'H' is left for frames in which the button is held without having just gone down.
    static char read() {
        if (Input::GetButtonDown("Fire1")) return 'D';
        if (Input::GetButtonUp("Fire1")) return 'U';
        return Input::GetButton("Fire1") ? 'H' : '-';
    }
};

class InputTest : public testsupport::EngineFixture {
protected:
    // Input is static and outlives a single test, so it is cleared on the way in and on the way
    // out to keep held buttons from leaking into other tests.
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }

    void frame() { engine.RunFrame(0.02f); }  // one physics step per frame

    FireProbe& probe = GameObject::Create("rider").AddComponent<FireProbe>();
};

TEST_F(InputTest, DownAndUpLastExactlyTheFrameThatFollowsThem) {
    Input::PressButton("Fire1");
    frame();
    frame();
    Input::PressButton("Fire1");  // already held: no second press
    frame();
    Input::ReleaseButton("Fire1");
    frame();
    frame();
    // One letter per frame: pressed, held, held in spite of the repeated press, released, idle.
    // The physics notes match because each frame runs one step.
    EXPECT_THAT(probe.frames, ElementsAre('D', 'H', 'H', 'U', '-'));
    EXPECT_THAT(probe.fixedSteps, ElementsAre('D', 'H', 'H', 'U', '-'));
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsAsDownAndUpInTheNextFrame) {
    Input::PressButton("Fire1");
    Input::ReleaseButton("Fire1");
    frame();
    // Both edges show in the same frame, yet the button does not read as held, since it is already
    // up again.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    frame();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, APressDuringAFrameIsSeenByTheFrameAfter) {
    frame();
    Input::PressButton("Fire1");  // as if from a handler inside frame 1
    // The press is stored but not yet visible: the state that can be read changes with the next
    // frame.
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST_F(InputTest, AxesReadWhatTheDriverLastSetAndZeroWhenNeverSet) {
    Input::SetAxis("Mouse X", 0.5f);
    Input::SetAxis("Vertical", -1.0f);
    Input::SetAxis("Mouse X", 2.0f);
    // The later value replaces the earlier one. It is neither added to it nor cut to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    Input::Reset();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, KeysAndThePointersButtonsKeepTheSameFramesApartFromNamedButtons) {
    Input::PressKey("Escape");
    Input::PressMouseButton(0);
    Input::setMousePosition({320.0f, 90.0f});
    // A single frame makes the key and the mouse button presses visible together.
    frame();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetButton("Escape"));  // a key is not a named button
    EXPECT_FALSE(Input::GetKey("A"));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Input::ReleaseKey("Escape");
    Input::ReleaseMouseButton(0);
    frame();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The pointer stays where it was last set, although no new position came in for the second
    // frame.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320.0f, 90.0f));

    Input::PressKey("N");
    // The press of N is still waiting for its frame here, so Reset has to drop pending events as
    // well as the visible state.
    Input::Reset();
    frame();
    EXPECT_FALSE(Input::GetKeyDown("N"));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0.0f));
}

}  // namespace
