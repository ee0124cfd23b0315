#include "engine/render/GlShaders.h"

namespace engine::gl {

std::string_view VersionHeader(GlslDialect dialect) {
    switch (dialect) {
        case GlslDialect::Desktop330: return "#version 330 core\n";
        case GlslDialect::Es300: return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return {};
}

// Compiled in four variants, with LIT and TEXTURED defined or not: a software
// rasteriser runs both sides of a branch, so what a surface does not need is left out.
// The light is worked out at the vertices (it has no highlight to lose), for the side
// the mesh faces and for its back, and the pixels take the side they show.
const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProjection;
#ifdef LIT
uniform mat3 uNormalMatrix;
uniform vec3 uTowardsLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
out vec3 vFrontLight;
out vec3 vBackLight;
#endif
#ifdef TEXTURED
out vec2 vUV;
#endif
void main() {
#ifdef LIT
    // A mesh without normals has zero ones: it is lit as if it faced the light.
    vec3 normal = uNormalMatrix * aNormal;
    float lengthSquared = dot(normal, normal);
    float facing = lengthSquared > 1e-12 ? dot(normal * inversesqrt(lengthSquared), uTowardsLight) : 1.0;
    float backFacing = lengthSquared > 1e-12 ? -facing : 1.0;
    vFrontLight = uAmbient + uLight * max(facing, 0.0);
    vBackLight = uAmbient + uLight * max(backFacing, 0.0);
#endif
#ifdef TEXTURED
    vUV = aUV;
#endif
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Texture coordinate v runs up the picture, whose rows were uploaded top row first.
const std::string_view kSurfaceFragment = R"(
uniform vec4 uColor;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
#ifdef LIT
in vec3 vFrontLight;
in vec3 vBackLight;
#endif
out vec4 fragColor;
void main() {
    vec4 surface = uColor;
#ifdef TEXTURED
    surface *= texture(uTexture, vec2(vUV.x, 1.0 - vUV.y));
#endif
#ifdef LIT
    surface.rgb *= gl_FrontFacing ? vFrontLight : vBackLight;
#endif
    fragColor = surface;
}
)";

// One triangle that covers the viewport, at the far plane.
const std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// uInverseRotationProjection takes a point of the viewport back to a direction in the
// world (the camera's rotation only, so the sky stays put as the camera moves).
const std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseRotationProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSun;
uniform vec3 uTowardsSun;
uniform float uSunCosine;
uniform float uSunStrength;
out vec4 fragColor;
void main() {
    vec4 far = uInverseRotationProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w);
    float height = direction.y;
    vec3 sky = height >= 0.0 ? mix(uHorizon, uZenith, pow(height, 0.6))
                             : mix(uHorizon, uGround, pow(-height, 0.35));
    float towardsSun = dot(direction, uTowardsSun);
    float core = smoothstep(uSunCosine - 0.002, uSunCosine, towardsSun);
    float glow = pow(max(towardsSun, 0.0), 48.0) * 0.45;
    fragColor = vec4(sky + uSun * ((core + glow) * uSunStrength), 1.0);
}
)";

// Positions are picture pixels from the lower-left corner; texture coordinates are as
// the rows were uploaded, the first row at v = 0.
const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uPictureSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uPictureSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

const std::string_view kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const std::string_view kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace engine::gl
