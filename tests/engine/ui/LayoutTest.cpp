/*
 * Checks how rectangles are worked out from the screen down to a single element. The screen size
 * and the match setting give the canvas its scale and its size in units; anchors, pivot, offset
 * and size delta then place an element inside its parent, and the parent's position and scale
 * carry the result onto the canvas. Image sizing and fill are covered too, as are inputs that must
 * leave the layout as it was.
 */
#include <cmath>
#include <memory>

#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Sprite;

namespace {

using LayoutTest = ui_test::UiTest;

// The tolerance absorbs float rounding from scales such as 1.5, where the canvas width has no
// exact value. The label tells apart several checks made in one test.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max, const char* what) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f) << what;
}

TEST_F(LayoutTest, TheCanvasScalesItsReferenceResolutionToTheScreen) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // With a 1280 x 720 reference, 1920 x 720 gives a width ratio of 1.5 and a height ratio of 1.
    // Half way in log space is their geometric mean, sqrt(1.5 * 1), about 1.225, and not the plain
    // average of 1.25.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},  // same shape: every match agrees
        {{1920, 720}, 0.0f, 1.5f},   // wider: match the width...
        {{1920, 720}, 1.0f, 1.0f},   // ...or the height...
        {{1920, 720}, 0.5f, std::sqrt(1.5f)},  // ...or half way, in log space
        {{640, 1440}, 1.0f, 2.0f},   // a tall phone matched on its height
    };
    for (const Case& c : cases) {
        Screen::setSize(c.screen);
        canvas.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // Canvas size times scale must give back the screen: at match 0, 1920 x 720 is a canvas of
        // 1280 x 480 units at scale 1.5.
        EXPECT_NEAR(canvas.size().x * c.scale, c.screen.x, 1e-2f);
        EXPECT_NEAR(canvas.size().y * c.scale, c.screen.y, 1e-2f);
    }
}

TEST_F(LayoutTest, AnchoredElementsKeepTheirCornerOrEdgesOnTwoScreens) {
    canvas.setMatchWidthOrHeight(1.0f);  // canvas height is always 720 units
    // Anchor and pivot both sit at the upper-right corner, so the offset of -10 is the gap to the
    // screen's edges: on a 1280-unit canvas the rectangle runs from 1170 to 1270 across and from
    // 660 to 710 up.
    RectTransform& corner = Element("pauseButton", glm::vec2(1.0f), glm::vec2(-10.0f), glm::vec2(100, 50), &canvas.transform());
    corner.setPivot(glm::vec2(1.0f));
    RectTransform& bar = Element("topBar", glm::vec2(0.0f, 1.0f), glm::vec2(0.0f), glm::vec2(-20, 40), &canvas.transform());
    bar.setAnchorMax(glm::vec2(1.0f));  // stretched across the width, 20 units short
    // The pivot at mid-width splits the missing 20 units into 10 on each side; at the top edge, it
    // makes the 40 units of height hang down from 720 to 680.
    bar.setPivot(glm::vec2(0.5f, 1.0f));

    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2560, 1080)}) {
        Screen::setSize(screen);
        const float width = canvas.size().x;  // 1280, then 1706.67
        ExpectRect(corner.canvasRect(), {width - 110, 660}, {width - 10, 710}, "corner");
        ExpectRect(bar.canvasRect(), {10, 680}, {width - 10, 720}, "bar");
    }
}

TEST_F(LayoutTest, AParentsPositionAndScaleCarryItsChildrenAboutItsPivot) {
    RectTransform& panel = Element("panel", {640, 360}, {400, 200});
    panel.transform().setLocalScale({0.5f, 2.0f, 1.0f});
    RectTransform& child = Element("label", glm::vec2(1.0f), glm::vec2(-50, -25), glm::vec2(100, 50), &panel.transform());
    // The label hangs in the panel's upper-right corner; on the canvas the panel's scale
    // stretches both its place and its size.
    ExpectRect(child.rect(), {-50, -25}, {50, 25}, "own units");
    // The child's centre lies (150, 75) from the panel's pivot. Scaling by (0.5, 2) makes that
    // (75, 150), so the centre lands at (715, 510), and the 100 x 50 size becomes 50 x 100.
    ExpectRect(child.canvasRect(), {640 + 0.5f * 100, 360 + 2.0f * 50}, {640 + 0.5f * 200, 360 + 2.0f * 100}, "canvas");

    // An object without a RectTransform fills its parent.
    GameObject& plain = GameObject::Create("backdrop", &panel.transform());
    ExpectRect(RectTransform::CanvasRectOf(plain), {540, 160}, {740, 560}, "implicit");
}

TEST_F(LayoutTest, SetSizeAndNativeSizeGiveTheRectangleThatSizeUnderAnyAnchors) {
    RectTransform& stretched = Element("star", glm::vec2(0.25f), glm::vec2(0.0f), glm::vec2(0.0f), &canvas.transform());
    stretched.setAnchorMax(glm::vec2(0.75f));  // spans 640 x 360 with no size delta
    Image& image = stretched.gameObject().AddComponent<Image>();
    image.SetNativeSize();  // no sprite: nothing happens
    EXPECT_EQ(stretched.rect().size(), glm::vec2(640, 360));

    image.setSprite(std::make_shared<const Sprite>(Sprite{"star_full", {64, 32}}));
    image.SetNativeSize();
    EXPECT_EQ(stretched.rect().size(), glm::vec2(64, 32));
    // The size delta is measured against the span between the anchors, so a smaller native size
    // makes it negative: 64 - 640 = -576 and 32 - 360 = -328.
    EXPECT_EQ(stretched.sizeDelta(), glm::vec2(64 - 640, 32 - 360));
    EXPECT_EQ(image.spriteName(), "star_full");
}

TEST_F(LayoutTest, TheFillAmountIsClampedAndRefusesNaN) {
    Image& bar = Element("StatepanelExcited", {100, 100}, {200, 20}).gameObject().AddComponent<Image>();
    bar.setType(Image::Type::Filled);
    const struct {
        float set;
        float held;
    } cases[] = {{0.45f, 0.45f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
    // The rows share one image, so each starts from the amount the row before it left. The NaN row
    // starts from 0 and must end there, and the final row shows that a valid amount is still
    // accepted afterwards.
    for (const auto& c : cases) {
        bar.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.held) << "set " << c.set;
    }
}

TEST_F(LayoutTest, SizesBelowOnePixelAndLayoutsThatAreNotNumbersAreRefused) {
    Screen::setSize({0.0f, 720.0f});
    Screen::setSize({std::nanf(""), 720.0f});
    canvas.setReferenceResolution({800.0f, 0.5f});
    EXPECT_EQ(Screen::size(), Screen::kDefaultSize);
    EXPECT_EQ(canvas.referenceResolution(), Canvas::kDefaultReferenceResolution);
    EXPECT_TRUE(engine::Log::Contains("Screen: refused a size below one pixel", engine::LogLevel::Warning));

    RectTransform& element = Element("timer_lbl", {100, 100}, {80, 40});
    // One bad component is enough to refuse the whole vector, even though the other is a usable
    // number. The rectangle checked below is the original one, 80 x 40 around (100, 100).
    const glm::vec2 bad(std::nanf(""), 1.0f);
    element.setAnchoredPosition(bad);
    element.setSizeDelta(glm::vec2(1.0f, INFINITY));
    element.SetAnchors(bad);
    element.setPivot(bad);
    ExpectRect(element.canvasRect(), {60, 80}, {140, 120}, "unchanged");
    EXPECT_TRUE(engine::Log::Contains("RectTransform: refused a position that is not a number", engine::LogLevel::Warning));
}

}  // namespace
