/*
 * Drives a small canvas through the headless driver, as a player without a window would: by
 * letting frames pass, pressing buttons, dragging sliders and tapping keys. Buttons can be named
 * by the operation they call or by their path in the scene, and a command that cannot be carried
 * out returns an outcome that is false and carries a reason. Button clicks made through the
 * fixture's helper collect in its shared list, which shows both what was pressed and that refused
 * presses did nothing.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/app/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "tests/engine/app/DriverFixture.h"

using engine::Button;
using engine::DriverOutcome;
using engine::GameObject;
using engine::HeadlessDriver;
using engine::Input;
using engine::Slider;
using engine::Time;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using HeadlessDriverTest = app_test::DriverTest;

// Asks the loop to stop from inside the game, in the frame it is told.
struct QuitAt : engine::Component {
    // Compared for equality with the global frame count, so the request is made in one frame only.
    std::uint64_t frame = 0;
    void Update() override {
        if (Time::frameCount() == frame) engine::FrameLoop::RequestStop();
    }
};

// Notes, per frame, what the key "N" reads: 'D' down, 'U' up, 'H' held, '-' none.
struct KeyProbe : engine::Component {
    std::vector<char> seen;
    void Update() override {
        // Down and up are asked before held, so a frame in which the key goes down is noted 'D'
        // even if the key also reads as held.
        seen.push_back(Input::GetKeyDown("N") ? 'D' : Input::GetKeyUp("N") ? 'U' : Input::GetKey("N") ? 'H' : '-');
    }
};

TEST_F(HeadlessDriverTest, TimeIsLetPassInWholeFramesWithPhysicsAtItsOwnStep) {
    const struct {
        float seconds;
        std::uint64_t frames;
    } cases[] = {{1.0f, 60}, {1.01f, 61}, {0.5f, 30}, {0.0f, 0}, {1.0f / 60.0f, 1}};
    // The cases share one driver, so each counts from its own start. 1.01 s is 60.6 frames and
    // takes 61: a part of a frame costs a whole one.
    for (const auto& c : cases) {
        const std::uint64_t before = driver.framesRun();
        EXPECT_TRUE(driver.RunSeconds(c.seconds)) << c.seconds;
        EXPECT_EQ(driver.framesRun() - before, c.frames) << c.seconds;
    }
    // 60 + 61 + 30 + 0 + 1 frames.
    EXPECT_EQ(Time::frameCount(), 152u);
    // 2.5333 / 0.02 is 126.67, and only whole steps are run.
    EXPECT_EQ(Time::physicsStepCount(), 126u);  // 2.5333 s at 0.02 s a step
    for (const float bad : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(driver.RunSeconds(bad)) << bad;
    // The refused lengths ran no frame at all.
    EXPECT_EQ(driver.framesRun(), 152u);
}

// What a window showing the frames sees: one call after every frame, however the frames
// are asked for, with a key pressed for one frame already let go.
TEST_F(HeadlessDriverTest, TheAfterFrameHookRunsOnceAfterEveryFrame) {
    std::vector<std::uint64_t> shown;
    driver.setAfterFrame([&] {
        shown.push_back(Time::frameCount());
        EXPECT_FALSE(Input::GetKey("N")) << "the key of the frame shown is already up";
    });
    driver.KeyDown("N");
    driver.RunFrame();
    driver.RunFrames(2);
    EXPECT_TRUE(driver.RunSeconds(0.05f));
    // One frame from RunFrame, two from RunFrames and three from RunSeconds, as 0.05 s is three
    // frames of 1/60 s.
    EXPECT_THAT(shown, ElementsAre(1u, 2u, 3u, 4u, 5u, 6u));
}

// A plain TEST with its own engine, because the fixture already holds a driver with the default
// frame length.
TEST(HeadlessDriverFrames, TheFrameLengthIsTheDriversChoiceAndBadOnesFallBack) {
    engine::Engine engine;
    {
        // The block destroys this driver before the next one is made for the same engine.
        const HeadlessDriver fallback(engine, std::nanf(""));
        EXPECT_FLOAT_EQ(fallback.frameSeconds(), HeadlessDriver::kDefaultFrameSeconds);
    }
    HeadlessDriver slow(engine, 1.0f / 30.0f);
    EXPECT_TRUE(slow.RunSeconds(1.0f));
    EXPECT_EQ(slow.framesRun(), 30u);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
}

TEST_F(HeadlessDriverTest, ScenesRunUntilTheGameAsksToStopOrTheFramesRunOut) {
    // The request comes during frame 5, and that frame still counts as run.
    GameObject::Create("quit").AddComponent<QuitAt>().frame = 5;
    EXPECT_TRUE(driver.RunUntilStopped(100));
    EXPECT_EQ(driver.framesRun(), 5u);
    // The frame count goes on from 6 to 15, so the component does not ask again and all ten frames
    // are used.
    EXPECT_FALSE(driver.RunUntilStopped(10));  // the request was used up
    EXPECT_EQ(driver.framesRun(), 15u);
}

TEST_F(HeadlessDriverTest, APressFindsTheFirstPressableButtonCallingTheOperation) {
    GameObject& hiddenPanel = GameObject::Create("pausePanel", &canvas.transform());
    // Made first, so it is the first button found for the operation; the press has to pass over it
    // because its panel is inactive.
    MakeButton("hiddenResume", "BaseUI.Resume()", {640, 360}, &hiddenPanel.transform());
    MakeButton("Resume", "BaseUI.Resume()");
    hiddenPanel.SetActive(false);
    EXPECT_TRUE(driver.Press("BaseUI.Resume()"));
    // A name that starts with a slash is taken as a path instead of an operation.
    EXPECT_TRUE(driver.Press("/Canvas/Resume"));
    EXPECT_THAT(clicks, ElementsAre("Resume", "Resume"));
}

TEST_F(HeadlessDriverTest, APressThatCannotBeMadeSaysWhy) {
    GameObject& panel = GameObject::Create("levelClearPanel", &canvas.transform());
    MakeButton("Next", "LevelComplete.Next()", {640, 360}, &panel.transform());
    panel.SetActive(false);
    MakeButton("Home", "LevelComplete.Home()").setInteractable(false);
    MakeButton("Replay", "LevelComplete.Replay()").setEnabled(false);
    GameObject::Create("label", &canvas.transform());

    // The same hidden button gives two reasons: by operation it is found and reported inactive,
    // while by path only active objects are looked up, so nothing is found there.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"LevelComplete.Next()", "button /Canvas/levelClearPanel/Next is inactive"},
        {"LevelComplete.Home()", "button /Canvas/Home is not interactable"},
        {"/Canvas/Home", "button /Canvas/Home is not interactable"},
        {"LevelComplete.Replay()", "button /Canvas/Replay is disabled"},
        {"LevelComplete.Quit()", "no button calls 'LevelComplete.Quit()'"},
        {"/Canvas/levelClearPanel/Next", "no active object at /Canvas/levelClearPanel/Next"},
        {"/Canvas/label", "/Canvas/label is not a button"},
    };
    for (const auto& c : cases) {
        const DriverOutcome outcome = driver.Press(c.name);
        EXPECT_FALSE(outcome) << c.name;
        EXPECT_EQ(outcome.reason, c.reason) << c.name;
    }
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(HeadlessDriverTest, AHeldButtonHearsDownThenUpAndAReleaseNeedsAPress) {
    Button& gas = MakeButton("Forward", "GamePlayControls.ForwardClick()");
    std::vector<std::string> heard;
    gas.onPointerDown.AddListener("GamePlayControls.ForwardDown()", [&] { heard.push_back("down"); });
    gas.onPointerUp.AddListener("GamePlayControls.ForwardUp()", [&] { heard.push_back("up"); });

    // Nothing is held yet, so there is no press to release.
    EXPECT_FALSE(driver.PointerUp("GamePlayControls.ForwardUp()"));
    EXPECT_TRUE(driver.PointerDown("GamePlayControls.ForwardDown()"));
    driver.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The pointer is put at the button's centre, which is MakeButton's default point.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(640, 360));
    EXPECT_THAT(heard, ElementsAre("down"));
    // The release names the button by path although the press used an operation; both lead to the
    // same button, so the pair also makes a click.
    EXPECT_TRUE(driver.PointerUp("/Canvas/Forward"));
    EXPECT_THAT(heard, ElementsAre("down", "up"));
    EXPECT_THAT(clicks, ElementsAre("Forward"));
}

TEST_F(HeadlessDriverTest, ASliderIsDraggedOnlyWithinItsRangeAndWhileItCanBeUsed) {
    GameObject& object = GameObject::Create("speedSlider", &canvas.transform());
    Slider& slider = object.AddComponent<Slider>();
    slider.setMinValue(2.0f);
    slider.setMaxValue(20.0f);
    std::vector<float> raised;
    // Added after the range is set, so the list holds only what the drags raise.
    slider.onValueChanged.Add([&](float v) { raised.push_back(v); });

    EXPECT_TRUE(driver.DragSlider("/Canvas/speedSlider", 20.0f));  // exactly the top of the range
    EXPECT_TRUE(driver.DragSlider("/Canvas/speedSlider", 2.0f));
    for (const float bad : {1.99f, 20.01f, std::nanf("")}) EXPECT_FALSE(driver.DragSlider("/Canvas/speedSlider", bad));
    EXPECT_FALSE(driver.DragSlider("/Canvas/Missing", 5.0f));
    slider.setInteractable(false);
    // 5 lies within the range, so only the interactable flag can refuse it.
    EXPECT_EQ(driver.DragSlider("/Canvas/speedSlider", 5.0f).reason, "slider /Canvas/speedSlider is not interactable");
    // The refused drags raised nothing.
    EXPECT_THAT(raised, ElementsAre(20.0f, 2.0f));
}

TEST_F(HeadlessDriverTest, AKeyGoesDownInTheNextFrameAndUpInTheOneAfter) {
    KeyProbe& probe = GameObject::Create("probe").AddComponent<KeyProbe>();
    // A frame without the key comes first and gives the leading '-'. KeyDown then acts on the next
    // frame, and the key goes up in the frame after that without a release being asked for.
    driver.RunFrame();
    driver.KeyDown("N");
    driver.RunFrames(3);
    EXPECT_THAT(probe.seen, ElementsAre('-', 'D', 'U', '-'));
}

}  // namespace
