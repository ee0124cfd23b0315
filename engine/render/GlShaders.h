#pragma once

#include <string>
#include <string_view>

namespace engine::gl {

// The renderer's shaders are written once, in the common part of GLSL 3.30 core and
// GLSL ES 3.00; the version line in front of them is chosen for the context at hand.
enum class GlslDialect { Desktop330, Es300 };

// The version line (and, for ES, default precisions) to put in front of a shader body.
std::string_view VersionHeader(GlslDialect dialect);

// Surface: a mesh lit by one directional light and ambient light, or unlit; with
// LIT and TEXTURED defined or not.
extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;
// Sky: a gradient over the whole viewport at the far plane, with a glow round the sun.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
// UI: triangles in picture pixels, coloured and textured (a white texel for plain ones).
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;
// Lines: coloured line lists.
extern const std::string_view kLineVertex;
extern const std::string_view kLineFragment;

}  // namespace engine::gl
