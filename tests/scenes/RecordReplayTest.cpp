// Windowed play written down as it goes (--record) and the recording played back headless:
// the replay reaches the state the window's run ended in.

#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/InputRecorder.h"
#include "engine/app/TopCanvas.h"
#include "engine/app/WindowDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "scenes/GamePlayScene.h"
#include "tests/engine/app/WindowFixture.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kSpeedSlider = "/GamePlay_Panel/Canvas/BtnsPanel/speedSlider";
// Past the ride's countdown, with time for the cart to get going.
constexpr double kPlaySeconds = 4.0;
constexpr Uint32 kPassMilliseconds = 15;

class RecordReplayTest : public scenetest::ScenarioPlay {
protected:
    // The SDL window coordinates of a point of the top canvas.
    static glm::ivec2 WindowPointOf(glm::vec2 canvasPoint) {
        const glm::vec2 screen = engine::TopCanvasToScreen(canvasPoint);
        return {static_cast<int>(screen.x), static_cast<int>(engine::Screen::size().y - screen.y)};
    }

    static void PushKey(SDL_EventType type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    static void PushMouse(SDL_EventType type, glm::ivec2 at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = at.x;
            event.motion.y = at.y;
            event.motion.xrel = 7;
            event.motion.yrel = -3;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        SDL_PushEvent(&event);
    }

    // The player's input, each act at its time into the game: a look around with the
    // mouse, the Right arrow held a while once the ride goes, the speed slider dragged.
    static constexpr double kActAt[] = {0.5, 3.2, 3.5, 3.6, 3.7, 3.8};

    static void Act(int act) {
        engine::GameObject* slider = engine::GameObject::Find(kSpeedSlider);
        const engine::Rect rect = slider ? engine::RectTransform::CanvasRectOf(*slider) : engine::Rect{};
        const glm::vec2 from = rect.center();
        const glm::vec2 to = from + glm::vec2(rect.size().x * 0.3f, 0.0f);
        switch (act) {
            case 0: PushMouse(SDL_MOUSEMOTION, WindowPointOf({100.0f, 100.0f})); break;
            case 1: PushKey(SDL_KEYDOWN, SDLK_RIGHT); break;
            case 2: PushKey(SDL_KEYUP, SDLK_RIGHT); break;
            case 3:
                PushMouse(SDL_MOUSEMOTION, WindowPointOf(from));
                PushMouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(from));
                break;
            case 4: PushMouse(SDL_MOUSEMOTION, WindowPointOf((from + to) * 0.5f)); break;
            default:
                PushMouse(SDL_MOUSEMOTION, WindowPointOf(to));
                PushMouse(SDL_MOUSEBUTTONUP, WindowPointOf(to));
                break;
        }
    }

    // Plays in a window for kPlaySeconds, written down; the state it ended in.
    Json PlayInWindow(std::ostream& recording) {
        engine::Prefs::Use(windowStore);
        std::unique_ptr<engine::GameWindow> window;
        std::string whyNot;
        for (const char* driver : app_test::kVideoDrivers) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if ((window = engine::GameWindow::Open("Velocor test", whyNot))) break;
        }
        if (!window) {
            ADD_FAILURE() << "no window: " << whyNot;
            return {};
        }
        engine::InputRecorder recorder(recording);
        recorder.WriteLaunch(kGamePlayScene);
        GameSession windowed(scenetest::GameLevels());
        if (!windowed.Launch(kGamePlayScene)) {
            ADD_FAILURE() << "no scene " << kGamePlayScene;
            return {};
        }
        Json end;
        {
            engine::WindowDriver driver(windowed.engine(), *window);
            driver.setRecorder(&recorder);
            // Frames of a real length, as a display's refresh paces them.
            int nextAct = 0;
            while (engine::Time::time() < kPlaySeconds && driver.Step()) {
                while (nextAct < static_cast<int>(std::size(kActAt)) && engine::Time::time() >= kActAt[nextAct])
                    Act(nextAct++);
                SDL_Delay(kPassMilliseconds);
            }
            std::ostringstream ignored;
            engine::ScenarioRunner runner(ignored);
            AddGameCommands(runner, windowed);
            end = runner.DumpRunningGame("end");
        }
        windowed.Stop();
        engine::Prefs::Use(store);
        return end;
    }

    engine::SettingsStore windowStore;
};

TEST_F(RecordReplayTest, ARecordedWindowedRideReplaysHeadlessToTheSameEnd) {
    windowStore.SetInt("VideoPlayCounter", 1);
    windowStore.SetInt("VehicleControls", 1);
    windowStore.SetString("Rider name", "A \"quoted\" name");
    std::ostringstream recording;
    const Json windowed = PlayInWindow(recording);
    ASSERT_FALSE(windowed.empty());

    const scenetest::ScenarioResult replay = Play(recording.str() + "dump end\n");
    ASSERT_EQ(replay.status, 0) << replay.errors << "\n" << recording.str();
    const Json& replayed = replay.At("end");

    scenetest::ExpectSameEnd(replayed, windowed);
    // The keys and the drag reached the game, and the ride went on from them.
    EXPECT_GT(scenetest::UiAt(windowed, kSpeedSlider).value("value", 0.0), 0.0);
    EXPECT_GT(windowed["cart"]["speed"].get<double>(), 0.0);
    Json prefs = windowed["prefs"];
    prefs.erase("Rider name");  // no scenario word can hold a double quote
    EXPECT_EQ(replayed["prefs"], prefs);
}

}  // namespace
