#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}
class VisitorPose;

// What a visitor's figure is made of: the shapes of its parts (ProceduralMeshes' figure
// parts) and its paints.
struct VisitorLooks {
    engine::MeshPtr torso, head, arm, leg;
    engine::MaterialPtr shirt, trousers, skin;
};

// Builds the jointed parts of a figure about 1.8 tall under a visitor standing at the
// figure's middle, facing the visitor's +z, and the pose that moves them as the visitor's
// animator says.
VisitorPose& AssembleVisitorFigure(engine::GameObject& visitor, const VisitorLooks& looks);
