/*
 * Checks the phases a finger goes through from frame to frame and how its events are merged or
 * spread out. Each test feeds touch events between frames, runs a frame and reads the touches that
 * frame shows. A finger is known by the id the driver gives it, while GetTouch takes a position in
 * the current list, and that position can change when another finger leaves.
 */
#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

namespace {

class TouchTest : public testsupport::EngineFixture {
protected:
    // The fingers are kept in static state, so each test starts and ends with a cleared Input.
    TouchTest() { Input::Reset(); }
    ~TouchTest() override { Input::Reset(); }

    void frame() { engine.RunFrame(1.0f / 60.0f); }

    // The one touch of this frame.
    Touch only() {
        // EXPECT does not stop the test, so GetTouch(0) runs even when the count is wrong. With no
        // finger down it then returns a cancelled touch.
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::GetTouch(0);
    }
};

TEST_F(TouchTest, AFingerBeginsStaysMovesAndEndsFrameByFrame) {
    frame();
    Input::TouchDown(7, {100.0f, 200.0f});
    EXPECT_EQ(Input::touchCount(), 0);  // not before the next frame

    frame();
    Touch touch = only();
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, glm::vec2(100.0f, 200.0f));

    frame();
    EXPECT_EQ(only().phase, TouchPhase::Stationary);

    Input::TouchMove(7, {110.0f, 195.0f});
    // Two moves in one gap are merged: the frame shows the last position and the whole way from
    // (100, 200) to (130, 190), a delta of (30, -10).
    Input::TouchMove(7, {130.0f, 190.0f});
    frame();
    touch = only();
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, glm::vec2(130.0f, 190.0f));
    EXPECT_EQ(touch.deltaPosition, glm::vec2(30.0f, -10.0f));

    // Lifts the finger where it already was, so the delta of the last frame is zero.
    Input::TouchUp(7, {130.0f, 190.0f});
    frame();
    touch = only();
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    EXPECT_EQ(touch.deltaPosition, glm::vec2(0.0f));

    // An ended touch is shown for one frame and is gone in the next.
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, ATapShorterThanAFrameStillBeginsBeforeItEnds) {
    frame();
    Input::TouchDown(1, {5.0f, 5.0f});
    // Down and up arrive in the same gap but are spread over two frames, so that code waiting for
    // Began does not miss the tap. The lift-off position (9, 5) is checked in the second.
    Input::TouchUp(1, {9.0f, 5.0f});
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Began);
    frame();
    Touch touch = only();
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    EXPECT_EQ(touch.position, glm::vec2(9.0f, 5.0f));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, FingersKeepTheOrderTheyWentDownInAndEndAlone) {
    frame();
    Input::TouchDown(4, {1.0f, 1.0f});
    Input::TouchDown(2, {2.0f, 2.0f});
    frame();
    // ASSERT stops the test here, since the lines below need both touches to exist.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    Input::TouchCancel(4);
    frame();
    // The cancelled finger keeps its place for the frame that reports it. Finger 2 moves up to
    // index 0 in the frame after.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    frame();
    EXPECT_EQ(only().fingerId, 2);
}

TEST_F(TouchTest, EventsOfAFingerThatNeverWentDownAreIgnored) {
    frame();
    Input::TouchMove(3, {1.0f, 1.0f});
    Input::TouchUp(3, {1.0f, 1.0f});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, AnIndexOffTheScreenIsRefusedAsACancelledTouch) {
    frame();
    // No finger is down, so even index 0 is out of range. The log is cleared in each round to make
    // every index produce its own warning.
    for (int index : {-1, 0, 1}) {
        engine::Log::Clear();
        EXPECT_EQ(Input::GetTouch(index).phase, TouchPhase::Canceled) << index;
        EXPECT_TRUE(engine::Log::Contains("Input: GetTouch was asked for a touch index that is not on the screen",
                                            engine::LogLevel::Warning)) << index;
    }
}

TEST_F(TouchTest, ResetForgetsEveryFinger) {
    frame();
    Input::TouchDown(1, {1.0f, 1.0f});
    frame();
    // The finger is already on the screen and was never lifted. Reset removes it without a last
    // Ended or Canceled frame.
    Input::Reset();
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
