#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Font.h"
#include "engine/render/Picture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class Slider;
class Text;

// Turns the loaded scenes' UI into triangles, to be drawn over the 3D picture. Every
// enabled root canvas is drawn, lowest sortOrder first (at the same order the later in
// the hierarchy over the earlier), scaled from its reference resolution to the picture.
// Inside a canvas each active object is placed by its RectTransform (its position, the
// turn about its pivot and its scale carrying its children along) and drawn before its
// children, which are drawn in order: children over parents, later siblings over
// earlier ones. An object shows its Image (its sprite's pixels tinted by its colour when
// the sprite carries them, else a coloured rectangle; a Filled one only its fillAmount
// from the left or the right), then a Slider's fill up to its value and its
// handle, then its Text. A pressed Selectable looks darker and one that is not
// interactable greyed out.
class UiPainter {
public:
    UiPainter();

    // Fills the list with the UI of a picture of that size in pixels.
    void Paint(glm::vec2 pictureSize, UiDrawList& list);

    // The font labels are drawn in; by default DejaVu Sans, looked up the first time a
    // label is drawn. Without one labels show nothing, and the log says once why.
    void setFont(std::shared_ptr<const Font> font, std::string whyNot);

    // How a Slider draws beside its own Image (its track).
    static constexpr glm::vec4 kSliderFill{0.35f, 0.75f, 1.0f, 1.0f};
    static constexpr glm::vec4 kSliderHandle{0.95f, 0.95f, 0.95f, 1.0f};

private:
    // Where an element lies: its rectangle in its own units, relative to its pivot, and
    // how those units map into the picture.
    struct Frame {
        Rect local;
        UiPlacement placement;
    };
    struct CanvasEntry {
        int sortOrder;
        int hierarchyIndex;
        const Canvas* canvas;
    };

    void CollectCanvases();
    void PaintCanvas(const Canvas& canvas, glm::vec2 pictureSize, UiDrawList& list);
    void PaintObject(const GameObject& object, const Frame& frame, float pixelsPerUnit, UiDrawList& list);
    void PaintImage(const Image& image, const Frame& frame, glm::vec4 color, UiDrawList& list);
    // The texture of a sprite's pixels, made the first time they are drawn; white when the
    // sprite carries none (or pixels a texture cannot take).
    const TexturePtr& TextureOf(const Image& image);
    void PaintSlider(const Slider& slider, const Frame& frame, UiDrawList& list) const;
    void PaintText(const Text& text, const Frame& frame, float pixelsPerUnit, UiDrawList& list);
    const Font* LabelFont();

    std::vector<Canvas*> found_;
    std::vector<CanvasEntry> canvases_;
    std::shared_ptr<const Font> font_;
    std::string whyNoFont_;
    bool fontChosen_ = false;
    bool saidNoText_ = false;
    TexturePtr white_;

    // A texture per picture drawn, kept while the picture lives.
    struct PictureTexture {
        std::weak_ptr<const Picture> picture;
        TexturePtr texture;  // empty when the pixels were refused
    };
    std::unordered_map<const Picture*, PictureTexture> pictureTextures_;
};

}  // namespace engine
