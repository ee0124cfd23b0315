#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

// A look a coaster body can wear: a material known by its name and its main texture.
struct CoasterMaterial {
    std::string name;
    std::string mainTexture;
};

using CoasterMaterialPtr = std::shared_ptr<const CoasterMaterial>;

// The painted body of a coaster: the material it is drawn with and the main texture on
// it (a colour bought in the vehicle panel changes only the texture).
class CoasterBody : public engine::Component {
public:
    std::string materialName;
    std::string mainTexture;

    void Wear(const CoasterMaterial& material) {
        materialName = material.name;
        mainTexture = material.mainTexture;
    }
};
