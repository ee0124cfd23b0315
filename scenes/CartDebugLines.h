#pragma once

namespace engine {
class LineList;
}

// Hands the carts' diagnostic lines (TrackCart::DebugDrawTracking, DebugDrawSpeed) of
// their latest physics step to the lines the renderer draws next; nothing while neither
// is set.
void AddCartDebugLines(engine::LineList& lines);
