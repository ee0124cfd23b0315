/*
 * Copies the segments held by the scene's carts into the given line list, and skips the search
 * altogether while both debug switches are off or no engine exists.
 */
#include "scenes/CartDebugLines.h"

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/render/LineList.h"
#include "ride/TrackCart.h"

using Velocor::Track::TrackCart;

void AddCartDebugLines(engine::LineList& lines) {
    if (!(TrackCart::DebugDrawTracking || TrackCart::DebugDrawSpeed) || !engine::Engine::exists()) return;
    static std::vector<TrackCart*> carts;  // kept, so a steady frame allocates nothing
    carts.clear();
    engine::FindObjectsOfType(carts);
    for (const TrackCart* cart : carts) {
        const auto vertices = cart->debugLines().vertices();
        // Two vertices make one segment, coloured by its first; an unpaired last vertex is
        // dropped, so 5 vertices give 2 lines.
        for (std::size_t i = 0; i + 1 < vertices.size(); i += 2)
            lines.Add(vertices[i].position, vertices[i + 1].position, vertices[i].color);
    }
}
