/*
 * Places UI elements by walking from the object up to its canvas and composing pivots and scales
 * on the way back down. RectLayout does the arithmetic for one parent and child, and PlacementOf
 * chains it. Nothing is cached, so a result follows the present anchors, positions and screen
 * size, at a cost that grows with the depth of the object.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Where an element stands on the canvas: its rectangle relative to its pivot, and the
// map from those local units to canvas coordinates (pivot position and scale).
struct Placement {
    Rect local;
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};

    // A negative scale swaps the corners, so they are put back in order here.
    Rect onCanvas() const { return Rect::FromCorners(origin + scale * local.min, origin + scale * local.max); }
};

Placement PlacementOf(const GameObject& object) {
    const Transform& transform = object.transform();
    const Transform* parent = transform.parent();
    // The outermost canvas (or a root outside any canvas) spans the screen in canvas units.
    const Canvas* canvas = object.GetComponent<Canvas>();
    // For these the object's own position, scale and anchors are ignored. A canvas nested in
    // another one does not stop the walk and is laid out like any element.
    if (!parent || (canvas && Canvas::Of(object) == canvas)) {
        const glm::vec2 size = canvas ? canvas->size() : Screen::size();
        return {Rect{glm::vec2(0.0f), size}, glm::vec2(0.0f), glm::vec2(1.0f)};
    }
    const Placement outer = PlacementOf(parent->gameObject());
    const RectLayout::Placed placed = RectLayout::Of(object).PlaceIn(outer.local, glm::vec2(transform.localPosition()));
    // The object's own scale is left out of its origin, so scaling it leaves its pivot in place
    // and affects only its rectangle and its descendants.
    return {placed.local, outer.origin + outer.scale * placed.pivotInParent,
            outer.scale * glm::vec2(transform.localScale())};
}

}  // namespace

RectLayout::Placed RectLayout::PlaceIn(const Rect& parent, glm::vec2 position) const {
    // In a parent from (0, 0) to (1280, 720), anchors and pivot of 0.5, a size delta of 100 and
    // position (10, 0) give a local rectangle from -50 to 50 on both axes, with its pivot at (650,
    // 360).
    const glm::vec2 anchorLow = parent.min + anchorMin * parent.size();
    const glm::vec2 anchorHigh = parent.min + anchorMax * parent.size();
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 lowCorner = -pivot * size;
    return {Rect{lowCorner, lowCorner + size}, anchorLow + (anchorHigh - anchorLow) * pivot + position};
}

RectLayout RectLayout::Of(const GameObject& object) {
    if (const auto* rt = object.GetComponent<RectTransform>())
        return {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta()};
    return {};
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

bool RectTransform::Accepts(glm::vec2 value, const char* what) const {
    if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
    Log::Warning(std::string("RectTransform: refused a ") + what + " that is not a number", this);
    return false;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    if (!Accepts(position, "position")) return;
    // The z is read back and kept, as only x and y belong to the layout.
    const glm::vec3 local = transform().localPosition();
    transform().setLocalPosition({position.x, position.y, local.z});
}

Rect RectTransform::rect() const { return PlacementOf(gameObject()).local; }

// The bracket is the anchors' span: stretched over a parent 1280 wide, a width of 200 needs a size
// delta of 200 - 1280 = -1080.
void RectTransform::SetSize(glm::vec2 size) { sizeDelta_ = size - (rect().size() - sizeDelta_); }

Rect RectTransform::canvasRect() const { return PlacementOf(gameObject()).onCanvas(); }

Rect RectTransform::CanvasRectOf(const GameObject& object) { return PlacementOf(object).onCanvas(); }

}  // namespace engine
