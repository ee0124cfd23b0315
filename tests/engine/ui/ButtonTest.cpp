/*
 * Checks a button's click event on its own, without a pointer: listeners are registered under an
 * operation name, Press() runs them, and the static finders look buttons up by that same name.
 * Each button made here writes its label into one shared list, so the list's contents and order
 * show which listeners ran. The last cases cover listeners that alter the event in mid-press and
 * names that do not fit the expected pattern.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Button;
using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ButtonTest : public ui_test::UiTest {
protected:
    // The label and the operation are separate: the label lands in pressed, while the operation is
    // what Calls and the finders match. The listener captures name by value because the parameter
    // is gone by the time a press runs it.
    Button& MakeButton(const std::string& name, const std::string& operation, engine::Transform* parent = nullptr) {
        Button& button = Element(name, {640, 360}, {100, 100}, parent).gameObject().AddComponent<Button>();
        button.onClick.AddListener(operation, [this, name] { pressed.push_back(name); });
        return button;
    }

    std::vector<std::string> pressed;
};

TEST_F(ButtonTest, APressRunsTheListenersInTheOrderTheyWereAdded) {
    Button& button = MakeButton("level3", "LevelSelection.LevelsClick(3)");
    button.onClick.AddListener("SoundController.ButtonSoundPlay()", [this] { pressed.push_back("sound"); });
    EXPECT_TRUE(button.Press());
    EXPECT_THAT(pressed, ElementsAre("level3", "sound"));
    EXPECT_THAT(button.onClick.operations(),
                ElementsAre("LevelSelection.LevelsClick(3)", "SoundController.ButtonSoundPlay()"));
    EXPECT_TRUE(button.Calls("SoundController.ButtonSoundPlay()"));
    EXPECT_FALSE(button.Calls("LevelSelection.LevelsClick(4)"));
}

TEST_F(ButtonTest, OnlyAnActiveEnabledInteractableButtonCanBePressed) {
    GameObject& panel = GameObject::Create("levelPanel", &canvas.transform());
    Button& inactive = MakeButton("inactive", "LevelSelection.LevelsClick(1)", &panel.transform());
    Button& disabled = MakeButton("disabled", "LevelSelection.LevelsClick(1)");
    Button& locked = MakeButton("locked", "LevelSelection.LevelsClick(1)");
    // Only the parent is switched off, so the first button fails through its ancestor while its
    // own object is left alone.
    panel.SetActive(false);
    disabled.setEnabled(false);
    locked.setInteractable(false);

    for (Button* button : {&inactive, &disabled, &locked}) {
        EXPECT_FALSE(button->IsPressable()) << button->name();
        EXPECT_FALSE(button->Press()) << button->name();
    }
    EXPECT_THAT(pressed, IsEmpty());
    EXPECT_EQ(Button::FindPressable("LevelSelection.LevelsClick(1)"), nullptr);
    // FindAll still returns buttons that cannot be pressed; FindPressable skips them, and so gives
    // null until one is unlocked.
    EXPECT_THAT(Button::FindAll("LevelSelection.LevelsClick(1)"), ElementsAre(&inactive, &disabled, &locked));

    locked.setInteractable(true);
    EXPECT_EQ(Button::FindPressable("LevelSelection.LevelsClick(1)"), &locked);
}

TEST_F(ButtonTest, AListenerMayChangeTheListenersOrHideItsOwnButtonWhileThePressRuns) {
    Button& button = MakeButton("close", "GenericPopUpp.Close()");
    // The listener added after this one must still run although the list is emptied under it, and
    // the press still counts as successful. The next press fails because the button's object is
    // now inactive.
    button.onClick.AddListener("GenericPopUpp.Hide()", [&] {
        button.onClick.RemoveAllListeners();
        button.gameObject().SetActive(false);
    });
    button.onClick.AddListener("GenericPopUpp.After()", [this] { pressed.push_back("after"); });
    EXPECT_TRUE(button.Press());
    EXPECT_THAT(pressed, ElementsAre("close", "after"));
    EXPECT_FALSE(button.Press());
}

// A good name has at least two non-empty parts joined by dots, no spaces, and ends in parentheses.
// A bad name costs only a warning: the listener is still registered, and Calls finds it by its
// exact text.
TEST_F(ButtonTest, ListenerNamesOfAnotherShapeAreKeptWithAWarning) {
    const struct {
        const char* name;
        bool wellFormed;
    } cases[] = {
        {"UIController.PressedMissionMode(2)", true}, {"Lumora.MoreGamesPanel.Open()", true},
        {"BaseUI.Resume()", true},                    {"Resume()", false},
        {"BaseUI.Resume", false},                     {"Base UI.Resume()", false},
        {".Resume()", false},                         {"BaseUI..Resume()", false},
    };
    for (const auto& c : cases) {
        Log::Clear();
        Button& button = MakeButton(c.name, c.name);
        const std::string warning =
            "Button listener '" + std::string(c.name) + "' is not named Class.Operation(args); presses by name will miss it";
        EXPECT_EQ(Log::Contains(warning, LogLevel::Warning), !c.wellFormed) << c.name;
        EXPECT_TRUE(button.Calls(c.name));
    }
}

}  // namespace
