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

namespace engine {
class Object;
}

namespace Velocor::Track {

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
// mesh, and the split is shared by every generator sweeping the same source mesh at the
// same version (a level's pieces mostly share one rail). Every part's size is known before any is built, so the output lists are sized
// once; the finished lists are swapped into the mesh, and the mesh's previous lists are
// kept for the next generation, so rebuilding a piece whose size has not grown neither
// allocates nor copies.
class TrackMeshGenerator {
public:
    static constexpr int MaxTiesCount = 800;
    static constexpr int MaxRailSegments = 300;

    // Which of a piece's ends get caps.
    struct OpenEnds {
        bool start = true;
        bool end = true;
        bool operator==(const OpenEnds&) const = default;
    };

    // What one piece's geometry is swept from, in the piece's own frame.
    struct Sweep {
        const TrackCurve& curve;
        float resolution = 1.0f;   // rail segments per unit of length
        float tieInterval = 2.0f;  // length of curve per tie; no ties unless above 0
        OpenEnds openEnds;
        const engine::Object* owner = nullptr;  // the piece the log lines name
    };

    engine::MeshPtr sourceRailMesh;  // the rail source last split
    engine::MeshPtr tieMesh;         // read afresh at every generation
    // The parts of the rail source last split (absent before any split or when the part
    // has no triangle): the triangles crossing z = 0, swept along the curve, and the
    // triangles on one side of z = 0, the end faces.
    const std::optional<MiniMesh>& railMesh() const;
    const std::optional<MiniMesh>& capMesh() const;

    // Keeps the tie mesh, and splits the rail source (and readies the parts for placing)
    // when it is a different mesh from the last one. An absent rail source leaves the
    // previous split in place.
    void SetMeshes(const engine::MeshPtr& sourceRailMesh, const engine::MeshPtr& tieMesh);

    // The curve parameters of the rail's sample poses: i / n for i = 0 ... n, n being the
    // resolution × the curve's length rounded half to even and held within 1..300.
    static std::vector<float> GetSteps(const Sweep& sweep);

    // Replaces the contents of mesh with the swept rails, the caps and the ties. Tie
    // triangles naming vertices the tie mesh does not have are left out with a warning.
    void GenerateMesh(engine::Mesh& mesh, const Sweep& sweep);

private:
    // Vertices are placed four at a time. A quad's twelve output floats (four vec3s)
    // are laid out as "lanes": lane k is component k % 3 of vertex k / 3, and every
    // per-vertex input is repeated into the lanes of its vertex. Placing a quad is then
    // the same multiply-add on all twelve lanes, done as three vectors of four (a GCC and
    // Clang vector type; targets without vector registers get plain float code).
    using Float4 = float __attribute__((vector_size(16)));
    struct Lanes {
        Float4 part[3];  // lanes 0-3, 4-7 and 8-11
    };

    // One source vertex as placing reads it: position (already shifted along z) and normal.
    struct Corner {
        float x, y, z;
        float normalX, normalY, normalZ;
    };

    // Four source vertices in lanes: position (already shifted along z) and normal, and
    // which of them follow the second frame.
    struct VertexQuad {
        VertexQuad(const std::array<Corner, 4>& corners, std::uint8_t secondFrameSlots);

        Lanes x, y, z;
        Lanes normalX, normalY, normalZ;
        std::uint8_t secondFrameSlots;  // bit i set: vertex i follows the second frame

    private:
        // One value of each of the four vertices, repeated into the three lanes of its vertex.
        static Lanes Repeat(const std::array<Corner, 4>& corners, float Corner::*value);
    };

    // Source vertices ready for placing as one block, each following either the first
    // or the second of the two frames the block is placed by (a rail segment's rear and
    // front, a piece's start and end caps).
    struct PlacementBlock {
        std::vector<VertexQuad> quads;
        std::vector<glm::vec2> uvs;
        std::vector<std::uint32_t> triangles;  // indices into the block's vertices

        std::size_t vertexCount() const { return uvs.size(); }
        // Empties the block and makes room for the given numbers of vertices and indices.
        void Start(std::size_t vertexCount, std::size_t indexCount);
        void Add(const Vertex& vertex, float zShift, bool followsSecondFrame);
        // Lays out the last vertices added when they do not fill a quad.
        void Finish();

    private:
        void LayOutPending();

        // Vertices added since the last whole quad, laid out four at a time.
        std::array<Corner, 4> pending_{};
        std::uint8_t pendingSecondFrameSlots_ = 0;
    };

    struct FrameLanes;
    struct Writer;

    // A rail source split into its parts, the swept part and the caps ready for placing.
    struct RailSplit {
        std::optional<MiniMesh> rail;
        std::optional<MiniMesh> cap;
        PlacementBlock railBlock;
        // The caps of each choice of capped ends: the start only, the end only, both.
        std::array<PlacementBlock, 3> capBlocks;

        // The caps of ends of which at least one is open.
        const PlacementBlock& CapBlock(OpenEnds ends) const;
    };
    // The split of the source at its current version, made when no generator has made it yet.
    static std::shared_ptr<const RailSplit> SharedSplit(const engine::MeshPtr& source);
    static RailSplit SplitRailSource(const engine::Mesh& source);
    // Where the caps of ends of which at least one is open stand in RailSplit::capBlocks.
    static std::size_t CapChoice(OpenEnds ends);

    using IndexMap = std::vector<std::uint32_t>;  // source vertex index → destination index
    // Copies one source triangle into a destination mesh, reusing the destination
    // vertex already made from the same source vertex.
    using _addFaceSig = void(const engine::Mesh& source, const std::array<std::uint32_t, 3>& corners,
                             IndexMap& indexMap, MiniMesh& destination);
    static _addFaceSig AddFace;

    static std::size_t RailSegmentCount(const Sweep& sweep);
    static std::size_t TieCount(const Sweep& sweep);

    static void PrepareRail(const MiniMesh& rail, PlacementBlock& block);
    static void PrepareCaps(const MiniMesh& cap, OpenEnds ends, PlacementBlock& block);
    void PrepareTie(const engine::Mesh& tie, const engine::Object* owner);
    void AppendRails(Writer& out, const TrackCurve& curve, std::size_t segments);
    static void AppendCaps(Writer& out, const TrackCurve& curve, const PlacementBlock& caps);
    void AppendTies(Writer& out, const Sweep& sweep, std::size_t ties);

    // Makes room for the whole output and hands out where it goes.
    Writer Reserve(std::size_t vertexCount, std::size_t indexCount);
    // Gives the mesh what the writer wrote.
    void HandOver(const Writer& out, engine::Mesh& mesh);

    // The output lists being filled (after a generation: the lists the mesh held before),
    // kept for their storage.
    engine::MeshList<glm::vec3> positions_;
    engine::MeshList<glm::vec3> normals_;
    engine::MeshList<glm::vec2> uvs_;
    engine::MeshList<std::uint32_t> indices_;

    // The sources ready for placing: the swept rail and the caps of the split rail
    // source, and the tie as read at the last generation.
    std::shared_ptr<const RailSplit> split_;
    PlacementBlock tieBlock_;
    std::vector<TrackCurve::Frame> frames_;  // working list of the stage being built
};

}  // namespace Velocor::Track
