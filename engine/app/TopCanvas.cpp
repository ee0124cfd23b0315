/*
 * Finds the canvas that screen points are converted against. The search runs afresh on every call,
 * so nothing goes stale when canvases come, go or change order.
 */
#include "engine/app/TopCanvas.h"

#include <vector>

#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"

namespace engine {

const Canvas* TopCanvas() {
    std::vector<Canvas*> canvases;
    FindObjectsOfType(canvases);
    const Canvas* top = nullptr;
    // At equal sort orders the later canvas found wins, because the comparison is >=.
    for (const Canvas* canvas : canvases)
        if (canvas->enabled() && Canvas::Of(canvas->gameObject()) == canvas &&
            (!top || canvas->sortOrder() >= top->sortOrder()))
            top = canvas;
    return top;
}

glm::vec2 ScreenToTopCanvas(glm::vec2 screenPoint) {
    const Canvas* canvas = TopCanvas();
    return canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
}

glm::vec2 TopCanvasToScreen(glm::vec2 canvasPoint) {
    const Canvas* canvas = TopCanvas();
    return canvas ? canvas->CanvasToScreen(canvasPoint) : canvasPoint;
}

}  // namespace engine
