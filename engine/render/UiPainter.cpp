/*
 * Walks every canvas and turns its images, sliders and texts into quads in a UiDrawList. Paint
 * collects and sorts the canvases, and PaintObject then goes down each hierarchy, passing along a
 * Frame that holds the object's rectangle and its map to picture pixels. Later quads cover earlier
 * ones, so the order of the walk is the order of layering. Textures made from pictures and the
 * chosen font are kept between frames.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneState.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kPressedShade = 0.7f;
constexpr float kDisabledAlpha = 0.6f;
constexpr float kHandleWidth = 0.6f;     // of the slider's thickness
constexpr float kHandleOverhang = 0.2f;  // of the thickness, past each side of the track

// The colour an element shows for the state of the Selectable on its object.
glm::vec4 LookOf(glm::vec4 color, const Selectable* selectable) {
    if (!selectable || !selectable->enabled()) return color;
    if (!selectable->interactable()) {
        // Weighs the colour into one brightness, then squeezes it into 0.25 to 0.75, so that black
        // and white both look washed out: white gives 0.75, black 0.25.
        const float grey = glm::dot(glm::vec3(color), glm::vec3(0.299f, 0.587f, 0.114f)) * 0.5f + 0.25f;
        return {grey, grey, grey, color.a * kDisabledAlpha};
    }
    if (selectable->isPressed()) return {glm::vec3(color) * kPressedShade, color.a};
    return color;
}

float FractionAlong(const Slider& slider) {
    const float span = slider.maxValue() - slider.minValue();
    // An empty range would divide by zero, so it shows as an empty slider. Otherwise a value of 5
    // in 0 to 20 gives 0.25.
    if (span == 0.0f) return 0.0f;
    return std::clamp((slider.value() - slider.minValue()) / span, 0.0f, 1.0f);
}

}  // namespace

UiPainter::UiPainter() : white_(std::make_shared<Texture>()) {
    // Plain rectangles are drawn with the same shader as text, through one white texel.
    white_->name = "UI white";
    const std::uint8_t opaqueWhite[] = {255, 255, 255, 255};
    white_->SetPixels(1, 1, opaqueWhite);
}

// A null font is a valid choice: it counts as chosen, so the default is not tried, and whyNot goes
// into the warning. Clearing saidNoText_ lets the new reason be logged once.
void UiPainter::setFont(std::shared_ptr<const Font> font, std::string whyNot) {
    font_ = std::move(font);
    whyNoFont_ = std::move(whyNot);
    fontChosen_ = true;
    saidNoText_ = false;
}

void UiPainter::Paint(glm::vec2 pictureSize, UiDrawList& list) {
    // Cleared before the entries below are erased, because last frame's runs may still point at
    // the textures those entries hold.
    list.Clear();
    std::erase_if(pictureTextures_, [](const auto& entry) { return entry.second.picture.expired(); });
    CollectCanvases();
    for (const CanvasEntry& entry : canvases_) PaintCanvas(*entry.canvas, pictureSize, list);
}

void UiPainter::CollectCanvases() {
    found_.clear();
    Engine::current().scenes().ForEachScene([this](Scene& scene) {
        for (const GameObject* root : scene.rootObjects()) root->GetComponentsInChildren(found_);
    });
    canvases_.clear();
    for (int i = 0; i < static_cast<int>(found_.size()); ++i) {
        const Canvas* canvas = found_[i];
        // A canvas for which Canvas::Of answers with another canvas gets no pass of its own here.
        if (canvas->enabled() && Canvas::Of(canvas->gameObject()) == canvas)
            canvases_.push_back({canvas->sortOrder(), i, canvas});
    }
    // Equal sort orders fall back on the order of finding, so the canvas found later is painted on
    // top.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return std::tie(a.sortOrder, a.hierarchyIndex) < std::tie(b.sortOrder, b.hierarchyIndex);
    });
}

void UiPainter::PaintCanvas(const Canvas& canvas, glm::vec2 pictureSize, UiDrawList& list) {
    const float pixelsPerUnit = canvas.ScaleFactorFor(pictureSize);
    // A zero, negative or endless scale would spoil the division below, so such a canvas is not
    // drawn.
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) return;
    // At 2 pixels per unit a 1920x1080 picture becomes a root rectangle of 960x540 units, whose
    // axes are 2 pixels long.
    const Frame frame{{glm::vec2(0.0f), pictureSize / pixelsPerUnit},
                      {{pixelsPerUnit, 0.0f}, {0.0f, pixelsPerUnit}, glm::vec2(0.0f)}};
    PaintObject(canvas.gameObject(), frame, pixelsPerUnit, list);
}

// Draws the object's image, then its slider, then its text, and its children after that, so
// children cover their parent and later siblings cover earlier ones. Disabled components are not
// drawn but do not stop the walk; an inactive child drops its whole branch.
void UiPainter::PaintObject(const GameObject& object, const Frame& frame, float pixelsPerUnit, UiDrawList& list) {
    const Selectable* selectable = object.GetComponent<Selectable>();
    if (const Image* image = object.GetComponent<Image>(); image && image->enabled())
        PaintImage(*image, frame, LookOf(image->color(), selectable), list);
    if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled())
        PaintSlider(*slider, frame, list);
    if (const Text* text = object.GetComponent<Text>(); text && text->enabled())
        PaintText(*text, frame, pixelsPerUnit, list);

    for (const Transform* childTransform : object.transform().children()) {
        const GameObject& child = childTransform->gameObject();
        if (!child.activeInHierarchy()) continue;
        const RectLayout::Placed placed =
            RectLayout::Of(child).PlaceIn(frame.local, glm::vec2(childTransform->localPosition()));
        // The child's axes, turned by its rotation (seen face on) and stretched by its scale.
        const glm::quat turn = childTransform->localRotation();
        const glm::vec2 scale(childTransform->localScale());
        // Dropping z flattens the turned axis onto the picture: 60 degrees about y leaves an x
        // axis of length 0.5, so the element looks half as wide.
        const glm::vec2 turnedX(turn * glm::vec3(1.0f, 0.0f, 0.0f));
        const glm::vec2 turnedY(turn * glm::vec3(0.0f, 1.0f, 0.0f));
        const UiPlacement& outer = frame.placement;
        Frame inner;
        inner.local = placed.local;
        // The turned axis is expressed in the parent's axes, so the parent's turn and scale carry
        // over. With a quarter turn about z, turnedX is (0, 1) and the child's x axis follows the
        // parent's y axis.
        inner.placement.xAxis = (outer.xAxis * turnedX.x + outer.yAxis * turnedX.y) * scale.x;
        inner.placement.yAxis = (outer.xAxis * turnedY.x + outer.yAxis * turnedY.y) * scale.y;
        // The pivot goes through the parent's map alone, since the child's own turn and scale
        // happen around it.
        inner.placement.origin = outer.Apply(placed.pivotInParent);
        PaintObject(child, inner, pixelsPerUnit, list);
    }
}

void UiPainter::PaintImage(const Image& image, const Frame& frame, glm::vec4 color, UiDrawList& list) {
    Rect shown = frame.local;
    glm::vec2 uvMin(0.0f);
    glm::vec2 uvMax(1.0f);
    // Rectangle and texture range are cut by the same share, so the picture is cropped and not
    // squeezed. At a fill of 0.25, an image 200 wide keeps 50 units: u runs from 0 to 0.25 from
    // the left, or from 0.75 to 1 from the right.
    if (image.type() == Image::Type::Filled) {
        const float filled = shown.size().x * image.fillAmount();
        if (image.fillOrigin() == Image::FillOrigin::Left) {
            shown.max.x = shown.min.x + filled;
            uvMax.x = image.fillAmount();
        } else {
            shown.min.x = shown.max.x - filled;
            uvMin.x = 1.0f - image.fillAmount();
        }
    }
    if (color.a <= 0.0f || shown.size().x <= 0.0f || shown.size().y <= 0.0f) return;
    list.AddQuad(frame.placement, shown.min, shown.max, TextureOf(image), uvMin, uvMax, color);
}

// Returns a reference to a pointer the painter holds, never to a local one, because the draw list
// stores its address. Images showing the same picture share one texture.
const TexturePtr& UiPainter::TextureOf(const Image& image) {
    // A sprite known only by name has no pixels yet: it shows as its colour.
    if (!image.sprite() || !image.sprite()->picture) return white_;
    const std::shared_ptr<const Picture>& picture = image.sprite()->picture;
    PictureTexture& entry = pictureTextures_[picture.get()];
    // True for an entry just created, whose weak pointer is empty, and for one whose picture is
    // gone while a new picture took its address.
    if (entry.picture.expired()) {
        entry.picture = picture;
        entry.texture = std::make_shared<Texture>();
        entry.texture->name = image.spriteName();
        // A refused picture keeps its entry without a texture, so it shows as plain colour and is
        // not tried, or logged, again every frame.
        if (!entry.texture->SetPixels(picture->width, picture->height, picture->rgba)) entry.texture.reset();
    }
    return entry.texture ? entry.texture : white_;
}

// Works for both directions by indexing x and y: along is the axis the value moves on, across the
// other. The slider is passed to LookOf as its own Selectable.
void UiPainter::PaintSlider(const Slider& slider, const Frame& frame, UiDrawList& list) const {
    const int along = slider.direction() == Slider::Direction::LeftToRight ? 0 : 1;
    const int across = 1 - along;
    const Rect& track = frame.local;
    const float reach = track.min[along] + track.size()[along] * FractionAlong(slider);
    const float thickness = track.size()[across];

    Rect fill = track;
    fill.max[along] = reach;
    if (fill.size()[along] > 0.0f)
        list.AddQuad(frame.placement, fill.min, fill.max, white_, glm::vec2(0.0f), glm::vec2(1.0f),
                     LookOf(kSliderFill, &slider));

    // The handle is centred on the end of the fill. On a track of 200x20 from 0 at a quarter,
    // reach is 50, so it spans 44 to 56 along and -4 to 24 across; at either end half of it stands
    // out past the track.
    Rect handle;
    handle.min[along] = reach - thickness * kHandleWidth * 0.5f;
    handle.max[along] = reach + thickness * kHandleWidth * 0.5f;
    handle.min[across] = track.min[across] - thickness * kHandleOverhang;
    handle.max[across] = track.max[across] + thickness * kHandleOverhang;
    if (thickness > 0.0f)
        list.AddQuad(frame.placement, handle.min, handle.max, white_, glm::vec2(0.0f), glm::vec2(1.0f),
                     LookOf(kSliderHandle, &slider));
}

void UiPainter::PaintText(const Text& text, const Frame& frame, float pixelsPerUnit, UiDrawList& list) {
    if (text.text().empty() || text.color().a <= 0.0f) return;
    const Font* font = LabelFont();
    if (!font) return;
    // Text is drawn pixel for pixel from an atlas of its size on the picture; beyond the
    // sizes atlases are made in, it is scaled from the nearest one.
    const float pixels = static_cast<float>(text.fontSize()) * pixelsPerUnit;
    // Capped before rounding so that a huge scale still fits an int.
    const auto wholePixels = static_cast<int>(std::lround(std::min(pixels, 1e6f)));
    const GlyphAtlas& atlas = font->AtlasFor(wholePixels);
    // A size of 20 at 1.5 pixels per unit asks for 30 pixels; an atlas of 30 is drawn at 1/1.5
    // unit per pixel, one to one. If 100 were wanted and the atlas had 64, 20/64 units per pixel
    // would keep the text at its asked size.
    const float unitsPerPixel = atlas.pixelSize == wholePixels
                                    ? 1.0f / pixelsPerUnit
                                    : static_cast<float>(text.fontSize()) / static_cast<float>(atlas.pixelSize);
    AddText(list, frame.placement, frame.local, text.text(), text.alignment(), atlas, unitsPerPixel, text.color());
}

const Font* UiPainter::LabelFont() {
    // The default font is looked for once, at the first visible text, and a failure is remembered
    // as well, so it is not tried again each frame.
    if (!fontChosen_) {
        font_ = Font::Default(whyNoFont_);
        fontChosen_ = true;
    }
    if (!font_ && !saidNoText_) {
        saidNoText_ = true;
        Log::Warning("Text cannot be shown: " + whyNoFont_ + "; the UI draws without it");
    }
    return font_.get();
}

}  // namespace engine
