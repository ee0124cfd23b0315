#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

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
// mesh. The output lists are kept between generations, so rebuilding a piece whose
// size has not grown allocates nothing here.
class TrackMeshGenerator {
public:
    static constexpr int MaxTiesCount = 800;
    static constexpr int MaxRailSegments = 300;

    engine::MeshPtr sourceRailMesh;  // the rail source last split
    engine::MeshPtr tieMesh;         // read afresh at every generation
    std::optional<MiniMesh> railMesh;  // triangles crossing z = 0: swept along the curve
    std::optional<MiniMesh> capMesh;   // triangles on one side of z = 0: the end faces

    // Keeps the tie mesh, and splits the rail source when it is a different mesh from
    // the last one. An absent rail source leaves the previous split in place.
    void SetMeshes(const engine::MeshPtr& sourceRailMesh, const engine::MeshPtr& tieMesh);

    // The curve parameters of the rail's sample poses: i / n for i = 0 ... n, n being the
    // piece's resolution × length rounded half to even and held within 1..300.
    static std::vector<float> GetSteps(const Track& track);

    // Replaces the contents of mesh with the piece's rails, caps and ties, in the piece's
    // own frame.
    void GenerateMesh(engine::Mesh& mesh, const Track& track);

private:
    struct Placement;
    struct Writer;

    // Leaves the entries a list grows by default-initialised (plain vectors and numbers
    // stay unwritten), for lists that are sized first and filled in place right after.
    template <class T>
    class UninitializedAllocator : public std::allocator<T> {
    public:
        template <class U>
        struct rebind {
            using other = UninitializedAllocator<U>;
        };

        UninitializedAllocator() = default;
        template <class U>
        UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

        template <class U>
        void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
            ::new (static_cast<void*>(at)) U;
        }
        template <class U, class... Args>
        void construct(U* at, Args&&... args) {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    template <class T>
    using OutputList = std::vector<T, UninitializedAllocator<T>>;

    using IndexMap = std::vector<std::uint32_t>;  // source vertex index → destination index
    // Copies one source triangle into a destination mesh, reusing the destination
    // vertex already made from the same source vertex.
    using _addFaceSig = void(const engine::Mesh& source, const std::array<std::uint32_t, 3>& corners,
                             IndexMap& indexMap, MiniMesh& destination);
    static _addFaceSig AddFace;

    static int RailSegmentCount(const Track& track);
    static int TieCount(const Track& track);

    void SplitRailSource(const engine::Mesh& source);
    void AppendRails(const MiniMesh& rail, const Track& track);
    void AppendCaps(const MiniMesh& cap, const Track& track);
    void AppendTies(const engine::Mesh& tie, const Track& track);

    // Makes room for a stage's exact output and hands out where it goes.
    Writer Grow(std::size_t vertexCount, std::size_t indexCount);
    // Drops the part of a stage's room that was not written.
    void TrimTo(const Writer& writer);

    // The last generation's output and working lists, kept for their capacity.
    OutputList<glm::vec3> positions_;
    OutputList<glm::vec3> normals_;
    OutputList<glm::vec2> uvs_;
    OutputList<std::uint32_t> indices_;
    MiniMesh tieSource_;  // the tie mesh as read at the last generation
    std::vector<std::uint32_t> allTieVertices_;  // 0 ... tie vertex count - 1
    std::vector<std::uint32_t> rearVertices_;   // rail vertices placed by a segment's earlier pose
    std::vector<std::uint32_t> frontVertices_;  // and by its later pose
};

}  // namespace Velocor::Track
