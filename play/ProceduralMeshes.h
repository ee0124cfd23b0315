#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

// The park's own shapes, made in code: the rail section and tie that track pieces are swept
// from, the coaster's body, riders and visitors, the zone gates, stars and plain blocks.
// Every shape is a handful of flat-shaded boxes and faces, so a whole level stays a few
// thousand triangles.

// Builds a mesh face by face. Every face gets corners of its own, so normals stay flat.
// A face is seen from the side its normal points to, where its corners run clockwise.
class MeshBuilder {
public:
    // Which faces of a box to build: the four around its z axis, the two across it.
    enum BoxFaces : unsigned { kSides = 1, kEnds = 2, kAllFaces = kSides | kEnds };

    // A flat triangle seen from the side `outward` points to, whichever order the corners
    // come in.
    MeshBuilder& Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward);
    // A flat quad seen from the side `outward` points to; corners go round its edge.
    MeshBuilder& Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                      const glm::vec3& outward);
    // An axis-aligned box between two opposite corners, facing outwards.
    MeshBuilder& Box(const glm::vec3& low, const glm::vec3& high, BoxFaces faces = kAllFaces);
    // A box of the given size around `centre`, turned by `rollDegrees` about the z axis.
    MeshBuilder& TiltedBox(const glm::vec3& centre, const glm::vec3& size, float rollDegrees);
    // A four-sided pyramid on a square base of the given width, pointing from the base's
    // centre to `tip`; the base is across the pointing direction.
    MeshBuilder& Spike(const glm::vec3& baseCentre, const glm::vec3& tip, float baseWidth);

    std::size_t triangleCount() const { return indices_.size() / 3; }
    engine::MeshPtr Build(std::string name) const;

private:
    void AddCorner(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

namespace ProceduralMeshes {

// Two running rails over a spine beam, one unit long along z (-0.5 to +0.5), hanging below
// the curve the cart rides on. The end faces are the caps of a piece's open ends.
engine::MeshPtr RailSection();
// A cross tie under the rails, tying them to the spine.
engine::MeshPtr Tie();
// A unit cube around the origin, for blocks scaled to their size.
engine::MeshPtr UnitCube();
// The coaster body around the cart's centre: floor, sides, a raised nose and a back rest,
// about as big as the cart's collider.
engine::MeshPtr CoasterBody();
// A visitor's figure, about 1.8 tall and facing +z, in parts that turn at their joints:
// each part's origin is the joint it hangs from or stands on, placed as FigureJoints says.
struct FigureJoints {
    float hipHeight;     // the legs' joints over the feet; the body stands on them too
    float hipApart;      // each leg's joint from the middle
    float shoulderRise;  // the arms' joints over the hips
    float shoulderApart;
    float neckRise;      // the head's joint over the hips
};
inline constexpr FigureJoints kFigureJoints{0.8f, 0.115f, 0.56f, 0.31f, 0.62f};
engine::MeshPtr FigureTorso();  // up from the hips
engine::MeshPtr FigureHead();   // up from the neck, its nose to +z
engine::MeshPtr FigureArm();    // down from the shoulder
engine::MeshPtr FigureLeg();    // down from the hip to the foot
// A seated rider: torso and head above the seat, which lies 0.75 below the origin.
engine::MeshPtr SeatedRider();
// A five-pointed star about 1.4 across, upright in the xy plane, a little thick along z.
engine::MeshPtr Star();
// A flat square of the given width on y = 0, facing up.
engine::MeshPtr GroundSquare(float width);
// A way point: a gem of eight faces, 1.2 across and 1.8 tall, around the origin.
engine::MeshPtr WaypointGem();
// The arrow that shows the way to the next way point: a flat shaft and head pointing +z,
// 0.6 long around the origin.
engine::MeshPtr WayArrow();
// A tip's sign beside the track: a post from the origin up to a square board facing +z
// and -z; the board's letter "i" is a mesh of its own, to show in a colour of its own.
engine::MeshPtr TipSign();
engine::MeshPtr TipLetter();

// The zone gates stand across the track around its rails: `width` wide, from `below` under
// the rails to `above` over them. Each kind has its own outline, so they tell apart
// without their colours.
struct GateSize {
    float width;
    float below;
    float above;
};
engine::MeshPtr ArchGate(const GateSize& size);    // excitement: a round arch
engine::MeshPtr SpikedGate(const GateSize& size);  // fear: teeth hanging from the lintel
engine::MeshPtr BarredGate(const GateSize& size);  // obstacle: posts crossed by bars
// The finish banner over two posts: its light and its dark squares as two meshes, to be
// shown in two colours.
engine::MeshPtr BannerPosts(const GateSize& size);
engine::MeshPtr BannerSquares(const GateSize& size, bool dark);
// One leaf of a swing gate across the track, hinged at the origin and reaching `width`
// along +x, from y = 0 up to `height`: a frame with a brace across it.
engine::MeshPtr GateLeaf(float width, float height);

}  // namespace ProceduralMeshes
