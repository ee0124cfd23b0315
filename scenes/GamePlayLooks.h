#pragma once

namespace engine {
class GameObject;
}

// Dresses the laid-out gameplay group for the eye, touching nothing the ride reacts to:
// every track piece gets its rail and tie sources (so it builds its rails and ties), the
// cart a coaster body and its riders figures; in each level the zones stand as see-through
// gates (excitement an arch, fear a spiked frame, obstacles a barred frame, the finish a
// chequered banner), stars spin, obstacles, hurdles and props are solid blocks, visitors
// are figures, and the park around the course gets its ground, the track's supports and a
// few buildings.
void DressGamePlayScene(engine::GameObject& gameplay);
