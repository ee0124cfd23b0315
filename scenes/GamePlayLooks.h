#pragma once

namespace engine {
class GameObject;
}

// Dresses the laid-out gameplay group for the eye, changing nothing of how a ride goes:
// every track piece gets its rail and tie sources (so it builds its rails and ties), the
// cart a coaster body, its riders figures and the ride camera's way arrow its look; in each
// level the zones stand as see-through gates (excitement an arch, fear a spiked frame,
// obstacles a barred frame, the finish a chequered banner), stars spin, way points hang as
// turning gems over the rails, tips have signs beside them, the gate volumes get swing
// gates that open as the cart passes, obstacles, hurdles and props are solid blocks,
// visitors are jointed figures that pose as their animators say and watch the track, and
// the park around the course gets its ground, the track's supports and a few buildings.
void DressGamePlayScene(engine::GameObject& gameplay);
