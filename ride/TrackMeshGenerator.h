#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"
#include "ride/TrackCurve.h"

namespace Velocor::Track {

class Track;

// One corner of a triangle, as the generator copies it from a source mesh.
struct Vertex {
    glm::vec3 pos{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};
};

// A small triangle list with vertices of its own; `tris` holds three indices into
// `verts` per triangle.
struct MiniMesh {
    std::vector<Vertex> verts;
    std::vector<std::uint32_t> tris;
};

namespace ListExtensions {

// Makes room for neededCount more entries: when the free capacity falls short, the
// capacity grows by neededCount, so a list filled in stages of known size is
// allocated at most once per stage.
template <class T, class Allocator>
void EnsureSpace(std::vector<T, Allocator>& list, std::size_t neededCount) {
    if (list.capacity() - list.size() < neededCount) list.reserve(list.capacity() + neededCount);
}

}  // namespace ListExtensions

// Builds the visible and collidable geometry of a track piece from two small source
// meshes: a unit stretch of rail (z from -0.5 to +0.5) swept along the piece's curve,
// closed at open ends by the rail source's end faces, and a tie repeated at even
// distances. The rail source is split into its swept part and its caps once per source
// mesh. The finished lists are swapped into the mesh, and the mesh's previous lists are
// kept for the next generation, so rebuilding a piece whose size has not grown neither
// allocates nor copies.
class TrackMeshGenerator {
public:
    static constexpr int MaxTiesCount = 800;
    static constexpr int MaxRailSegments = 300;

    engine::MeshPtr sourceRailMesh;  // the rail source last split
    engine::MeshPtr tieMesh;         // read afresh at every generation
    std::optional<MiniMesh> railMesh;  // triangles crossing z = 0: swept along the curve
    std::optional<MiniMesh> capMesh;   // triangles on one side of z = 0: the end faces

    // Keeps the tie mesh, and splits the rail source (and readies the parts for placing)
    // when it is a different mesh from the last one. An absent rail source leaves the
    // previous split in place.
    void SetMeshes(const engine::MeshPtr& sourceRailMesh, const engine::MeshPtr& tieMesh);

    // The curve parameters of the rail's sample poses: i / n for i = 0 ... n, n being the
    // piece's resolution × length rounded half to even and held within 1..300.
    static std::vector<float> GetSteps(const Track& track);

    // Replaces the contents of mesh with the piece's rails, caps and ties, in the piece's
    // own frame.
    void GenerateMesh(engine::Mesh& mesh, const Track& track);

private:
    // Vertices are placed four at a time. A quad's twelve output floats (four vec3s)
    // are laid out as "lanes": lane k is component k % 3 of vertex k / 3, and every
    // per-vertex input is repeated into the lanes of its vertex. Placing a quad is then
    // the same multiply-add on all twelve lanes, done as three vectors of four (a GCC and
    // Clang vector type; targets without vector registers get plain float code).
    using Float4 = float __attribute__((vector_size(16)));
    struct Lanes {
        Float4 part[3];  // lanes 0-3, 4-7 and 8-11

        void Set(std::size_t lane, float value) { part[lane / 4][lane % 4] = value; }
    };

    // Four source vertices in lanes: position (already shifted along z) and normal.
    struct VertexQuad {
        Lanes x, y, z;
        Lanes normalX, normalY, normalZ;
    };

    // Source vertices ready for placing as one block, each following either the first
    // or the second of the two frames the block is placed by (a rail segment's rear and
    // front, a piece's start and end caps).
    struct PlacementBlock {
        std::vector<VertexQuad> quads;
        std::vector<std::uint8_t> secondFrameSlots;  // per quad: bit i set = vertex i follows the second frame
        std::vector<glm::vec2> uvs;
        std::vector<std::uint32_t> triangles;  // indices into the block's vertices

        std::size_t vertexCount() const { return uvs.size(); }
        // Empties the block and makes room for the given numbers of vertices and indices.
        void Start(std::size_t vertexCount, std::size_t indexCount);
        void Add(const Vertex& vertex, float zShift, bool followsSecondFrame);
    };

    // Which of a piece's ends get caps.
    struct OpenEnds {
        bool start;
        bool end;
        bool operator==(const OpenEnds&) const = default;
    };

    struct FrameLanes;
    struct Writer;

    using IndexMap = std::vector<std::uint32_t>;  // source vertex index → destination index
    // Copies one source triangle into a destination mesh, reusing the destination
    // vertex already made from the same source vertex.
    using _addFaceSig = void(const engine::Mesh& source, const std::array<std::uint32_t, 3>& corners,
                             IndexMap& indexMap, MiniMesh& destination);
    static _addFaceSig AddFace;

    static int RailSegmentCount(const Track& track);
    static int TieCount(const Track& track);

    void SplitRailSource(const engine::Mesh& source);
    void PrepareRail(const MiniMesh& rail);
    void PrepareCaps(const MiniMesh& cap, OpenEnds ends);
    void AppendRails(const Track& track);
    void AppendCaps(const MiniMesh& cap, const Track& track);
    void AppendTies(const engine::Mesh& tie, const Track& track);

    // Makes room for a stage's exact output and hands out where it goes.
    Writer Grow(std::size_t vertexCount, std::size_t indexCount);
    // Drops the part of a stage's room that was not written.
    void TrimTo(const Writer& writer);

    // The output lists being filled (after a generation: the lists the mesh held before),
    // kept for their storage, and how much of them this generation has written.
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::size_t writtenVertices_ = 0;
    std::size_t writtenIndices_ = 0;

    // The sources ready for placing: the swept rail and the caps made from the split rail
    // source (the caps for the open ends they were made for), and the tie as read at
    // the last generation.
    PlacementBlock railBlock_;
    PlacementBlock capBlock_;
    std::optional<OpenEnds> capBlockEnds_;
    PlacementBlock tieBlock_;
    std::vector<TrackCurve::Frame> frames_;  // working list of the stage being built
};

}  // namespace Velocor::Track
