// The game as a player runs it: its own process, its window on an X display (Xvfb, not
// SDL's offscreen driver), the mouse and the keyboard reaching it through the X server
// (XTest), and what the window shows read back from the server.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameSession.h"
#include "tests/engine/app/WindowFixture.h"
#include "tests/scenes/ChildProcess.h"
#include "tests/scenes/GameProcess.h"
#include "tests/scenes/ScenarioPlay.h"
#include "tests/scenes/VirtualDisplay.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using scenetest::DisplayWindow;
using scenetest::Picture;
using scenetest::PixelRect;

// A 16:9 window, the shape of the headless screen a recording replays on, small enough
// for the software renderer to keep up on a slow machine.
constexpr glm::ivec2 kWindowSize{640, 360};
constexpr glm::ivec2 kScreenSize{1024, 768};
// Generous: the software renderer on a loaded machine can take seconds for a frame.
constexpr auto kWindowLimit = std::chrono::milliseconds(60s);
constexpr auto kSightLimit = std::chrono::milliseconds(60s);
constexpr auto kExitLimit = std::chrono::milliseconds(30s);
// A hand moving the mouse: the pointer's steps along a drag, and the time between them.
constexpr int kDragSteps = 6;
constexpr auto kHandPause = 30ms;
// Eight-bit colours of flat UI, blended the way the renderer blends them.
constexpr float kColorTolerance = 0.05f;

constexpr const char* kCanvas = "/GamePlay_Panel/Canvas";
// Parts of the HUD, under its canvas.
constexpr const char* kSpeedSlider = "BtnsPanel/speedSlider";
constexpr const char* kPauseButton = "BtnsPanel/PauseBtn";
constexpr const char* kTip = "Tip1";
constexpr const char* kTipButton = "Tip1/Close";
constexpr const char* kPausePanel = "pausePanel";
constexpr const char* kPauseTitle = "pausePanel/Title";

// A part of the HUD in a dump.
Json HudEntry(const Json& dump, const char* part) {
    return scenetest::UiAt(dump, std::string(kCanvas) + "/" + part);
}
bool HudShown(const Json& dump, const char* part) { return HudEntry(dump, part).value("active", false); }
double SliderValue(const Json& dump) { return HudEntry(dump, kSpeedSlider).value("value", -1.0); }

// A returning player who has chosen their controls: the ride starts with its countdown.
constexpr const char* kReturningPlayer = "pref int VideoPlayCounter 1\npref int VehicleControls 1\n";

// Where the ride's controls are in the window, and the colours they are drawn in, as the
// gameplay scene lays them out at the window's size.
struct RideLayout {
    engine::Rect slider;  // in window pixels, y down
    float sliderMin = 0.0f;
    float sliderMax = 0.0f;
    engine::Rect pauseButton;
    engine::Rect tipButton;  // the first ride's tip's OK
    engine::Rect pauseTitle;
    glm::vec3 buttonColor{0.0f};
    glm::vec3 titleColor{0.0f};
    glm::vec4 backdrop{0.0f};  // the pause panel's, over everything under it

    // The point of the slider's track that far along it, and the value it stands for.
    glm::ivec2 SliderPoint(float along) const {
        return {static_cast<int>(slider.min.x + along * slider.size().x), static_cast<int>(slider.center().y)};
    }
    float SliderValueAt(glm::ivec2 point) const {
        const float along = (static_cast<float>(point.x) - slider.min.x) / slider.size().x;
        return sliderMin + (sliderMax - sliderMin) * along;
    }
};

glm::vec3 Rgb(glm::vec4 color) { return {color.r, color.g, color.b}; }

glm::vec3 Under(glm::vec4 cover, glm::vec3 below) { return Rgb(cover) * cover.a + below * (1.0f - cover.a); }

// The part of a rectangle between those fractions of its width and height.
PixelRect Part(const engine::Rect& rect, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 min = rect.min + rect.size() * from;
    const glm::vec2 max = rect.min + rect.size() * to;
    return {glm::ivec2(min), glm::ivec2(max)};
}

// The pause button left of its caption.
PixelRect PauseButtonFace(const RideLayout& layout) { return Part(layout.pauseButton, {0.1f, 0.3f}, {0.3f, 0.7f}); }
PixelRect TipButtonFace(const RideLayout& layout) { return Part(layout.tipButton, {0.05f, 0.3f}, {0.2f, 0.7f}); }

// The picture's regions of sky (a band across the top middle) and of the track ahead of
// the cart and the cart on it (the middle below the horizon, where the chasing camera
// keeps them).
PixelRect SkyBand(glm::ivec2 size) { return Part({{0, 0}, glm::vec2(size)}, {0.35f, 0.02f}, {0.65f, 0.12f}); }
PixelRect TrackAhead(glm::ivec2 size) { return Part({{0, 0}, glm::vec2(size)}, {0.45f, 0.55f}, {0.55f, 0.8f}); }

bool Shows(const Picture& picture, const PixelRect& rect, glm::vec3 color) {
    return !picture.empty() && scenetest::Near(picture.MeanOver(rect), color, kColorTolerance);
}

std::string Describe(glm::vec3 color) {
    std::ostringstream text;
    text << "(" << color.r << ", " << color.g << ", " << color.b << ")";
    return text.str();
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RealWindowTest : public scenetest::GameProcess {
protected:
    void SetUp() override {
        if (const std::string missing = scenetest::VirtualDisplay::MissingTools(); !missing.empty())
            GTEST_SKIP() << "No real window test here: " << missing;
        display = std::make_unique<scenetest::VirtualDisplay>(folder.path(), kScreenSize);
        ASSERT_TRUE(display->ready()) << display->whyNot();
        ReadRideLayout();
        if (HasFatalFailure()) return;
        // The player's store as a returning player left it, with the window's size.
        const std::string seed = std::string(kReturningPlayer) + "pref int WindowWidth " +
                                 std::to_string(kWindowSize.x) + "\npref int WindowHeight " +
                                 std::to_string(kWindowSize.y) + "\n";
        ASSERT_EQ(RunGame("--scenario '" + Scenario(seed).string() + "'"), 0) << Output();
    }

    // The gameplay scene built here, headless, read at the window's size.
    void ReadRideLayout() {
        engine::Log::setEcho(false);
        engine::Prefs::Use(layoutStore);
        layoutStore.SetInt("VideoPlayCounter", 1);
        layoutStore.SetInt("VehicleControls", 1);
        GameSession session(scenetest::GameLevels());
        std::string why;
        ASSERT_TRUE(session.Start(kGamePlayScene, why)) << why;
        const engine::GameObject* canvasObject = engine::GameObject::Find(kCanvas);
        ASSERT_NE(canvasObject, nullptr);
        const auto part = [&](const char* path) -> const engine::GameObject* {
            const engine::Transform* found = canvasObject->transform().Find(path);
            EXPECT_NE(found, nullptr) << "no " << path << " on the gameplay canvas";
            return found ? &found->gameObject() : nullptr;
        };
        const engine::GameObject* slider = part(kSpeedSlider);
        const engine::GameObject* pauseButton = part(kPauseButton);
        const engine::GameObject* tipButton = part(kTipButton);
        const engine::GameObject* pausePanel = part(kPausePanel);
        const engine::GameObject* pauseTitle = part(kPauseTitle);
        ASSERT_TRUE(slider && pauseButton && tipButton && pausePanel && pauseTitle);
        const auto* sliderControl = slider->GetComponent<engine::Slider>();
        const auto* buttonFace = pauseButton->GetComponent<engine::Image>();
        const auto* backdrop = pausePanel->GetComponent<engine::Image>();
        const auto* title = pauseTitle->GetComponent<engine::Text>();
        ASSERT_TRUE(sliderControl && buttonFace && backdrop && title);

        engine::Screen::setSize(glm::vec2(kWindowSize));
        const float scale = engine::Canvas::Of(*canvasObject)->scaleFactor();
        const auto windowRect = [&](const engine::GameObject& object) {
            const engine::Rect rect = engine::RectTransform::CanvasRectOf(object);
            const float height = static_cast<float>(kWindowSize.y);
            return engine::Rect{{rect.min.x * scale, height - rect.max.y * scale},
                                {rect.max.x * scale, height - rect.min.y * scale}};
        };
        layout.slider = windowRect(*slider);
        layout.pauseButton = windowRect(*pauseButton);
        layout.tipButton = windowRect(*tipButton);
        layout.pauseTitle = windowRect(*pauseTitle);
        engine::Screen::setSize(engine::Screen::kDefaultSize);
        layout.sliderMin = sliderControl->minValue();
        layout.sliderMax = sliderControl->maxValue();
        layout.buttonColor = Rgb(buttonFace->color());
        layout.titleColor = Rgb(title->color());
        layout.backdrop = backdrop->color();
        session.Stop();
    }

    // Starts the game in a window at the ride, with these options besides; the window
    // once it is shown, with the keyboard.
    std::optional<DisplayWindow> LaunchRide(const std::vector<std::string>& options) {
        std::vector<std::string> arguments{"--data-dir", (folder.path() / "data").string(), "--start", kGamePlayScene,
                                           "--dump-at-exit", EndDumpFile().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        game = std::make_unique<scenetest::ChildProcess>(scenetest::ChildLaunch{
            VELOCOR_GAME, arguments, GameEnvironment(), folder.path() / "game.txt"});
        if (!game->started()) return std::nullopt;
        std::optional<DisplayWindow> window = display->WaitForWindow("Velocor", kWindowLimit);
        if (window) display->Focus(*window);
        return window;
    }

    std::vector<std::string> GameEnvironment() const {
        std::vector<std::string> environment{"DISPLAY=" + display->name(), "SDL_VIDEODRIVER=x11",
                                             "ALSOFT_DRIVERS=null"};
#ifdef VELOCOR_TEST_UNDER_ASAN
        // The libraries behind a real X window (Mesa's GL, D-Bus) are unloaded before
        // LeakSanitizer looks, so what they keep cannot be told from the game's: the game's
        // own leaks are for the window tests in one process (tests/engine/app) to find.
        const char* given = std::getenv("ASAN_OPTIONS");
        environment.push_back("ASAN_OPTIONS=" + (given ? std::string(given) + ":" : std::string()) + "detect_leaks=0");
#endif
        return environment;
    }

    // Grabs the window until `seen` holds for what it shows; that picture, or an empty one
    // after kSightLimit.
    template <typename Condition>
    Picture WaitToSee(const DisplayWindow& window, Condition seen) {
        Picture picture;
        scenetest::PollUntil([&] { return seen(picture = display->Grab(window)); }, kSightLimit);
        return seen(picture) ? picture : Picture{};
    }

    // The ride's controls shown at their places, as the countdown ends.
    Picture WaitForRideControls(const DisplayWindow& window) {
        return WaitToSee(window, [&](const Picture& picture) {
            return Shows(picture, PauseButtonFace(layout), layout.buttonColor);
        });
    }

    // The pause panel's backdrop over the ride's controls.
    Picture WaitForPausePanel(const DisplayWindow& window) {
        return WaitToSee(window, [&](const Picture& picture) {
            return Shows(picture, PauseButtonFace(layout), Under(layout.backdrop, layout.buttonColor));
        });
    }

    void Drag(const DisplayWindow& window, glm::ivec2 from, glm::ivec2 to) {
        display->MovePointer(window, from);
        display->LeftButton(true);
        for (int step = 1; step <= kDragSteps; ++step) {
            std::this_thread::sleep_for(kHandPause);
            display->MovePointer(window, from + (to - from) * step / kDragSteps);
        }
        display->LeftButton(false);
    }

    void Click(const DisplayWindow& window, glm::ivec2 at) {
        display->MovePointer(window, at);
        display->LeftButton(true);
        display->LeftButton(false);
    }

    void TapKey(const std::string& name) {
        display->Key(name, true);
        display->Key(name, false);
    }

    // Closes the window the way the desktop ends a program (SIGTERM, which SDL turns into
    // a quit); the game's exit status.
    std::optional<int> EndGame() {
        game->Signal(SIGTERM);
        return game->WaitForExit(kExitLimit);
    }

    std::filesystem::path EndDumpFile() const { return folder.path() / "end.json"; }
    Json EndDump() const { return Json::parse(ReadText(EndDumpFile()), nullptr, false); }
    std::string GameOutput() const { return ReadText(folder.path() / "game.txt"); }

    engine::SettingsStore layoutStore;
    RideLayout layout;
    std::unique_ptr<scenetest::VirtualDisplay> display;
    std::unique_ptr<scenetest::ChildProcess> game;  // goes before the display
};

TEST_F(RealWindowTest, TheMouseDragsTheSpeedSliderAndPausesAndTheWindowShowsTheHudOverTheTrack) {
    const std::optional<DisplayWindow> window = LaunchRide({});
    ASSERT_TRUE(window) << "no window was shown:\n" << GameOutput();
    EXPECT_EQ(window->size, kWindowSize);
    const Picture riding = WaitForRideControls(*window);
    ASSERT_FALSE(riding.empty()) << "the ride's controls never showed:\n" << GameOutput();

    const glm::ivec2 dragEnd = layout.SliderPoint(0.65f);
    Drag(*window, layout.SliderPoint(0.1f), dragEnd);
    Click(*window, glm::ivec2(PauseButtonFace(layout).min + 2));
    const Picture paused = WaitForPausePanel(*window);
    ASSERT_FALSE(paused.empty()) << "the pause panel never showed:\n" << GameOutput();

    // A real picture, with the panel's title in its own colour over the darkened scene.
    EXPECT_GT(paused.DistinctColors(), 100);
    EXPECT_GE(paused.CountNear(Part(layout.pauseTitle, {0, 0}, {1, 1}), layout.titleColor, 0.1f), 30);
    // The track and the cart below the horizon, not sky.
    const glm::vec3 sky = paused.MeanOver(SkyBand(paused.size));
    const glm::vec3 track = paused.MeanOver(TrackAhead(paused.size));
    EXPECT_FALSE(scenetest::Near(sky, track, 0.08f)) << "sky " << Describe(sky) << ", track " << Describe(track);
    // The slider drawn filled to where it was dragged, and empty beyond.
    const glm::vec3 filled = paused.MeanOver(Part(layout.slider, {0.3f, 0.3f}, {0.35f, 0.7f}));
    const glm::vec3 empty = paused.MeanOver(Part(layout.slider, {0.85f, 0.3f}, {0.9f, 0.7f}));
    EXPECT_FALSE(scenetest::Near(filled, empty, 0.08f)) << Describe(filled) << " and " << Describe(empty);

    ASSERT_EQ(EndGame(), 0) << GameOutput();
    const Json end = EndDump();
    ASSERT_FALSE(end.is_discarded()) << ReadText(EndDumpFile());
    EXPECT_TRUE(end["statics"]["isPause"].get<bool>());
    EXPECT_TRUE(HudShown(end, kPausePanel));
    EXPECT_NEAR(SliderValue(end), layout.SliderValueAt(dragEnd),
                0.01 * (layout.sliderMax - layout.sliderMin));
}

TEST_F(RealWindowTest, ARideRecordedFromRealInputReplaysHeadlessToTheSameEnd) {
    const std::filesystem::path recording = folder.path() / "ride.scenario";
    const std::optional<DisplayWindow> window = LaunchRide({"--record", recording.string()});
    ASSERT_TRUE(window) << "no window was shown:\n" << GameOutput();
    ASSERT_FALSE(WaitToSee(*window, [&](const Picture& picture) {
                     return Shows(picture, PauseButtonFace(layout), layout.buttonColor) &&
                            Shows(picture, TipButtonFace(layout), layout.buttonColor);
                 }).empty())
        << "the ride's controls and its tip never showed:\n" << GameOutput();

    // The Right arrow held through a drag of the slider; Escape closes the tip, then pauses.
    display->Key("Right", true);
    Drag(*window, layout.SliderPoint(0.2f), layout.SliderPoint(0.5f));
    display->Key("Right", false);
    TapKey("Escape");
    ASSERT_FALSE(WaitToSee(*window, [&](const Picture& picture) {
                     return !picture.empty() && !Shows(picture, TipButtonFace(layout), layout.buttonColor);
                 }).empty())
        << "Escape did not close the tip:\n" << GameOutput();
    TapKey("Escape");
    ASSERT_FALSE(WaitForPausePanel(*window).empty()) << "Escape did not pause:\n" << GameOutput();
    ASSERT_EQ(EndGame(), 0) << GameOutput();

    const Json windowed = EndDump();
    ASSERT_FALSE(windowed.is_discarded()) << ReadText(EndDumpFile());
    const std::string replay = ReadText(recording) + "dump end\n";
    ASSERT_EQ(RunGame("--scenario '" + Scenario(replay).string() + "'", "replay-data"), 0) << Output();
    Json replayed;
    std::istringstream lines(Output());
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{")) replayed = Json::parse(line);
    ASSERT_TRUE(replayed.is_object()) << Output();

    // The keys and the drag reached the game.
    EXPECT_TRUE(windowed["statics"]["isPause"].get<bool>());
    EXPECT_FALSE(HudShown(windowed, kTip));
    EXPECT_GT(SliderValue(windowed), layout.sliderMin);
    // And the replay ends where the window did.
    scenetest::ExpectSameEnd(replayed, windowed);
    EXPECT_EQ(HudShown(replayed, kPausePanel), HudShown(windowed, kPausePanel));
    EXPECT_EQ(replayed["prefs"], windowed["prefs"]);
}

}  // namespace
