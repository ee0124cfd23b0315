/*
 * Builds the park's shapes as meshes, out of boxes, triangles, quads and spikes. Each shape
 * function fills a local MeshBuilder, and Build hands the collected lists to a new engine::Mesh.
 * Box and TiltedBox describe themselves as a BoxFrame, which AddBoxFaces splits into quads. Faces
 * of all kinds end in Triangle or Quad, which settle the corner order from an outward direction,
 * so callers need not care about winding. Gate parts are measured from one GateSize so that they
 * meet.
 */
#include "play/ProceduralMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
// The finish banner: rows of squares about this wide, across the width between the posts.
constexpr int kBannerRows = 2;
constexpr float kBannerSquare = 0.5f;
// The tip's board: its height over the ground, its width and its depth.
constexpr float kSignBoardBottom = 1.6f;
constexpr float kSignBoard = 1.0f;
// Counted to each side of the board's middle plane, so the board is 0.16 thick in all.
constexpr float kSignDepth = 0.08f;

// A box as its centre, its three axes (unit length) and its half size along each.
struct BoxFrame {
    glm::vec3 centre;
    std::array<glm::vec3, 3> axes;
    glm::vec3 half;
};

void AddBoxFaces(MeshBuilder& mesh, const BoxFrame& box, MeshBuilder::BoxFaces faces) {
    for (int axis = 0; axis < 3; ++axis) {
        // The z axis's faces are the ends; the other two axes' faces are the sides.
        if (!(faces & (axis == 2 ? MeshBuilder::kEnds : MeshBuilder::kSides))) continue;
        // The other two axes, taken in cyclic order, span the face: for the x axis, u runs along y
        // and v along z, each half the box long.
        const glm::vec3 u = box.axes[(axis + 1) % 3] * box.half[(axis + 1) % 3];
        const glm::vec3 v = box.axes[(axis + 2) % 3] * box.half[(axis + 2) % 3];
        for (const float sign : {-1.0f, 1.0f}) {
            const glm::vec3 normal = box.axes[axis] * sign;
            const glm::vec3 centre = box.centre + normal * box.half[axis];
            // One corner order serves both signs, though for -1 it turns the wrong way; Quad sees
            // that from the normal and reverses it.
            mesh.Quad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
        }
    }
}

// The uprights of a gate at its two sides, from under the rails to `top`.
void AddPosts(MeshBuilder& mesh, const ProceduralMeshes::GateSize& size, float top) {
    constexpr float kPost = 0.25f;
    // The posts stand outside the width, which leaves the opening its full size: a width of 4 puts
    // them from 2 to 2.25 on either side.
    const float x = size.width * 0.5f;
    mesh.Box({-x - kPost, -size.below, -kPost * 0.5f}, {-x, top, kPost * 0.5f});
    mesh.Box({x, -size.below, -kPost * 0.5f}, {x + kPost, top, kPost * 0.5f});
}

// A beam across a gate, reaching over its posts.
void AddCrossBar(MeshBuilder& mesh, const ProceduralMeshes::GateSize& size, float bottom, float top) {
    constexpr float kReach = 0.25f;
    constexpr float kDepth = 0.2f;
    // The reach equals the thickness of the posts in AddPosts, so the beam ends flush with their
    // outer faces; change both together. Being 0.05 shallower than the posts, it has no front or
    // back face in the same plane as theirs.
    const float x = size.width * 0.5f + kReach;
    mesh.Box({-x, bottom, -kDepth * 0.5f}, {x, top, kDepth * 0.5f});
}

}  // namespace

// The three lists must grow together, because one index picks a corner's position, normal and
// texture coordinate.
void MeshBuilder::AddCorner(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
}

MeshBuilder& MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                   const glm::vec3& outward) {
    // Only the sign against `outward` counts, so that vector may be of any length and merely
    // roughly right. Corners (0,0,0), (0,1,0), (1,0,0) turn to (0,0,-1): kept for an outward of
    // -z, while for +z the last two swap. Corners on one line give a zero vector, which cannot be
    // normalised.
    const glm::vec3 turn = glm::cross(b - a, c - a);
    // Corners running clockwise as seen from the front give a normal towards the viewer.
    const bool flip = glm::dot(turn, outward) < 0.0f;
    const glm::vec3 normal = glm::normalize(flip ? -turn : turn);
    // Read before the corners are added, so the indices point at this face's own three.
    const auto first = static_cast<std::uint32_t>(positions_.size());
    AddCorner(a, normal, {0.0f, 0.0f});
    AddCorner(flip ? c : b, normal, {0.5f, 1.0f});
    AddCorner(flip ? b : c, normal, {1.0f, 0.0f});
    indices_.insert(indices_.end(), {first, first + 1, first + 2});
    return *this;
}

MeshBuilder& MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                               const glm::vec3& outward) {
    // The normal comes from a, b and c alone, so d must lie in their plane. The face is split
    // along the line from a to c, which needs a convex outline.
    const glm::vec3 turn = glm::cross(b - a, c - a);
    const bool flip = glm::dot(turn, outward) < 0.0f;
    const glm::vec3 normal = glm::normalize(flip ? -turn : turn);
    const auto first = static_cast<std::uint32_t>(positions_.size());
    AddCorner(a, normal, {0.0f, 0.0f});
    // Reversing swaps b and d but leaves each its own texture coordinate, so b keeps (1, 0) and
    // the picture stays in place on the corners.
    AddCorner(flip ? d : b, normal, flip ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f));
    AddCorner(c, normal, {1.0f, 1.0f});
    AddCorner(flip ? b : d, normal, flip ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f));
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    return *this;
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& low, const glm::vec3& high, BoxFaces faces) {
    // The absolute value lets the two corners come in either order along an axis. Mirrored parts
    // rely on it: with side = -1 a rail runs from x = -0.4 to -0.5, and a negative half size would
    // turn the box inside out.
    AddBoxFaces(*this, {(low + high) * 0.5f, {kRight, kUp, kForward}, glm::abs(high - low) * 0.5f}, faces);
    return *this;
}

MeshBuilder& MeshBuilder::TiltedBox(const glm::vec3& centre, const glm::vec3& size, float rollDegrees) {
    const float roll = glm::radians(rollDegrees);
    // The box's own x and y axes after the turn. A positive roll takes x towards y: at 90 degrees
    // `across` is (0, 1, 0) and `upright` is (-1, 0, 0).
    const glm::vec3 across{std::cos(roll), std::sin(roll), 0.0f};
    const glm::vec3 upright{-std::sin(roll), std::cos(roll), 0.0f};
    AddBoxFaces(*this, {centre, {across, upright, kForward}, size * 0.5f}, kAllFaces);
    return *this;
}

MeshBuilder& MeshBuilder::Spike(const glm::vec3& baseCentre, const glm::vec3& tip, float baseWidth) {
    const glm::vec3 pointing = glm::normalize(tip - baseCentre);
    // The cross product with an almost parallel vector shrinks to nothing, so a steep spike takes
    // the x axis instead. A tooth hanging straight down has pointing.y = -1 and gets kRight. The
    // tip must differ from the base centre, or there is no direction at all.
    const glm::vec3 helper = std::abs(pointing.y) < 0.9f ? kUp : kRight;
    const glm::vec3 u = glm::normalize(glm::cross(pointing, helper)) * (baseWidth * 0.5f);
    // Needs no normalising: `pointing` has unit length and is square to u, so v comes out as long
    // as u.
    const glm::vec3 v = glm::cross(pointing, u);
    const std::array<glm::vec3, 4> base{baseCentre - u - v, baseCentre + u - v, baseCentre + u + v, baseCentre - u + v};
    for (std::size_t i = 0; i < base.size(); ++i) {
        const glm::vec3& next = base[(i + 1) % base.size()];
        // From the base centre to the middle of this edge. The real side normal also leans towards
        // the tip, but this is enough to choose the side.
        Triangle(base[i], next, tip, (base[i] + next) * 0.5f - baseCentre);
    }
    Quad(base[0], base[1], base[2], base[3], -pointing);
    return *this;
}

engine::MeshPtr MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUVs(uvs_);
    mesh->SetTriangles(indices_);
    return mesh;
}

namespace ProceduralMeshes {

engine::MeshPtr RailSection() {
    MeshBuilder mesh;
    for (const float side : {-1.0f, 1.0f}) mesh.Box({side * 0.4f, -0.5f, -0.5f}, {side * 0.5f, -0.4f, 0.5f});
    // The spine's top at -0.66 is where the underside of Tie lies, and the rails' underside at
    // -0.5 is where its top lies. Moving any of these heights opens a gap or an overlap.
    mesh.Box({-0.12f, -0.86f, -0.5f}, {0.12f, -0.66f, 0.5f});
    return mesh.Build("Rail section");
}

engine::MeshPtr Tie() {
    MeshBuilder mesh;
    // Reaches 0.02 past the rails' outer faces, which are at 0.5.
    mesh.Box({-0.52f, -0.66f, -0.08f}, {0.52f, -0.5f, 0.08f});
    return mesh.Build("Tie");
}

engine::MeshPtr UnitCube() {
    MeshBuilder mesh;
    mesh.Box(glm::vec3(-0.5f), glm::vec3(0.5f));
    return mesh.Build("Cube");
}

engine::MeshPtr CoasterBody() {
    MeshBuilder mesh;
    mesh.Box({-0.5f, -0.3f, -0.8f}, {0.5f, -0.15f, 0.8f});  // floor
    for (const float side : {-1.0f, 1.0f}) {
        mesh.Box({side * 0.42f, -0.15f, -0.8f}, {side * 0.5f, 0.22f, 0.8f});  // side wall
        for (const float end : {-1.0f, 1.0f})                                 // wheel block
            mesh.Box({side * 0.36f, -0.42f, end * 0.45f}, {side * 0.5f, -0.3f, end * 0.7f});
    }
    // The nose and back rest fill the space between the side walls' inner faces at 0.42, standing
    // on the floor's top at -0.15.
    mesh.Box({-0.42f, -0.15f, 0.5f}, {0.42f, 0.38f, 0.8f});    // nose
    mesh.Box({-0.42f, -0.15f, -0.8f}, {0.42f, 0.5f, -0.62f});  // back rest
    return mesh.Build("Coaster body");
}

engine::MeshPtr FigureTorso() {
    MeshBuilder mesh;
    mesh.Box({-0.25f, -0.02f, -0.14f}, {0.25f, 0.6f, 0.14f});
    return mesh.Build("Figure torso");
}

engine::MeshPtr FigureHead() {
    MeshBuilder mesh;
    // With neckRise at 0.62 the head spans 0.65 to 0.95 over the hips, so a standing figure
    // measures 0.8 + 0.95 = 1.75.
    mesh.Box({-0.14f, 0.03f, -0.14f}, {0.14f, 0.33f, 0.14f});
    mesh.Box({-0.03f, 0.12f, 0.14f}, {0.03f, 0.19f, 0.2f});  // the nose shows which way it looks
    return mesh.Build("Figure head");
}

engine::MeshPtr FigureArm() {
    MeshBuilder mesh;
    // As long as shoulderRise, so a hanging arm ends level with the hips. Placed at shoulderApart,
    // its inner face is at 0.31 - 0.05 = 0.26, just clear of the torso's side at 0.25.
    mesh.Box({-0.05f, -0.56f, -0.08f}, {0.05f, 0.0f, 0.08f});
    return mesh.Build("Figure arm");
}

engine::MeshPtr FigureLeg() {
    MeshBuilder mesh;
    mesh.Box({-0.085f, -kFigureJoints.hipHeight, -0.1f}, {0.085f, 0.0f, 0.1f});
    // The toes' top is a fixed height, so they are 0.1 high only while hipHeight is 0.8.
    mesh.Box({-0.085f, -kFigureJoints.hipHeight, 0.1f}, {0.085f, -0.7f, 0.2f});  // the foot's toes
    return mesh.Build("Figure leg");
}

engine::MeshPtr SeatedRider() {
    MeshBuilder mesh;
    mesh.Box({-0.18f, -0.75f, -0.12f}, {0.18f, -0.25f, 0.12f});  // body
    mesh.Box({-0.12f, -0.2f, -0.12f}, {0.12f, 0.05f, 0.12f});    // head
    for (const float side : {-1.0f, 1.0f})                       // arms up for the ride
        mesh.Box({side * 0.19f, -0.5f, -0.06f}, {side * 0.27f, 0.1f, 0.06f});
    return mesh.Build("Seated rider");
}

engine::MeshPtr Star() {
    constexpr int kPoints = 5;
    constexpr float kOuter = 0.7f;
    constexpr float kInner = 0.3f;
    constexpr float kHalfThickness = 0.1f;
    std::array<glm::vec3, 2 * kPoints> outline{};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Steps of 36 degrees from straight up: i = 0 is the top point at 90 degrees, i = 1 the
        // notch at 126. The even number of corners keeps points and notches alternating where the
        // outline closes.
        const float angle = glm::radians(90.0f + 180.0f * static_cast<float>(i) / kPoints);
        const float radius = i % 2 == 0 ? kOuter : kInner;
        outline[i] = {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
    }
    MeshBuilder mesh;
    const glm::vec3 front{0.0f, 0.0f, -kHalfThickness};
    const glm::vec3 back{0.0f, 0.0f, kHalfThickness};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec3& a = outline[i];
        const glm::vec3& b = outline[(i + 1) % outline.size()];
        // Both faces are fans around the star's middle, which works because the whole outline can
        // be seen from there.
        mesh.Triangle(front, a + front, b + front, -kForward);
        mesh.Triangle(back, a + back, b + back, kForward);
        mesh.Quad(a + front, b + front, b + back, a + back, (a + b) * 0.5f);
    }
    return mesh.Build("Star");
}

engine::MeshPtr GroundSquare(float width) {
    const float h = width * 0.5f;
    MeshBuilder mesh;
    // In this order the corners turn downwards; kUp makes Quad reverse them.
    mesh.Quad({-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h}, kUp);
    return mesh.Build("Ground");
}

engine::MeshPtr WaypointGem() {
    constexpr float kRadius = 0.6f;
    constexpr float kHalfHeight = 0.9f;
    const glm::vec3 top{0.0f, kHalfHeight, 0.0f};
    const glm::vec3 bottom{0.0f, -kHalfHeight, 0.0f};
    const std::array<glm::vec3, 4> waist{glm::vec3{kRadius, 0.0f, 0.0f}, glm::vec3{0.0f, 0.0f, kRadius},
                                         glm::vec3{-kRadius, 0.0f, 0.0f}, glm::vec3{0.0f, 0.0f, -kRadius}};
    MeshBuilder mesh;
    for (std::size_t i = 0; i < waist.size(); ++i) {
        const glm::vec3& a = waist[i];
        const glm::vec3& b = waist[(i + 1) % waist.size()];
        // The sum points from the origin through the middle of the face, which is outwards because
        // the gem surrounds the origin.
        mesh.Triangle(a, b, top, a + b + top);
        mesh.Triangle(a, b, bottom, a + b + bottom);
    }
    return mesh.Build("Way point gem");
}

engine::MeshPtr WayArrow() {
    // Flat, so a camera looking down on it from behind sees its outline.
    constexpr float kHalfThickness = 0.025f;
    constexpr float kShaft = 0.07f;
    constexpr float kHeadBase = 0.0f;
    constexpr float kHeadHalfWidth = 0.22f;
    constexpr float kTip = 0.3f;
    MeshBuilder mesh;
    mesh.Box({-kShaft, -kHalfThickness, -0.3f}, {kShaft, kHalfThickness, kHeadBase});
    const std::array<glm::vec3, 3> head{glm::vec3{-kHeadHalfWidth, 0.0f, kHeadBase},
                                        glm::vec3{0.0f, 0.0f, kTip}, glm::vec3{kHeadHalfWidth, 0.0f, kHeadBase}};
    const glm::vec3 up{0.0f, kHalfThickness, 0.0f};
    mesh.Triangle(head[0] + up, head[1] + up, head[2] + up, kUp);
    mesh.Triangle(head[0] - up, head[1] - up, head[2] - up, -kUp);
    // The middle is (0, 0, 0.1). Measuring from the origin would fail for the head's back edge,
    // whose midpoint is the origin itself and would give no direction.
    const glm::vec3 middle = (head[0] + head[1] + head[2]) / 3.0f;
    for (std::size_t i = 0; i < head.size(); ++i) {
        const glm::vec3& a = head[i];
        const glm::vec3& b = head[(i + 1) % head.size()];
        mesh.Quad(a - up, b - up, b + up, a + up, (a + b) * 0.5f - middle);
    }
    return mesh.Build("Way arrow");
}

engine::MeshPtr TipSign() {
    constexpr float kPost = 0.12f;
    MeshBuilder mesh;
    mesh.Box({-kPost * 0.5f, 0.0f, -kPost * 0.5f}, {kPost * 0.5f, kSignBoardBottom, kPost * 0.5f});
    mesh.Box({-kSignBoard * 0.5f, kSignBoardBottom, -kSignDepth}, {kSignBoard * 0.5f, kSignBoardBottom + kSignBoard, kSignDepth});
    return mesh.Build("Tip sign");
}

engine::MeshPtr TipLetter() {
    // Standing a little proud of the board on both faces.
    constexpr float kDepth = kSignDepth + 0.02f;
    constexpr float kStroke = 0.14f;
    // At 2.1, which puts the stem from 1.75 to 2.22 and the dot from 2.32 to 2.46, inside the
    // board's 1.6 to 2.6.
    const float middle = kSignBoardBottom + kSignBoard * 0.5f;
    MeshBuilder mesh;
    mesh.Box({-kStroke * 0.5f, middle - 0.35f, -kDepth}, {kStroke * 0.5f, middle + 0.12f, kDepth});  // the stem
    mesh.Box({-kStroke * 0.5f, middle + 0.22f, -kDepth}, {kStroke * 0.5f, middle + 0.36f, kDepth});  // the dot
    return mesh.Build("Tip letter");
}

engine::MeshPtr ArchGate(const GateSize& size) {
    constexpr int kSegments = 7;
    constexpr float kThickness = 0.25f;
    // Measured to the middle of the ring's thickness, so its inner edge meets the posts' inner
    // faces. A width of 4 gives 2.125.
    const float radius = size.width * 0.5f + kThickness * 0.5f;
    const float springing = size.above - radius;
    MeshBuilder mesh;
    AddPosts(mesh, size, springing);
    // The chord of one segment plus half a thickness, so that neighbours overlap where they meet
    // at an angle. At width 4 this is about 0.95 + 0.125.
    const float segmentLength = 2.0f * radius * std::sin(glm::radians(90.0f / kSegments)) + kThickness * 0.5f;
    for (int i = 0; i < kSegments; ++i) {
        // Half a step in, so the segments sit evenly between the posts and the fourth is at 90
        // degrees, the crown. The added 90 degrees below lays each box along the ring.
        const float angle = 180.0f * (static_cast<float>(i) + 0.5f) / kSegments;
        const glm::vec3 centre{radius * std::cos(glm::radians(angle)),
                               springing + radius * std::sin(glm::radians(angle)), 0.0f};
        mesh.TiltedBox(centre, {segmentLength, kThickness, kThickness}, angle + 90.0f);
    }
    return mesh.Build("Arch gate");
}

engine::MeshPtr SpikedGate(const GateSize& size) {
    constexpr int kTeeth = 6;
    constexpr float kLintel = 0.35f;
    constexpr float kToothLength = 0.7f;
    MeshBuilder mesh;
    AddPosts(mesh, size, size.above);
    const float lintelBottom = size.above - kLintel;
    AddCrossBar(mesh, size, lintelBottom, size.above);
    const float spacing = size.width / kTeeth;
    for (int i = 0; i < kTeeth; ++i) {
        // Each tooth stands in the middle of its own slot: a width of 6 gives x from -2.5 to 2.5.
        // The hanging tips end 0.35 + 0.7 = 1.05 below size.above, which limits the clear height.
        const float x = -size.width * 0.5f + spacing * (static_cast<float>(i) + 0.5f);
        mesh.Spike({x, lintelBottom, 0.0f}, {x, lintelBottom - kToothLength, 0.0f}, spacing * 0.6f);
        mesh.Spike({x, size.above, 0.0f}, {x, size.above + kToothLength * 0.6f, 0.0f}, spacing * 0.5f);
    }
    return mesh.Build("Spiked gate");
}

engine::MeshPtr BarredGate(const GateSize& size) {
    constexpr int kBars = 5;
    constexpr float kBar = 0.18f;
    constexpr float kBarredHeight = 1.1f;
    MeshBuilder mesh;
    AddPosts(mesh, size, size.above);
    const float lower = size.above - kBarredHeight;
    AddCrossBar(mesh, size, size.above - kBar, size.above);
    AddCrossBar(mesh, size, lower - kBar, lower);
    // One more space than bars, so there is a gap beside each post too: a width of 6 puts the bars
    // at -2, -1, 0, 1 and 2.
    const float spacing = size.width / (kBars + 1);
    for (int i = 1; i <= kBars; ++i) {
        const float x = -size.width * 0.5f + spacing * static_cast<float>(i);
        mesh.Box({x - kBar * 0.5f, lower, -kBar * 0.5f}, {x + kBar * 0.5f, size.above - kBar, kBar * 0.5f});
    }
    // The same bars low on each post, a barrier the cart squeezes between.
    for (const float side : {-1.0f, 1.0f})
        mesh.TiltedBox({side * (size.width * 0.5f - 0.35f), 0.0f, 0.0f}, {0.9f, kBar, kBar}, side * 45.0f);
    return mesh.Build("Barred gate");
}

engine::MeshPtr BannerPosts(const GateSize& size) {
    MeshBuilder mesh;
    AddPosts(mesh, size, size.above);
    return mesh.Build("Banner posts");
}

engine::MeshPtr BannerSquares(const GateSize& size, bool dark) {
    constexpr float kDepth = 0.06f;
    // A whole number of columns makes the rows end flush at both posts: a width of 4.2 gives 8
    // squares of 0.525. At least two are needed for both colours to appear in a row.
    const int columns = std::max(2, static_cast<int>(std::lround(size.width / kBannerSquare)));
    const float square = size.width / static_cast<float>(columns);
    MeshBuilder mesh;
    for (int row = 0; row < kBannerRows; ++row)
        for (int column = 0; column < columns; ++column) {
            // The light and dark calls walk the same grid and share it out by parity, so together
            // they fill it without overlap. The top left square is light.
            if (((row + column) % 2 == 1) != dark) continue;
            const float x = -size.width * 0.5f + square * static_cast<float>(column);
            const float y = size.above - square * static_cast<float>(row + 1);
            mesh.Box({x, y, -kDepth}, {x + square, y + square, kDepth});
        }
    return mesh.Build(dark ? "Banner dark squares" : "Banner light squares");
}

engine::MeshPtr GateLeaf(float width, float height) {
    constexpr float kBar = 0.12f;
    constexpr float kDepth = 0.08f;
    MeshBuilder mesh;
    for (const float y : {0.0f, height - kBar}) mesh.Box({0.0f, y, -kDepth}, {width, y + kBar, kDepth});  // rails
    // The stiles fit between the rails without overlapping them, which needs a height above 0.24.
    for (const float x : {0.0f, width - kBar})  // stiles
        mesh.Box({x, kBar, -kDepth}, {x + kBar, height - kBar, kDepth});
    // The brace from the foot of the hinge to the top of the far stile.
    const float across = width - 2.0f * kBar;
    // A leaf of 2.24 by 1.24 leaves 2 by 1 inside the frame, so the brace is about 2.24 long and
    // rises at 26.6 degrees.
    const float up = height - 2.0f * kBar;
    const float length = std::sqrt(across * across + up * up);
    // TiltedBox takes whole sizes, where the boxes above go kDepth to each side: the brace is 0.12
    // deep in a frame of 0.16, set back 0.02 on both faces.
    mesh.TiltedBox({width * 0.5f, height * 0.5f, 0.0f}, {length, kBar, kDepth * 1.5f},
                   glm::degrees(std::atan2(up, across)));
    return mesh.Build("Gate leaf");
}

}  // namespace ProceduralMeshes
