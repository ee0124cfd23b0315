/*
 * Builds a jointed figure under the visitor and hands its joints to a new VisitorPose. The head
 * and arms hang from the body and the legs from the whole figure, so turning the body carries the
 * head and arms but leaves the legs in place.
 */
#include "play/VisitorFigure.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "play/ProceduralMeshes.h"
#include "play/VisitorPose.h"

namespace {

// The visitor stands at the figure's middle; its feet are this far below.
constexpr float kFeetBelowMiddle = 0.9f;

// The position is local to the parent, so each joint follows its parent's moves and turns.
engine::GameObject& Joint(engine::GameObject& parent, std::string name, const glm::vec3& at) {
    engine::GameObject& joint = engine::GameObject::Create(std::move(name), &parent.transform());
    joint.transform().setLocalPosition(at);
    return joint;
}

// Mesh and material are shared, not copied: both arms use one mesh, and so do both legs.
engine::GameObject& Part(engine::GameObject& parent, std::string name, const glm::vec3& at,
                         const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
    engine::GameObject& part = Joint(parent, std::move(name), at);
    part.AddComponent<engine::MeshFilter>().setSharedMesh(mesh);
    part.AddComponent<engine::MeshRenderer>().setSharedMaterial(material);
    return part;
}

}  // namespace

VisitorPose& AssembleVisitorFigure(engine::GameObject& visitor, const VisitorLooks& looks) {
    const ProceduralMeshes::FigureJoints& at = ProceduralMeshes::kFigureJoints;
    VisitorPose::Joints joints;
    // Lowering the figure by 0.9 puts its zero height at the feet, so hipHeight counts up from the
    // ground.
    engine::GameObject& whole = Joint(visitor, "Figure", {0.0f, -kFeetBelowMiddle, 0.0f});
    engine::GameObject& body = Part(whole, "Body", {0.0f, at.hipHeight, 0.0f}, looks.torso, looks.shirt);
    joints.whole = whole;
    joints.body = body;
    // Offsets here start at the body: the head ends up at hipHeight + neckRise above the feet.
    joints.head = Part(body, "Head", {0.0f, at.neckRise, 0.0f}, looks.head, looks.skin);
    joints.leftArm = Part(body, "Left arm", {-at.shoulderApart, at.shoulderRise, 0.0f}, looks.arm, looks.shirt);
    joints.rightArm = Part(body, "Right arm", {at.shoulderApart, at.shoulderRise, 0.0f}, looks.arm, looks.shirt);
    // The legs aren't children of the body, so they need hipHeight themselves. Left is negative x.
    joints.leftLeg = Part(whole, "Left leg", {-at.hipApart, at.hipHeight, 0.0f}, looks.leg, looks.trousers);
    joints.rightLeg = Part(whole, "Right leg", {at.hipApart, at.hipHeight, 0.0f}, looks.leg, looks.trousers);
    // The joints arrive only after the component has been added, so it can't use them while being
    // added.
    VisitorPose& pose = visitor.AddComponent<VisitorPose>();
    pose.joints = joints;
    return pose;
}
