// The UI drawn offscreen over the 3D picture: where elements land at two picture sizes,
// fills, button and slider looks, labels, hidden panels and the order of drawing.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PictureSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderScene.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {
namespace {

using engine::Canvas;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;

// Draws canvases into an offscreen GL picture and reads the pixels back, so the whole way from UI
// component to finished picture is tested. A test makes a canvas, hangs elements on it with
// Element or ImageOn, calls Shoot, and checks colours at chosen points or counts the pixels that
// differ from the background. The canvases use 320 by 180 as their reference, so at Shoot's
// default size one canvas unit is one pixel and positions can be worked out by hand. Shoot returns
// a reference to a single picture that the next call overwrites, so results must be read or copied
// before shooting again.
constexpr glm::vec2 kReference{320.0f, 180.0f};
constexpr Color kBlack{0, 0, 0};
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

glm::vec4 Rgba(const Color& c) { return c.ToVec4(); }

// A picture's pixels counted from its lower-left corner, as the canvas counts them.
struct Shot {
    engine::Picture image;
    // PixelAt counts rows from the top, so y is turned over: in a picture 180 high, y = 0 reads
    // row 179.
    Color At(int x, int y) const { return image.PixelAt(x, image.height - 1 - y); }
};

// The pixels of a picture that are not the background, and the box round them.
struct Marked {
    int count = 0;
    // These start values lie beyond the picture on the wrong side, so the first marked pixel
    // replaces both. With no pixel marked they stay as they are, and the box means nothing while
    // count is 0.
    glm::ivec2 min{1 << 30};
    glm::ivec2 max{-1};
};

class UiRenderTest : public testsupport::EngineFixture {
protected:
    // Pictures of each size share one offscreen renderer, made the first time.
    const Shot& Shoot(int width = 320, int height = 180) {
        // Looking up a new size puts an empty pointer in the map. Holding the slot by reference
        // means the renderer made on the next line is stored there.
        std::unique_ptr<engine::OffscreenRenderer>& offscreen = renderers_[{width, height}];
        if (!offscreen) offscreen = engine::OffscreenRenderer::Create(width, height);
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and this function
        // has to return one.
        EXPECT_NE(offscreen, nullptr) << "no offscreen GL context; the log says why";
        if (offscreen) {
            offscreen->Render();
            offscreen->ReadPixels(picture_.image);
        }
        return picture_;
    }
    engine::OffscreenRenderer& RendererOf(int width, int height) {
        // A size gets its renderer only through Shoot, so this call also draws a frame, and
        // whatever that frame uploads is already counted when the caller looks.
        Shoot(width, height);
        return *renderers_[{width, height}];
    }

    engine::GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject& object = GameObject::Create(name);
        auto& canvas = object.AddComponent<Canvas>();
        canvas.setReferenceResolution(kReference);
        canvas.setSortOrder(sortOrder);
        return object;
    }
    // An element anchored at a point of its parent, its pivot there, `size` units large.
    static GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors on one point the size delta is the size itself. On the 320 by 180
        // canvas an anchor of (0.25, 0.5) lands on (80, 90), so 40 by 20 units cover 60..100
        // across and 80..100 up.
        rect.SetAnchors(anchor);
        rect.setSizeDelta(size);
        return object;
    }
    static Image& ImageOn(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, const Color& c) {
        Image& image = Element(parent, name, anchor, size).AddComponent<Image>();
        image.setColor(Rgba(c));
        return image;
    }

    // Every pixel of the rectangle (in pixels, lower-left origin) has the colour, and the
    // pixels just outside each edge do not.
    void ExpectCovers(const Shot& p, glm::ivec2 min, glm::ivec2 max, const Color& c) const {
        // Samples nine points: both edges and the middle along each axis. max is exclusive, so
        // max.x - 1 is the last column inside and max.x the first outside. The four checks after
        // the loop catch a rectangle that is too large, which the nine points would miss.
        for (int x : {min.x, (min.x + max.x) / 2, max.x - 1})
            for (int y : {min.y, (min.y + max.y) / 2, max.y - 1}) EXPECT_TRUE(NearColor(p.At(x, y), c)) << x << "," << y;
        const glm::ivec2 middle = (min + max) / 2;
        EXPECT_FALSE(NearColor(p.At(min.x - 1, middle.y), c)) << "left of " << min.x;
        EXPECT_FALSE(NearColor(p.At(max.x, middle.y), c)) << "right of " << max.x;
        EXPECT_FALSE(NearColor(p.At(middle.x, min.y - 1), c)) << "below " << min.y;
        EXPECT_FALSE(NearColor(p.At(middle.x, max.y), c)) << "above " << max.y;
    }

    // `to` is exclusive, but the box that comes back includes its max. The tolerance of 8 steps is
    // wider than NearColor's default, so pixels that barely differ from the background are not
    // counted.
    static Marked MarkedPixels(const Shot& p, glm::ivec2 from, glm::ivec2 to, const Color& background = kBlack) {
        Marked marked;
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x)
                if (!NearColor(p.At(x, y), background, 8.0f / 255)) {
                    ++marked.count;
                    marked.min = glm::min(marked.min, glm::ivec2(x, y));
                    marked.max = glm::max(marked.max, glm::ivec2(x, y));
                }
        return marked;
    }
    static Marked MarkedPixels(const Shot& p) { return MarkedPixels(p, {0, 0}, {p.image.width, p.image.height}); }

private:
    // Kept for the whole test, so what a renderer has uploaded carries over from shot to shot; the
    // atlas test relies on this.
    std::map<std::pair<int, int>, std::unique_ptr<engine::OffscreenRenderer>> renderers_;
    Shot picture_;
};

TEST_F(UiRenderTest, AnImageCoversItsRectangleScaledToEitherPictureSize) {
    GameObject& canvas = MakeCanvas("Canvas");
    ImageOn(canvas, "Badge", {0.25f, 0.5f}, {40, 20}, kRed);
    // The rectangle spans canvas units 60..100 across and 80..100 up.
    for (int scale : {1, 2}) {
        SCOPED_TRACE("picture scale " + std::to_string(scale));
        // At scale 2 the same rectangle must fill 120..200 by 160..200 of a 640 by 360 picture.
        ExpectCovers(Shoot(320 * scale, 180 * scale), glm::ivec2(60, 80) * scale, glm::ivec2(100, 100) * scale, kRed);
    }
}

TEST_F(UiRenderTest, AFilledImageShowsItsFillAmountFromItsOrigin) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& bar = ImageOn(canvas, "Bar", {0.25f, 0.5f}, {40, 20}, kRed);
    bar.setType(Image::Type::Filled);
    bar.setFillAmount(0.5f);
    // Half of 40 units is 20: 60..80 when filled from the left, 80..100 from the right. The check
    // just outside each edge also shows that the other half stays empty.
    for (const auto& [origin, left] : {std::pair{Image::FillOrigin::Left, 60}, {Image::FillOrigin::Right, 80}}) {
        bar.setFillOrigin(origin);
        SCOPED_TRACE(left == 60 ? "from the left" : "from the right");
        ExpectCovers(Shoot(), {left, 80}, {left + 20, 100}, kRed);
    }
    bar.setFillAmount(0.0f);
    EXPECT_EQ(MarkedPixels(Shoot()).count, 0);
}

TEST_F(UiRenderTest, APressedButtonLooksDarkerAndOneThatCannotBePressedGreyedOut) {
    GameObject& canvas = MakeCanvas("Canvas");
    const Color blue{0.2f, 0.5f, 0.9f};
    engine::Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        // Anchors at 0.25, 0.5 and 0.75 put the buttons' middles at x = 80, 160 and 240.
        Image& face = ImageOn(canvas, "Button" + std::to_string(i), {0.25f + 0.25f * i, 0.5f}, {40, 20}, blue);
        buttons[i] = &face.gameObject().AddComponent<engine::Button>();
    }
    // No release follows yet, so the button is still held down when the picture is taken.
    buttons[1]->PointerDown(glm::vec2(160, 90));
    buttons[2]->setInteractable(false);
    const Shot& p = Shoot();
    // Copied out as values, since p refers to the picture that the later Shoot overwrites.
    const Color normal = p.At(80, 90), pressed = p.At(160, 90), greyed = p.At(240, 90);
    EXPECT_TRUE(NearColor(normal, blue));
    EXPECT_LT(pressed.r, normal.r);
    EXPECT_LT(pressed.g, normal.g);
    EXPECT_LT(pressed.b, normal.b - 0.1f);
    // Grey means that the channels nearly agree. Black would pass that too, so the next check asks
    // for some brightness.
    EXPECT_LT(std::max({greyed.r, greyed.g, greyed.b}) - std::min({greyed.r, greyed.g, greyed.b}), 0.02f);
    EXPECT_GT(greyed.r + greyed.g + greyed.b, 0.05f);

    buttons[1]->PointerUp(glm::vec2(160, 90), true);
    EXPECT_TRUE(NearColor(Shoot().At(160, 90), blue));
}

TEST_F(UiRenderTest, ASliderFillsItsTrackUpToItsValueAndShowsItsHandleThere) {
    GameObject& canvas = MakeCanvas("Canvas");
    const Color track{0.2f, 0.2f, 0.25f};
    Image& trackImage = ImageOn(canvas, "Speed", {0.5f, 0.5f}, {200, 20}, track);  // units 60..260 across
    engine::Slider& slider = trackImage.gameObject().AddComponent<engine::Slider>();
    slider.setMaxValue(20.0f);
    const Color fill(engine::UiPainter::kSliderFill.r, engine::UiPainter::kSliderFill.g, engine::UiPainter::kSliderFill.b);
    const Color handle(engine::UiPainter::kSliderHandle.r, engine::UiPainter::kSliderHandle.g,
                       engine::UiPainter::kSliderHandle.b);
    // The track starts at 60 and is 200 units long for values from 0 to 20, so value 5 is a
    // quarter of the way: 60 + 50 = 110.
    for (const auto& [value, reach] : {std::pair{0.0f, 60}, {5.0f, 110}, {20.0f, 260}}) {
        SCOPED_TRACE("value " + std::to_string(value));
        slider.setValue(value);
        const Shot& p = Shoot();
        EXPECT_TRUE(NearColor(p.At(reach, 84), handle));
        // The track ends at y = 100, so a handle pixel at 102 lies above it.
        EXPECT_TRUE(NearColor(p.At(reach, 102), handle)) << "the handle stands out of the track";
        // 8 units to either side is clear of the handle. At value 0 the left point would be 52 and
        // at value 20 the right one 268, both off the track, so those are skipped.
        if (reach - 8 > 60) {
            EXPECT_TRUE(NearColor(p.At(reach - 8, 84), fill));
        }
        if (reach + 8 < 260) {
            EXPECT_TRUE(NearColor(p.At(reach + 8, 84), track));
        }
    }
}

TEST_F(UiRenderTest, ALabelDrawsInsideItsRectangleByItsAlignmentAndNothingOutside) {
    GameObject& canvas = MakeCanvas("Canvas");
    Text& label = Element(canvas, "Score", {0.5f, 0.5f}, {200, 60}).AddComponent<Text>();  // 60..260, 60..120
    label.setText("Score 42");
    label.setFontSize(20);
    const glm::ivec2 low(60, 60), high(260, 120);
    struct Case {
        TextAnchor alignment;
        glm::vec2 where;  // where the text's box sits in the label: 0 left or bottom, 1 right or top
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, {0, 1}}, Case{TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                          Case{TextAnchor::LowerRight, {1, 0}}}) {
        SCOPED_TRACE("alignment " + std::to_string(static_cast<int>(c.alignment)));
        label.setAlignment(c.alignment);
        const Shot& p = Shoot();
        const Marked inside = MarkedPixels(p, low, high);
        EXPECT_GT(inside.count, 100);
        // The whole picture holds no more marked pixels than the label's rectangle, so none lie
        // outside it.
        EXPECT_EQ(MarkedPixels(p).count, inside.count) << "text pixels outside the label";
        // The free room on either side of the text splits as the alignment says.
        const glm::vec2 before = glm::vec2(inside.min - low), after = glm::vec2(high - 1 - inside.max);
        for (int axis : {0, 1}) {
            // The share of the free room that lies before the text. If text 80 wide sits in the
            // 200 wide label, 120 units are free: 0 of them before it gives 0 for left, 60 gives
            // 0.5 for the middle, 120 gives 1 for right. The tolerance is needed because the
            // marked box hugs the visible strokes, which do not fill the full height of a line.
            const float share = before[axis] / (before[axis] + after[axis]);
            EXPECT_NEAR(share, c.where[axis], 0.2f) << "axis " << axis;
        }
    }
}

TEST_F(UiRenderTest, TextGrowsWithTheCanvasAndBreaksItsLinesAtNewLines) {
    GameObject& canvas = MakeCanvas("Canvas");
    Text& label = Element(canvas, "Title", {0.5f, 0.5f}, {300, 160}).AddComponent<Text>();
    label.setText("Level 7");
    label.setFontSize(16);
    label.setAlignment(TextAnchor::MiddleCenter);
    const Marked small = MarkedPixels(Shoot(320, 180));
    const Marked large = MarkedPixels(Shoot(640, 360));
    const glm::vec2 smallSize(small.max - small.min), largeSize(large.max - large.min);
    EXPECT_NEAR(largeSize.x / smallSize.x, 2.0f, 0.15f);
    // Looser than the width: the text is fewer pixels high than wide, so one rounded pixel weighs
    // more.
    EXPECT_NEAR(largeSize.y / smallSize.y, 2.0f, 0.25f);

    label.setText("Level 7\nLevel 7");
    const Marked twoLines = MarkedPixels(Shoot(320, 180));
    // Both lines hold the same words, so the box must not get wider.
    EXPECT_NEAR(twoLines.max.x - twoLines.min.x, smallSize.x, 1.0f);
    // The box reaches from the top of the first line to the bottom of the second. Being more than
    // twice one line's height shows that there is a gap between them.
    EXPECT_GT(twoLines.max.y - twoLines.min.y, 2.0f * smallSize.y);
}

TEST_F(UiRenderTest, LabelsOfOneSizeShareOneGlyphAtlasWhateverTheirText) {
    GameObject& canvas = MakeCanvas("Canvas");
    Text& score = Element(canvas, "Score", {0.3f, 0.5f}, {100, 30}).AddComponent<Text>();
    score.setText("0");
    // Taken after a shot with the label on it, so the atlas for this size is already in the count.
    const int first = RendererOf(320, 180).backend().uploads().textures;
    for (const char* text : {"120", "9999", "Ärger!"}) {
        score.setText(text);
        Shoot();
    }
    // This label keeps the default font size, as the first one has done so far, so it must find
    // the same atlas.
    Element(canvas, "Timer", {0.7f, 0.5f}, {100, 30}).AddComponent<Text>().setText("100");
    Shoot();
    EXPECT_EQ(RendererOf(320, 180).backend().uploads().textures, first);
    score.setFontSize(30);
    Shoot();
    // A new font size brings one more texture, which also shows that the counter does react.
    EXPECT_EQ(RendererOf(320, 180).backend().uploads().textures, first + 1);
}

TEST_F(UiRenderTest, AnInactivePanelAndEverythingOnItIsNotDrawn) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& panel = ImageOn(canvas, "PausePanel", {0.5f, 0.5f}, {100, 100}, kBlue);
    ImageOn(panel.gameObject(), "Resume", {0.5f, 0.5f}, {40, 20}, kRed);
    Text& caption = Element(panel.gameObject(), "Caption", {0.5f, 0.9f}, {100, 20}).AddComponent<Text>();
    caption.setText("Paused");
    EXPECT_GT(MarkedPixels(Shoot()).count, 0);
    panel.gameObject().SetActive(false);
    // An inactive object takes its children along: neither the button nor the caption leaves a
    // pixel.
    EXPECT_EQ(MarkedPixels(Shoot()).count, 0);
    panel.gameObject().SetActive(true);
    panel.setEnabled(false);  // a hidden backdrop: what is on it still shows
    EXPECT_TRUE(NearColor(Shoot().At(160, 90), kRed));
    // The point is on the panel, which covers 110..210 by 40..140, but off both the button and the
    // caption, so black here means the backdrop itself is gone.
    EXPECT_TRUE(NearColor(Shoot().At(120, 60), kBlack));
}

TEST_F(UiRenderTest, CanvasesAreDrawnBySortOrderAndThenByHierarchy) {
    struct Case {
        int redOrder, blueOrder;
        Color top;
    };
    // The pair at equal order falls back on the hierarchy, where the later canvas wins. The
    // negative pair shows that orders are compared by value: -2 lies above -3.
    for (const Case& c : {Case{1, 0, kRed}, Case{0, 1, kBlue}, Case{0, 0, kBlue}, Case{-2, -3, kRed}}) {
        SCOPED_TRACE("red at " + std::to_string(c.redOrder) + ", blue at " + std::to_string(c.blueOrder));
        // Each case gets a fresh engine; otherwise the canvases of earlier cases would still be
        // drawn with the new pair. The offscreen renderers belong to this fixture and are kept.
        testsupport::EngineFixture::TearDown();
        owned_ = std::make_unique<engine::Engine>();
        // Red is made first, so at the same order blue comes later in the hierarchy.
        for (const auto& [name, order, color] : {std::tuple{"Red", c.redOrder, kRed}, {"Blue", c.blueOrder, kBlue}}) {
            GameObject& canvas = MakeCanvas(name, order);
            // The image sits on the canvas object itself and covers the middle of the picture, so
            // the pixel read there belongs to whichever canvas came last.
            canvas.AddComponent<Image>().setColor(Rgba(color));
        }
        EXPECT_TRUE(NearColor(Shoot().At(160, 90), c.top));
    }
}

TEST_F(UiRenderTest, ChildrenAreDrawnOverTheirParentAndLaterSiblingsOverEarlierOnes) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& panel = ImageOn(canvas, "Panel", {0.5f, 0.5f}, {200, 100}, kBlue);  // 60..260, 40..140
    ImageOn(panel.gameObject(), "First", {0.4f, 0.5f}, {60, 40}, kRed);        // 110..170 across
    ImageOn(panel.gameObject(), "Second", {0.6f, 0.5f}, {60, 40}, kGreen);     // 150..210 across
    const Shot& p = Shoot();
    EXPECT_TRUE(NearColor(p.At(70, 90), kBlue));
    EXPECT_TRUE(NearColor(p.At(120, 90), kRed));
    // x = 160 lies on both siblings, First up to 170 and Second from 150, so this pixel is the one
    // that shows their order. The points at 120 and 200 touch only one of them each.
    EXPECT_TRUE(NearColor(p.At(160, 90), kGreen));
    EXPECT_TRUE(NearColor(p.At(200, 90), kGreen));
}

TEST_F(UiRenderTest, APositionScaleAndTurnOfAParentCarryItsChildren) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& group = Element(canvas, "Group", {0.5f, 0.5f}, {100, 100});
    // The group's middle is at (160, 90). Moved 10 to the right, the needle's middle is at 170, so
    // its 40 by 10 units cover 150..190 by 85..95.
    ImageOn(group, "Needle", {0.5f, 0.5f}, {40, 10}, kRed).gameObject().transform().setLocalPosition({10, 0, 0});
    ExpectCovers(Shoot(), {150, 85}, {190, 95}, kRed);

    group.transform().setLocalPosition({-50, 20, 0});
    group.transform().setLocalScale({2, 2, 1});
    // The group's middle is now at (110, 110). Doubling applies to the needle's offset as well as
    // its size: the middle moves 20 to x = 130, and 80 by 20 units cover 90..170 by 100..120.
    ExpectCovers(Shoot(), {90, 100}, {170, 120}, kRed);

    // A quarter turn counter-clockwise about the group's pivot: the needle stands upright, its
    // middle 10 units above the pivot.
    group.transform().setLocalScale({1, 1, 1});
    // Scale and position are put back first, so that the turn alone decides where the needle
    // lands.
    group.transform().setLocalPosition({0, 0, 0});
    group.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ExpectCovers(Shoot(), {155, 80}, {165, 120}, kRed);
}

TEST_F(UiRenderTest, WithoutAFontTheRectanglesStillShowAndTheLogSaysOnceThatTextCannotBeShown) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& backdrop = ImageOn(canvas, "Backdrop", {0.5f, 0.5f}, {100, 40}, kBlue);
    Text& label = Element(backdrop.gameObject(), "Label", {0.5f, 0.5f}, {100, 40}).AddComponent<Text>();
    label.setText("Play");
    label.setColor(Rgba(kRed));
    // RendererOf shoots once before the font is taken away, and the shots that are checked come
    // after. The reason given here is the text expected in the log.
    RendererOf(320, 180).renderer().uiPainter().setFont(nullptr, "no font in this test");
    // Two frames, because a message repeated on every frame would look right after just one.
    for (int frame = 0; frame < 2; ++frame) {
        const Shot& p = Shoot();
        // The backdrop's own rectangle with blue as the background colour: a count of 0 means that
        // no pixel of the red label shows on it.
        EXPECT_EQ(MarkedPixels(p, {110, 70}, {210, 110}, kBlue).count, 0);
        EXPECT_TRUE(NearColor(p.At(160, 90), kBlue));
    }
    int said = 0;
    // Each comparison adds 1 for a matching entry and 0 for the others.
    for (const engine::LogEntry& entry : engine::Log::entries())
        said += entry.message.find("Text cannot be shown: no font in this test") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(UiRenderTest, TheSameUiRendersTheSamePixelsTwice) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& panel = ImageOn(canvas, "Panel", {0.5f, 0.5f}, {240, 140}, {0.1f, 0.3f, 0.2f, 0.8f});
    // The slant and the panel's alpha of 0.8 bring uneven edges and blending into the comparison,
    // where results that vary from frame to frame would be likeliest to show.
    panel.gameObject().transform().setLocalRotation(glm::angleAxis(glm::radians(7.0f), glm::vec3(0, 0, 1)));
    Text& label = Element(panel.gameObject(), "Label", {0.5f, 0.8f}, {200, 30}).AddComponent<Text>();
    label.setText("Level Complete\nStars: 3");
    label.setAlignment(TextAnchor::MiddleCenter);
    ImageOn(panel.gameObject(), "Bar", {0.5f, 0.3f}, {180, 12}, {0.9f, 0.6f, 0.1f, 1}).setType(Image::Type::Filled);
    MakeCamera({0.3f, 0.4f, 0.5f});
    // A copy, not a reference; otherwise the next shot would overwrite it and the picture would be
    // compared with itself.
    const engine::Picture first = Shoot(200, 120).image;
    EXPECT_EQ(Shoot(200, 120).image.rgba, first.rgba);
    // Two pictures without any UI would also be equal, so this asks for over 1000 of the 24000
    // pixels to differ from the camera's background.
    EXPECT_GT(MarkedPixels(Shoot(200, 120), {0, 0}, {200, 120}, {0.3f, 0.4f, 0.5f}).count, 1000);
}

TEST_F(UiRenderTest, ASpriteWithPixelsShowsThemUprightTintedAndCutByItsFill) {
    // Four columns, top row red, green, blue, white; the bottom row yellow.
    auto picture = std::make_shared<engine::Picture>();
    picture->width = 4;
    picture->height = 2;
    // Rows run from the top down, four bytes a pixel. The two rows differ, so a picture drawn
    // upside down would be noticed.
    picture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                     255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    GameObject& canvas = MakeCanvas("Canvas");
    Image& icon = ImageOn(canvas, "Icon", {0.5f, 0.5f}, {80, 40}, {1, 1, 1});  // units 120..200, 70..110
    icon.setSprite(engine::MakePictureSprite(picture, "icon"));
    const Color yellow{1, 1, 0};
    // Pixel centres lie a little off the texel centres, so filtering mixes in a little of
    // the neighbouring texel.
    constexpr float kFiltered = 0.06f;
    // The 80 by 40 icon gives each pixel of the 4 by 2 picture a square of 20 units. The columns'
    // middles are therefore 10 units in and 20 apart, and the rows' middles are at y = 100 and 80.
    const int columns[] = {130, 150, 170, 190};
    const Color topRow[] = {kRed, kGreen, kBlue, {1, 1, 1}};

    const Shot& whole = Shoot();
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(NearColor(whole.At(columns[column], 100), topRow[column], kFiltered)) << "column " << column;
        EXPECT_TRUE(NearColor(whole.At(columns[column], 80), yellow, kFiltered)) << "column " << column;
    }

    icon.setColor({1, 0, 0, 1});
    // This refers to the same picture as `whole`, which is why the untinted checks are finished
    // before this shot.
    const Shot& tinted = Shoot();
    // The tint multiplies each channel: white times red leaves red, and green times red leaves
    // black.
    EXPECT_TRUE(NearColor(tinted.At(190, 100), kRed, kFiltered));
    EXPECT_TRUE(NearColor(tinted.At(150, 100), kBlack, kFiltered));

    // Half filled from the right shows the right half of the picture where it was.
    icon.setColor({1, 1, 1, 1});
    icon.setType(Image::Type::Filled);
    icon.setFillOrigin(Image::FillOrigin::Right);
    icon.setFillAmount(0.5f);
    const Shot& filled = Shoot();
    // The fill cuts the picture and does not squeeze it: blue and white stay at 170 and 190, as in
    // the full icon. All four columns pressed into 160..200 would put red and green on either side
    // of 170.
    EXPECT_TRUE(NearColor(filled.At(170, 100), kBlue, kFiltered));
    EXPECT_TRUE(NearColor(filled.At(190, 100), {1, 1, 1}, kFiltered));
    EXPECT_TRUE(NearColor(filled.At(150, 100), kBlack, kFiltered));
}

}  // namespace
}  // namespace rendertest
