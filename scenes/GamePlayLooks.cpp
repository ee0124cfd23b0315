#include "scenes/GamePlayLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TransformTweens.h"
#include "play/CourseRuler.h"
#include "play/Gate.h"
#include "play/LevelTags.h"
#include "play/ProceduralMeshes.h"
#include "play/Spinner.h"
#include "play/VisitorFigure.h"
#include "ride/Track.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;
// The rails' poses along a course, every kCourseSampling from its start.
using Poses = std::vector<SimpleTransform>;

// The zone gates stand around the room the level builder gives the cart in its volumes.
constexpr ProceduralMeshes::GateSize kGateSize{4.0f, 1.0f, 3.0f};
constexpr float kGateOpacity = 0.55f;
// The swing gates' leaves close the track from just under its rails to over the cart's
// sides, and swing open away from the coming cart while it passes through them.
constexpr float kLeafBelowRails = 0.3f;
constexpr float kLeafHeight = 1.8f;
constexpr float kLeafSwing = 100.0f;  // degrees
constexpr float kLeafSeconds = 0.25f;
// The ground lies just under the lowest rails, where a visitor standing level with them
// has its feet.
constexpr float kGroundBelowRails = 0.9f;
constexpr float kGroundBeyondCourse = 250.0f;
// Supports stand this far apart along the course, wherever the rails ride high enough
// and the right way up to stand on them.
constexpr float kSupportSpacing = 6.0f;
constexpr float kSupportWidth = 0.3f;
constexpr float kSupportMinHeight = 1.2f;
constexpr float kSupportMinUpright = 0.7f;
constexpr float kSupportTopBelowRails = 0.8f;
// How finely the course is walked to find the park's extent and the supports' feet.
constexpr float kCourseSampling = 2.0f;
// The buildings keep well clear of everything placed beside the track.
constexpr float kBuildingsClearance = 18.0f;
constexpr float kStarSpin = 120.0f;  // degrees per second
// A way point hangs over the rails where the cart passes under it, turning slower than a
// star; a tip's sign stands at the right of the rails, where the tip shows.
constexpr float kGemOverRails = 3.2f;
constexpr float kGemSpin = 60.0f;
constexpr float kSignBesideRails = 3.0f;
// Rail segments two units long and ties three apart keep a long course near 16 triangles
// a unit, while the tightest bends the track accepts (radius 3) still look round.
constexpr float kRailSegmentsPerUnit = 0.5f;
constexpr float kTieSpacing = 3.0f;

// The park's shapes and paints, made once and shared by every level.
struct Wardrobe {
    MeshPtr rail = ProceduralMeshes::RailSection();
    MeshPtr tie = ProceduralMeshes::Tie();
    MeshPtr cube = ProceduralMeshes::UnitCube();
    MeshPtr body = ProceduralMeshes::CoasterBody();
    MeshPtr torso = ProceduralMeshes::FigureTorso();
    MeshPtr head = ProceduralMeshes::FigureHead();
    MeshPtr arm = ProceduralMeshes::FigureArm();
    MeshPtr leg = ProceduralMeshes::FigureLeg();
    MeshPtr rider = ProceduralMeshes::SeatedRider();
    MeshPtr star = ProceduralMeshes::Star();
    MeshPtr gem = ProceduralMeshes::WaypointGem();
    MeshPtr wayArrow = ProceduralMeshes::WayArrow();
    MeshPtr tipSign = ProceduralMeshes::TipSign();
    MeshPtr tipLetter = ProceduralMeshes::TipLetter();
    MeshPtr arch = ProceduralMeshes::ArchGate(kGateSize);
    MeshPtr spiked = ProceduralMeshes::SpikedGate(kGateSize);
    MeshPtr barred = ProceduralMeshes::BarredGate(kGateSize);
    MeshPtr bannerPosts = ProceduralMeshes::BannerPosts(kGateSize);
    MeshPtr bannerLight = ProceduralMeshes::BannerSquares(kGateSize, false);
    MeshPtr bannerDark = ProceduralMeshes::BannerSquares(kGateSize, true);
    MeshPtr gateLeaf = ProceduralMeshes::GateLeaf(kGateSize.width * 0.5f, kLeafHeight);

    MaterialPtr rails = Paint("Rails", {0.85f, 0.2f, 0.15f});
    MaterialPtr supports = Paint("Supports", {0.75f, 0.75f, 0.78f});
    MaterialPtr cart = Paint("Coaster", {0.1f, 0.35f, 0.85f});
    MaterialPtr riders = Paint("Riders", {0.95f, 0.75f, 0.55f});
    std::array<MaterialPtr, 4> shirts{
        Paint("Visitor green", {0.2f, 0.6f, 0.3f}), Paint("Visitor orange", {0.9f, 0.5f, 0.15f}),
        Paint("Visitor teal", {0.15f, 0.6f, 0.65f}), Paint("Visitor pink", {0.85f, 0.4f, 0.6f})};
    std::array<MaterialPtr, 2> trousers{Paint("Visitor denim", {0.2f, 0.25f, 0.45f}),
                                        Paint("Visitor khaki", {0.55f, 0.5f, 0.35f})};
    MaterialPtr skin = Paint("Visitor skin", {0.9f, 0.72f, 0.55f});
    MaterialPtr excitement = Paint("Excitement gate", {1.0f, 0.75f, 0.1f, kGateOpacity});
    MaterialPtr fear = Paint("Fear gate", {0.55f, 0.2f, 0.85f, kGateOpacity});
    MaterialPtr obstacleGate = Paint("Obstacle gate", {0.9f, 0.15f, 0.1f, kGateOpacity});
    MaterialPtr finishPosts = Paint("Finish posts", {0.9f, 0.9f, 0.9f});
    MaterialPtr gateWood = Paint("Swing gate", {0.55f, 0.33f, 0.15f});
    MaterialPtr finishLight = Paint("Finish light squares", {0.95f, 0.95f, 0.95f});
    MaterialPtr finishDark = Paint("Finish dark squares", {0.08f, 0.08f, 0.08f});
    MaterialPtr starPaint = Paint("Star", {1.0f, 0.85f, 0.1f});
    MaterialPtr wayPoint = Paint("Way point", {0.15f, 0.85f, 0.35f});
    MaterialPtr tipBoard = Paint("Tip sign", {0.15f, 0.4f, 0.9f});
    MaterialPtr tipText = Paint("Tip letter", {0.97f, 0.97f, 0.97f});
    MaterialPtr obstacleBlock = Paint("Obstacle block", {0.7f, 0.2f, 0.15f});
    MaterialPtr hurdle = Paint("Hurdle", {0.95f, 0.55f, 0.1f});
    MaterialPtr prop = Paint("Prop", {0.35f, 0.35f, 0.4f});
    MaterialPtr walls = Paint("Building walls", {0.85f, 0.8f, 0.7f});
    MaterialPtr roofs = Paint("Building roofs", {0.6f, 0.25f, 0.2f});
    MaterialPtr ground = Paint("Ground", {0.35f, 0.6f, 0.3f});

    static MaterialPtr Paint(std::string name, const Color& color) {
        auto material = std::make_shared<engine::Material>(engine::Material::Shader::Lit);
        material->name = std::move(name);
        material->setColor(color);
        material->setTranslucent(color.a < 1.0f);
        return material;
    }
};

void Show(GameObject& object, const MeshPtr& mesh, const MaterialPtr& material) {
    auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) filter = &object.AddComponent<engine::MeshFilter>();
    filter->setSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>().setSharedMaterial(material);
}

GameObject& ShowChild(GameObject& parent, std::string name, const MeshPtr& mesh, const MaterialPtr& material) {
    GameObject& child = GameObject::Create(std::move(name), &parent.transform());
    Show(child, mesh, material);
    return child;
}

// A solid box shown as a block the size of its collider.
void ShowBlock(GameObject& object, const Wardrobe& wardrobe, const MaterialPtr& material) {
    const auto* box = object.GetComponent<engine::BoxCollider>();
    if (!box) return;
    engine::Transform& look = ShowChild(object, "Look", wardrobe.cube, material).transform();
    look.setLocalPosition(box->center());
    look.setLocalScale(box->size());
}

// The points of the rails along the whole course, every kCourseSampling.
Poses WalkCourse(const CourseRuler& ruler) {
    Poses poses;
    const int samples = static_cast<int>(ruler.length() / kCourseSampling);
    for (int i = 0; i <= samples; ++i) poses.push_back(ruler.PoseAt(static_cast<float>(i) * kCourseSampling));
    return poses;
}

// The point of the rails nearest to `at`; the course has at least its start.
const SimpleTransform& NearestRails(const Poses& poses, const glm::vec3& at) {
    return *std::ranges::min_element(
        poses, {}, [&at](const SimpleTransform& pose) { return glm::distance(pose.position, at); });
}

// The rails' pose right under a marker the level builder placed across the track over
// them, at its own distance along the course (the sampled poses may lie a little off it).
SimpleTransform RailsUnder(const engine::Transform& marker, const Poses& poses) {
    const glm::vec3 up = marker.up();
    const float rise = glm::dot(marker.position() - NearestRails(poses, marker.position()).position, up);
    return SimpleTransform(marker.position() - up * rise, marker.rotation());
}

// Turns a gate to stand square across the rails nearest to it.
void FaceAlongRails(GameObject& gate, const Poses& poses) {
    gate.transform().setRotation(NearestRails(poses, gate.transform().position()).rotation);
}

void ShowFinish(GameObject& finish, const Poses& poses, const Wardrobe& wardrobe) {
    GameObject& banner = GameObject::Create("Banner", &finish.transform());
    FaceAlongRails(banner, poses);
    ShowChild(banner, "Posts", wardrobe.bannerPosts, wardrobe.finishPosts);
    ShowChild(banner, "Light squares", wardrobe.bannerLight, wardrobe.finishLight);
    ShowChild(banner, "Dark squares", wardrobe.bannerDark, wardrobe.finishDark);
}

// Zone and obstacle volumes stand as a gate where the cart enters them.
void ShowVolumes(engine::Transform& group, const Poses& poses, const Wardrobe& wardrobe) {
    for (engine::Transform* child : group.children()) {
        GameObject& volume = child->gameObject();
        const auto* box = volume.GetComponent<engine::BoxCollider>();
        if (volume.CompareTag(LevelTags::kExcitementZone))
            FaceAlongRails(ShowChild(volume, "Gate", wardrobe.arch, wardrobe.excitement), poses);
        else if (volume.CompareTag(LevelTags::kFearZone))
            FaceAlongRails(ShowChild(volume, "Gate", wardrobe.spiked, wardrobe.fear), poses);
        else if (box && box->isTrigger())
            FaceAlongRails(ShowChild(volume, "Gate", wardrobe.barred, wardrobe.obstacleGate), poses);
        else
            ShowBlock(volume, wardrobe, wardrobe.obstacleBlock);
    }
}

std::vector<Track*> CoursePieces(engine::Transform& course) {
    std::vector<Track*> pieces;
    for (engine::Transform* child : course.children())
        if (Track* piece = child->gameObject().GetComponent<Track>()) pieces.push_back(piece);
    return pieces;
}

void ShowTrack(const std::vector<Track*>& pieces, const Wardrobe& wardrobe) {
    for (Track* piece : pieces) {
        // The piece builds its rails and ties from these when it starts.
        piece->railMesh = wardrobe.rail;
        piece->tieMesh = wardrobe.tie;
        piece->resolution = kRailSegmentsPerUnit;
        piece->tieInterval = kTieSpacing;
        piece->gameObject().AddComponent<engine::MeshRenderer>().setSharedMaterial(wardrobe.rails);
    }
}

struct Extent {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
};

Extent ExtentOf(const Poses& poses) {
    Extent extent;
    for (const auto& pose : poses) {
        extent.low = glm::min(extent.low, pose.position);
        extent.high = glm::max(extent.high, pose.position);
    }
    return extent;
}

// A world-placed object of the level holding one mesh made for it.
void ShowInWorld(GameObject& level, std::string name, const MeshPtr& mesh, const MaterialPtr& material) {
    GameObject& object = ShowChild(level, std::move(name), mesh, material);
    object.transform().setPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

MeshPtr Supports(const Poses& poses, float groundY) {
    MeshBuilder mesh;
    const int every = std::max(1, static_cast<int>(std::lround(kSupportSpacing / kCourseSampling)));
    for (std::size_t i = 0; i < poses.size(); i += static_cast<std::size_t>(every)) {
        const glm::vec3 top = poses[i].position - glm::vec3(0.0f, kSupportTopBelowRails, 0.0f);
        if (poses[i].up().y < kSupportMinUpright || top.y - groundY < kSupportMinHeight) continue;
        const glm::vec3 half{kSupportWidth * 0.5f, 0.0f, kSupportWidth * 0.5f};
        mesh.Box({top.x - half.x, groundY, top.z - half.z}, {top.x + half.x, top.y, top.z + half.z});
    }
    return mesh.Build("Supports");
}

// A few park buildings round the course, clear of it: walls and roofs as two meshes.
void ShowBuildings(GameObject& level, const Extent& extent, float groundY, const Wardrobe& wardrobe) {
    struct Building {
        glm::vec2 where;  // 0..1 across the course's extent, beyond it by the clearance
        glm::vec3 size;
    };
    constexpr std::array<Building, 6> kBuildings{{{{0.0f, 0.2f}, {10.0f, 6.0f, 8.0f}},
                                                  {{0.0f, 0.8f}, {6.0f, 9.0f, 6.0f}},
                                                  {{1.0f, 0.35f}, {12.0f, 5.0f, 7.0f}},
                                                  {{1.0f, 0.9f}, {7.0f, 7.0f, 7.0f}},
                                                  {{0.5f, 0.0f}, {14.0f, 4.0f, 6.0f}},
                                                  {{0.6f, 1.0f}, {8.0f, 11.0f, 8.0f}}}};
    constexpr float kRoof = 0.8f;
    MeshBuilder walls;
    MeshBuilder roofs;
    const glm::vec2 low{extent.low.x - kBuildingsClearance, extent.low.z - kBuildingsClearance};
    const glm::vec2 high{extent.high.x + kBuildingsClearance, extent.high.z + kBuildingsClearance};
    for (const Building& building : kBuildings) {
        glm::vec2 centre = glm::mix(low, high, building.where);
        // Pushed outwards by half their size, so they never reach back over the course.
        const glm::vec2 half{building.size.x * 0.5f, building.size.z * 0.5f};
        centre += glm::vec2(building.where.x == 0.0f   ? -half.x
                            : building.where.x == 1.0f ? half.x
                                                       : 0.0f,
                            building.where.y == 0.0f   ? -half.y
                            : building.where.y == 1.0f ? half.y
                                                       : 0.0f);
        const float top = groundY + building.size.y;
        walls.Box({centre.x - half.x, groundY, centre.y - half.y}, {centre.x + half.x, top, centre.y + half.y});
        roofs.Box({centre.x - half.x - 0.4f, top, centre.y - half.y - 0.4f},
                  {centre.x + half.x + 0.4f, top + kRoof, centre.y + half.y + 0.4f});
    }
    ShowInWorld(level, "Buildings", walls.Build("Building walls"), wardrobe.walls);
    ShowInWorld(level, "Roofs", roofs.Build("Building roofs"), wardrobe.roofs);
}

void ShowPark(GameObject& level, const Poses& poses, float groundY, const Wardrobe& wardrobe) {
    const Extent extent = ExtentOf(poses);
    const float width =
        std::max(extent.high.x - extent.low.x, extent.high.z - extent.low.z) + 2.0f * kGroundBeyondCourse;
    GameObject& ground = ShowChild(level, "Ground", ProceduralMeshes::GroundSquare(width), wardrobe.ground);
    const glm::vec3 middle = (extent.low + extent.high) * 0.5f;
    ground.transform().setPositionAndRotation({middle.x, groundY, middle.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ShowInWorld(level, "Supports", Supports(poses, groundY), wardrobe.supports);
    ShowBuildings(level, extent, groundY, wardrobe);
}

// A swing gate stands where the level has a gate's volume across the track: its leaves
// open as the cart comes into the volume and shut behind it (the volume's Gate).
void ShowSwingGates(GameObject& level, const Poses& poses, const Wardrobe& wardrobe) {
    engine::Transform* gates = level.transform().Find("Gates");
    if (!gates) return;
    for (engine::Transform* marker : gates->children()) {
        const SimpleTransform rails = RailsUnder(*marker, poses);
        GameObject& frame = GameObject::Create("Swing gate", marker);
        frame.transform().setPositionAndRotation(rails.position, rails.rotation);
        ShowChild(frame, "Posts", wardrobe.bannerPosts, wardrobe.gateWood);
        Gate& gate = marker->gameObject().AddComponent<Gate>();
        for (const float side : {-1.0f, 1.0f}) {
            // Both leaves reach in from their hinges; the right one is the left one turned round.
            const float shut = side < 0.0f ? 0.0f : 180.0f;
            GameObject& leaf = ShowChild(frame, side < 0.0f ? "Left leaf" : "Right leaf", wardrobe.gateLeaf,
                                         wardrobe.gateWood);
            leaf.transform().setLocalPosition({side * kGateSize.width * 0.5f, -kLeafBelowRails, 0.0f});
            leaf.transform().setLocalEulerAngles({0.0f, shut, 0.0f});
            auto& swing = leaf.AddComponent<engine::TweenRotation>();
            swing.from = {0.0f, shut, 0.0f};
            swing.to = {0.0f, shut + side * kLeafSwing, 0.0f};
            swing.setDuration(kLeafSeconds);
            swing.setIgnoreTimeScale(false);
            swing.setEnabled(false);  // until the cart comes
            gate.gate.emplace_back(swing);
        }
    }
}

// A visitor stands upright, watching the rails nearest to it.
void FaceTheRails(engine::Transform& visitor, const Poses& poses) {
    glm::vec3 towards = NearestRails(poses, visitor.position()).position - visitor.position();
    towards.y = 0.0f;
    if (glm::dot(towards, towards) > 1e-6f) visitor.setRotation(engine::math::LookRotation(towards));
}

// Way points hang over the rails the cart passes under them; a tip's sign stands on the
// ground at the right of the rails, where the tip shows.
void ShowWaypointsAndTips(GameObject& level, const Poses& poses, float groundY, const Wardrobe& wardrobe) {
    if (engine::Transform* waypoints = level.transform().Find("Waypoints"))
        for (engine::Transform* marker : waypoints->children()) {
            const SimpleTransform rails = RailsUnder(*marker, poses);
            GameObject& gem = ShowChild(marker->gameObject(), "Gem", wardrobe.gem, wardrobe.wayPoint);
            gem.transform().setPositionAndRotation(rails.position + rails.up() * kGemOverRails, rails.rotation);
            gem.AddComponent<Spinner>().setDegreesPerSecond(kGemSpin);
        }
    if (engine::Transform* tips = level.transform().Find("Tips"))
        for (engine::Transform* marker : tips->children()) {
            const SimpleTransform rails = RailsUnder(*marker, poses);
            glm::vec3 foot = rails.position + rails.right() * kSignBesideRails;
            foot.y = groundY;
            // Upright whatever the rails do, its faces along the track, one to the coming cart.
            const glm::vec3 along{rails.forward().x, 0.0f, rails.forward().z};
            GameObject& sign = GameObject::Create("Sign", marker);
            sign.transform().setPositionAndRotation(
                foot, glm::dot(along, along) > 1e-6f ? engine::math::LookRotation(along) : glm::quat(1, 0, 0, 0));
            ShowChild(sign, "Board", wardrobe.tipSign, wardrobe.tipBoard);
            ShowChild(sign, "Letter", wardrobe.tipLetter, wardrobe.tipText);
        }
}

void DressLevel(GameObject& level, const Wardrobe& wardrobe) {
    engine::Transform* course = level.transform().Find("Course");
    if (!course) return;  // a level that could not be built has nothing to show
    const std::vector<Track*> pieces = CoursePieces(*course);
    if (pieces.empty()) return;
    ShowTrack(pieces, wardrobe);
    const Poses poses = WalkCourse(CourseRuler(pieces));
    const float groundY = ExtentOf(poses).low.y - kGroundBelowRails;
    ShowPark(level, poses, groundY, wardrobe);
    ShowWaypointsAndTips(level, poses, groundY, wardrobe);
    ShowSwingGates(level, poses, wardrobe);
    for (const char* group : {"Zones", "Obstacles"})
        if (engine::Transform* volumes = level.transform().Find(group)) ShowVolumes(*volumes, poses, wardrobe);
    if (engine::Transform* finish = level.transform().Find(LevelTags::kFinalDestination))
        ShowFinish(finish->gameObject(), poses, wardrobe);
    if (engine::Transform* stars = level.transform().Find("Stars"))
        for (engine::Transform* holder : stars->children())
            if (engine::Transform* star = holder->Find("Star")) {
                Show(star->gameObject(), wardrobe.star, wardrobe.starPaint);
                star->gameObject().AddComponent<Spinner>().setDegreesPerSecond(kStarSpin);
            }
    const std::pair<const char*, const MaterialPtr*> blocks[] = {{"Hurdles", &wardrobe.hurdle},
                                                                 {"Props", &wardrobe.prop}};
    for (const auto& [group, material] : blocks)
        if (engine::Transform* solids = level.transform().Find(group))
            for (engine::Transform* solid : solids->children()) ShowBlock(solid->gameObject(), wardrobe, *material);
    if (engine::Transform* visitors = level.transform().Find("Visitors")) {
        std::size_t i = 0;
        for (engine::Transform* visitor : visitors->children()) {
            FaceTheRails(*visitor, poses);
            const MaterialPtr& shirt = wardrobe.shirts[i % wardrobe.shirts.size()];
            const MaterialPtr& trousers = wardrobe.trousers[i / wardrobe.shirts.size() % wardrobe.trousers.size()];
            AssembleVisitorFigure(visitor->gameObject(), {wardrobe.torso, wardrobe.head, wardrobe.arm, wardrobe.leg,
                                                          shirt, trousers, wardrobe.skin});
            ++i;
        }
    }
}

void DressCart(GameObject& cart, const Wardrobe& wardrobe) {
    ShowChild(cart, "Body", wardrobe.body, wardrobe.cart);
    // The arrow before the ride camera, which the cart turns towards the next way point.
    if (engine::Transform* arrow = cart.transform().Find("Main Camera/Arrow"))
        Show(arrow->gameObject(), wardrobe.wayArrow, wardrobe.wayPoint);
    for (engine::Transform* child : cart.transform().children())
        if (child->gameObject().name().starts_with("Men_InCart"))
            Show(child->gameObject(), wardrobe.rider, wardrobe.riders);
}

}  // namespace

void DressGamePlayScene(GameObject& gameplay) {
    const Wardrobe wardrobe;
    if (engine::Transform* cart = gameplay.transform().Find("Cart")) DressCart(cart->gameObject(), wardrobe);
    if (engine::Transform* manager = gameplay.transform().Find("LevelManager"))
        for (engine::Transform* level : manager->children()) DressLevel(level->gameObject(), wardrobe);
}
