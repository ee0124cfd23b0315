/*
 * Follows a pointer from a screen position to the element that answers it. A lookup picks the
 * top-most candidate by canvas order and hierarchy; a press then binds to that element, which
 * receives the later drags and the release wherever they happen. A press that meets no UI goes on
 * to a world picker, whose object is told through its mouse-down handler. Buttons made here note
 * their events in one shared list, so both the order of events and the absence of a click can be
 * checked.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::Pointer;
using engine::Screen;
using engine::Slider;
using engine::Text;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A world object the player can tap (a track switch).
struct Switch : engine::Component, engine::MouseDownHandler {
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

class PointerTest : public ui_test::UiTest {
protected:
    // A button with a backdrop image, noting "name:click" / "name:down" / "name:up".
    Button& MakeButton(const std::string& name, glm::vec2 center, glm::vec2 size = {100, 100},
                       engine::Transform* parent = nullptr) {
        GameObject& object = Element(name, center, size, parent).gameObject();
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.onClick.AddListener("Menu.Click(" + name + ")", [this, name] { heard.push_back(name + ":click"); });
        button.onPointerDown.AddListener("Menu.Down(" + name + ")", [this, name] { heard.push_back(name + ":down"); });
        button.onPointerUp.AddListener("Menu.Up(" + name + ")", [this, name] { heard.push_back(name + ":up"); });
        return button;
    }

    std::vector<std::string> heard;
};

TEST_F(PointerTest, ATapReachesTheTopMostElementUnderIt) {
    // The panel covers 300 to 700 across and 100 to 500 up. The child's position counts from the
    // panel's lower-left corner, hence (300 + 50, 100 + 50). The lookup at x = 300 falls exactly
    // on the panel's left edge, which counts as inside.
    Button& panelButton = MakeButton("panel", {500, 300}, {400, 400});
    Button& child = MakeButton("child", {50, 50}, {60, 60}, &panelButton.transform());  // at (350, 150) on the canvas
    Button& later = MakeButton("later", {640, 300}, {100, 100});                          // overlaps the panel's right side

    EXPECT_EQ(Pointer::ElementAt({350, 150}), &child);        // a child over its parent
    EXPECT_EQ(Pointer::ElementAt({300, 300}), &panelButton);  // the parent around it
    EXPECT_EQ(Pointer::ElementAt({650, 300}), &later);        // a later sibling over an earlier one
    EXPECT_EQ(Pointer::ElementAt({1000, 600}), nullptr);

    Pointer::Tap({350, 150});
    // The parent also lies under this point but hears nothing: events go to the element found and
    // do not travel up the hierarchy.
    EXPECT_THAT(heard, ElementsAre("child:down", "child:up", "child:click"));
}

TEST_F(PointerTest, CanvasesStackBySortOrderThenByHierarchy) {
    Button& below = MakeButton("below", {640, 360});
    Canvas& second = GameObject::Create("PopupCanvas").AddComponent<Canvas>();
    Button& above = MakeButton("above", {640, 360}, {100, 100}, &second.transform());
    EXPECT_EQ(Pointer::ElementAt({640, 360}), &above);  // same order: the later canvas
    canvas.setSortOrder(1);
    EXPECT_EQ(Pointer::ElementAt({640, 360}), &below);
    // The second canvas has to be disabled before the sort orders are made equal again: as the
    // later of the two it would win the tie, so finding the lower button shows that a disabled
    // canvas takes no part.
    second.setEnabled(false);
    canvas.setSortOrder(0);
    EXPECT_EQ(Pointer::ElementAt({640, 360}), &below);
}

TEST_F(PointerTest, WhatCannotBePressedLetsThePointerThroughButABackdropSwallowsIt) {
    Button& under = MakeButton("under", {640, 360});
    Button& disabled = MakeButton("locked", {640, 360});
    disabled.setInteractable(false);
    EXPECT_EQ(Pointer::ElementAt({640, 360}), &under);  // through a non-interactable button

    Button& hidden = MakeButton("hidden", {640, 360});
    hidden.gameObject().SetActive(false);
    GameObject& label = Element("label", {640, 360}, {100, 100}).gameObject();
    label.AddComponent<Text>().setText("PLAY");  // a label is not a raycast target
    EXPECT_EQ(Pointer::ElementAt({640, 360}), &under);

    // The panel is created last and covers the whole canvas, so it lies on top. It has nothing to
    // press, yet it stops the search, which is why the lookup gives null instead of the button
    // beneath.
    Element("pausePanel", {640, 360}, {1280, 720}).gameObject().AddComponent<Image>();
    EXPECT_EQ(Pointer::ElementAt({640, 360}), nullptr);
    Pointer::Tap({640, 360});
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(PointerTest, AClickNeedsTheReleaseOverTheElementThatTookThePress) {
    Button& button = MakeButton("go", {640, 360});
    Pointer::Down({640, 360});
    EXPECT_EQ(Pointer::pressed(), &button);
    EXPECT_TRUE(button.isPressed());
    // Leaving the button does not end the press. The button still gets its up event on release, so
    // a listener that began something on down can end it; only the click is lost.
    Pointer::Drag({900, 360});
    Pointer::Up({900, 360});  // released off the button: no click
    EXPECT_THAT(heard, ElementsAre("go:down", "go:up"));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(Pointer::pressed(), nullptr);
}

TEST_F(PointerTest, AHeldButtonIsReleasedWhenItStopsBeingPressable) {
    Button& brake = MakeButton("brake", {200, 200});
    Button& gas = MakeButton("gas", {400, 200});
    Pointer::Down({200, 200});
    brake.setInteractable(false);
    Pointer::Up({200, 200});
    // This listener is added after the one that notes "gas:down", so the note is made before the
    // button hides itself. In both halves a button that took the press still hears exactly one up,
    // and no click.
    gas.onPointerDown.AddListener("Menu.Hide(gas)", [&] { gas.gameObject().SetActive(false); });
    Pointer::Down({400, 200});
    Pointer::Up({400, 200});
    EXPECT_THAT(heard, ElementsAre("brake:down", "brake:up", "gas:down", "gas:up"));
}

TEST_F(PointerTest, APressPastTheUiReachesTheWorldObjectUnderIt) {
    GameObject& world = GameObject::Create("TouchSwitch");
    Switch& handler = world.AddComponent<Switch>();
    std::vector<glm::vec2> picked;
    Pointer::setWorldPicker([&](glm::vec2 screenPoint) {
        picked.push_back(screenPoint);
        return &world;
    });
    MakeButton("pause", {50, 50});
    // The button's centre at (50, 50) units is now at pixel (100, 100), so the first tap hits it
    // only if pixels are converted to canvas units.
    Screen::setSize({2560, 1440});  // pixels are twice the canvas units now

    Pointer::Tap({100, 100});  // the pause button
    Pointer::Tap({1000, 1000});
    EXPECT_EQ(handler.presses, 1);
    // The picker is given raw screen pixels, not canvas units, and is not asked at all for the tap
    // that the pause button took.
    EXPECT_THAT(picked, ElementsAre(glm::vec2(1000, 1000)));
    handler.setEnabled(false);
    Pointer::Tap({1000, 1000});
    EXPECT_EQ(handler.presses, 1);
    EXPECT_THAT(heard, ElementsAre("pause:down", "pause:up", "pause:click"));
}

TEST_F(PointerTest, ASliderFollowsThePointerAlongItsRectangle) {
    GameObject& object = Element("speedSlider", {640, 100}, {400, 40}).gameObject();  // x from 440 to 840
    Slider& slider = object.AddComponent<Slider>();
    slider.setMaxValue(20.0f);
    object.AddComponent<Image>();
    // The value is the pointer's share of the width times the range: (540 - 440) / 400 * 20 = 5.
    // While dragging, height is ignored, so (640, 500) still gives 200 / 400 * 20 = 10.
    Pointer::Down({540, 100});
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    Pointer::Drag({2000, 100});  // dragged past the end
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
    Pointer::Drag({640, 500});  // off the slider, still dragging it
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    Pointer::Up({640, 500});
    Pointer::Drag({440, 100});  // a drag with nothing pressed moves nothing
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);

    slider.setDirection(Slider::Direction::BottomToTop);
    // The rectangle runs from 80 to 120 up, so a height of 90 is a quarter of the way: 10 / 40 *
    // 20 = 5.
    Pointer::Down({640, 90});
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
}

}  // namespace
