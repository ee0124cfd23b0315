/*
 * Builds a small canvas holding a hidden panel, a filled bar and a slider, then checks the flat
 * list that DescribeCanvases returns for it. The list runs depth first, with siblings in the order
 * they were created, and the checks after the path comparison rely on those positions. Optional
 * fields are filled only where the object has a component that supplies them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDescription.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Button;
using engine::DescribeCanvases;
using engine::GameObject;
using engine::Image;
using engine::Slider;
using engine::Sprite;
using engine::Text;
using engine::UiObjectDescription;
using testing::ElementsAre;
using testing::Optional;

namespace {

using UiDescriptionTest = ui_test::UiTest;

std::vector<std::string> Paths(const std::vector<UiObjectDescription>& described) {
    std::vector<std::string> paths;
    for (const UiObjectDescription& d : described) paths.push_back(d.path);
    return paths;
}

TEST_F(UiDescriptionTest, EveryObjectUnderACanvasIsDescribedInHierarchyOrderWithWhatItShows) {
    GameObject::Create("Track");  // outside any canvas: not described
    GameObject& panel = Element("levelClearPanel", {640, 360}, {600, 400}).gameObject();
    Text& label = Element("totalBonus_lbl", {0, 0}, {100, 30}, &panel.transform()).gameObject().AddComponent<Text>();
    label.setText("180");
    GameObject& resume = Element("Resume", {0, 0}, {100, 30}, &panel.transform()).gameObject();
    // The name given with the listener is what the description reports as the button's operation;
    // the empty callback is never looked at.
    resume.AddComponent<Button>().onClick.AddListener("BaseUI.Resume()", [] {});
    // Only the panel itself is switched off. Its label and button keep their own active flags, so
    // their descriptions must take the parent into account.
    panel.SetActive(false);
    GameObject& bar = Element("StatepanelExcited", {100, 600}, {300, 20}).gameObject();
    bar.transform().setLocalScale({0.45f, 1.0f, 1.0f});
    Image& fill = bar.AddComponent<Image>();
    fill.setType(Image::Type::Filled);
    fill.setFillAmount(0.25f);
    fill.setSprite(std::make_shared<const Sprite>(Sprite{"bar_fill", {300, 20}}));
    Slider& speed = Element("speedSlider", {640, 50}, {400, 40}).gameObject().AddComponent<Slider>();
    speed.setValue(0.75f);
    speed.setInteractable(false);

    const std::vector<UiObjectDescription> ui = DescribeCanvases();
    // An assertion that stops the test, because the lines below index up to ui[5] and would read
    // past the end of a shorter list.
    ASSERT_THAT(Paths(ui), ElementsAre("/Canvas", "/Canvas/levelClearPanel", "/Canvas/levelClearPanel/totalBonus_lbl",
                                       "/Canvas/levelClearPanel/Resume", "/Canvas/StatepanelExcited",
                                       "/Canvas/speedSlider"));
    EXPECT_FALSE(ui[2].active);
    EXPECT_THAT(ui[2].text, Optional(std::string("180")));
    EXPECT_FALSE(ui[3].active);
    EXPECT_THAT(ui[3].buttonOperations, Optional(ElementsAre("BaseUI.Resume()")));
    // interactable repeats the button's own setting, whereas pressable also depends on the object
    // being active.
    EXPECT_THAT(ui[3].interactable, Optional(true));
    EXPECT_THAT(ui[3].pressable, Optional(false));  // its panel is hidden
    EXPECT_TRUE(ui[4].active);
    EXPECT_EQ(ui[4].scale, glm::vec3(0.45f, 1.0f, 1.0f));
    EXPECT_THAT(ui[4].fill, Optional(0.25f));
    EXPECT_THAT(ui[4].sprite, Optional(std::string("bar_fill")));
    EXPECT_FALSE(ui[4].buttonOperations.has_value());
    EXPECT_THAT(ui[5].sliderValue, Optional(0.75f));
    EXPECT_THAT(ui[5].interactable, Optional(false));
    // The slider is the opposite case to the Resume button: it is visible, but its own setting
    // rules out pressing.
    EXPECT_THAT(ui[5].pressable, Optional(false));
    EXPECT_FALSE(ui[5].text.has_value());
}

}  // namespace
