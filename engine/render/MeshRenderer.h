#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class MeshFilter;

// Draws the mesh of its object's MeshFilter with a material. Without a mesh filter, a
// mesh or a material it draws nothing.
class MeshRenderer final : public Component {
public:
    const MaterialPtr& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialPtr material) { material_ = std::move(material); }

    // The object's mesh filter, looked up once and again only after it went away.
    MeshFilter* meshFilter();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPtr material_;
    Ref<MeshFilter> meshFilter_;
};

}  // namespace engine
