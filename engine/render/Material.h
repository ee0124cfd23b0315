#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// The colours of a sky material, from straight up through the horizon to straight
// down, with a glow around the direction the sun's light comes from.
struct SkyGradient {
    Color zenith{0.25f, 0.45f, 0.85f};
    Color horizon{0.75f, 0.85f, 0.95f};
    Color ground{0.35f, 0.35f, 0.32f};
    Color sun{1.0f, 0.95f, 0.8f};
    float sunSize = 5.0f;  // angular radius of the glow's bright core, degrees
};

// How a surface looks: its shader, colour, optional texture and whether it lets what is
// behind it show through. Shared between renderers as std::shared_ptr<Material>, so
// changing a shared material changes every object that shows it.
class Material {
public:
    enum class Shader {
        Lit,    // colour × texture, lit by the directional light and the ambient light
        Unlit,  // colour × texture as it is
        Sky,    // a sky gradient drawn behind everything (RenderSettings::skybox)
    };

    std::string name;

    explicit Material(Shader shader = Shader::Lit) : shader_(shader) {}

    Shader shader() const { return shader_; }
    void setShader(Shader shader) { shader_ = shader; }

    // Multiplies the texture; its opacity is the surface's opacity when translucent.
    Color color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    // The main texture, or null for the plain colour.
    const TexturePtr& mainTexture() const { return mainTexture_; }
    void setMainTexture(TexturePtr texture) { mainTexture_ = std::move(texture); }
    // A main texture with pixels in it: one without any shows the plain colour.
    bool hasTexture() const { return mainTexture_ && mainTexture_->width() > 0; }

    // Translucent surfaces are blended over what is behind them, drawn after every opaque
    // one, farthest first; they do not hide what is drawn after them.
    bool translucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    // A surface is seen from the side where its triangles' corners run clockwise; a
    // double-sided one from both sides (a pane, a flag), lit on each as facing the viewer.
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

    const SkyGradient& skyGradient() const { return skyGradient_; }
    void setSkyGradient(const SkyGradient& gradient) { skyGradient_ = gradient; }

private:
    Shader shader_;
    Color color_ = Color::White();
    TexturePtr mainTexture_;
    bool translucent_ = false;
    bool doubleSided_ = false;
    SkyGradient skyGradient_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
