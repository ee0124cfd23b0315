#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "tests/menus/MenuFixture.h"

namespace scenetest {

// The splash and menu scenes as the game registers them, an empty gameplay scene to go
// to, and a headless driver to play them with. The clock is set in each test that reads it.
class MenuSceneFixture : public menutest::MenuFixture {
protected:
    MenuSceneFixture() {
        engine::SceneManager::Register("Splash", BuildSplashScene);
        engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
        engine::SceneManager::Register("GamePlay", [](engine::Scene&) {});
        engine::Clock::SetLocal(*engine::DateTime::FromParts(2026, 12, 23, 8, 0, 0, engine::DateTimeKind::Local));
    }
    ~MenuSceneFixture() override { engine::Clock::UseRealTime(); }

    // Loads the menu so that its start-up reads the clock at exactly `when`.
    void LaunchMenuAt(const engine::DateTime& when) {
        engine::Clock::SetLocal(when);
        engine::Clock::Jump(-static_cast<double>(driver.frameSeconds()));
        LaunchMenu();
    }
    // Loads the menu and runs the frame in which its components start.
    void LaunchMenu() {
        engine::SceneManager::LoadScene("MainMenu");
        driver.RunFrames(2);
    }

    void Press(std::string_view operation) {
        const engine::DriverOutcome outcome = driver.Press(operation);
        ASSERT_TRUE(outcome) << operation << ": " << outcome.reason;
        driver.RunFrame();
    }

    // The object at a path from the scene root, active or not; the test fails without it.
    static engine::GameObject& At(std::string_view path) {
        if (engine::GameObject* found = Lookup(path)) return *found;
        throw std::runtime_error("no object at " + std::string(path));
    }
    static engine::GameObject* Lookup(std::string_view path) {
        path.remove_prefix(1);
        const std::string_view rootName = path.substr(0, path.find('/'));
        engine::GameObject* found = nullptr;
        engine::ForEachRootObject([&](engine::GameObject& root) {
            if (found || root.name() != rootName) return;
            if (rootName.size() == path.size()) {
                found = &root;
            } else if (engine::Transform* child = root.transform().Find(path.substr(rootName.size() + 1))) {
                found = &child->gameObject();
            }
        });
        return found;
    }
    static const std::string& TextAt(std::string_view path) { return At(path).GetComponent<engine::Text>()->text(); }
    static bool Shown(std::string_view path) { return At(path).activeInHierarchy(); }
    static bool Pressable(std::string_view operation) { return engine::Button::FindPressable(operation) != nullptr; }

    // A path under the main menu's own object.
    static std::string Menu(std::string_view rest) { return "/Canvas/UIController/" + std::string(rest); }

    engine::HeadlessDriver driver{engine};
};

}  // namespace scenetest
