#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

// The top-most root canvas of the loaded scenes, whose coordinates taps and recorded
// pointer events are given in; null when there is none.
const Canvas* TopCanvas();

// A point between the screen and the top canvas's units; unchanged while there is no canvas.
glm::vec2 ScreenToTopCanvas(glm::vec2 screenPoint);
glm::vec2 TopCanvasToScreen(glm::vec2 canvasPoint);

}  // namespace engine
