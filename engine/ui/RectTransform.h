#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where an element goes in its parent's rectangle: a RectTransform's settings, or those
// of an object without one, which fills its parent.
struct RectLayout {
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{0.0f};

    struct Placed {
        Rect local;                // the element's rectangle, relative to its pivot
        glm::vec2 pivotInParent;   // in the parent's units, relative to the parent's pivot
    };
    // The element inside a parent rectangle (relative to the parent's pivot), its pivot
    // moved by its local position.
    Placed PlaceIn(const Rect& parent, glm::vec2 position) const;

    static RectLayout Of(const GameObject& object);
};

// The layout of a UI element inside its parent's rectangle. The anchors (fractions of
// the parent's rectangle, 0..1 per axis) fix a reference area; the element's size is the
// anchors' span plus sizeDelta; its pivot (a fraction of its own rectangle) sits at the
// point of the reference area picked by the pivot, moved by anchoredPosition.
//
// anchoredPosition is the object's local position (x, y), so position tweens and
// designer local positions move UI elements like any object; the local scale (x, y)
// scales the element and everything under it about its pivot. Rotation is not part of
// the layout.
//
// An object under a canvas without a RectTransform fills its parent (anchors 0..1, no
// size delta, pivot in the middle); the canvas itself spans its size() from (0, 0).
class RectTransform : public Component {
public:
    // Every setter refuses, with a warning, a vector that is not made of finite numbers.
    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 anchor) { if (Accepts(anchor, "anchor")) anchorMin_ = anchor; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 anchor) { if (Accepts(anchor, "anchor")) anchorMax_ = anchor; }
    void SetAnchors(glm::vec2 anchor) {
        setAnchorMin(anchor);
        setAnchorMax(anchor);
    }
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 pivot) { if (Accepts(pivot, "pivot")) pivot_ = pivot; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 size) { if (Accepts(size, "size")) sizeDelta_ = size; }
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);

    // The element's rectangle in its own units, relative to its pivot.
    Rect rect() const;
    // Gives the rectangle that size under the present anchors and parent: the size
    // delta takes up what the anchors' span does not.
    void SetSize(glm::vec2 size);
    // The element's rectangle in canvas coordinates, through the parent chain.
    Rect canvasRect() const;

    // The canvas rectangle of any object: its RectTransform's, or the implicit one
    // described above.
    static Rect CanvasRectOf(const GameObject& object);

private:
    // Whether value is made of finite numbers; a warning names what was refused if not.
    bool Accepts(glm::vec2 value, const char* what) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
