#include "ride/TrackMeshGenerator.h"

#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "ride/SimpleTransform.h"
#include "ride/Track.h"
#include "ride/TrackCurve.h"

namespace Velocor::Track {

// A pose prepared for placing many vertices: its rotation as a matrix.
struct TrackMeshGenerator::Placement {
    explicit Placement(const SimpleTransform& pose)
        : rotation(glm::mat3_cast(pose.rotation)), position(pose.position) {}

    glm::mat3 rotation;
    glm::vec3 position;
};

// Where a stage writes: the block of output vertices being filled, and the next free
// index entry.
struct TrackMeshGenerator::Writer {
    glm::vec3* position;
    glm::vec3* normal;
    glm::vec2* uv;
    std::uint32_t* index;
    std::uint32_t vertex;  // number of the block's first vertex in the whole mesh

    // Places the listed vertices of a source block, shifted along z by zShift, each at its
    // own place in the block being filled.
    void Place(const Placement& placement, std::span<const Vertex> block, std::span<const std::uint32_t> listed,
               float zShift) {
        // Local copies, so that writing the output cannot be taken to change them.
        const glm::mat3 rotation = placement.rotation;
        const glm::vec3 origin = placement.position;
        glm::vec3* const positions = position;
        glm::vec3* const normals = normal;
        glm::vec2* const uvs = uv;
        for (std::uint32_t i : listed) {
            const Vertex& v = block[i];
            positions[i] = origin + rotation * glm::vec3(v.pos.x, v.pos.y, v.pos.z + zShift);
            normals[i] = rotation * v.normal;
            uvs[i] = v.uv;
        }
    }

    // Closes the block of blockSize vertices with its triangles and starts the next one.
    void FinishBlock(std::size_t blockSize, std::span<const std::uint32_t> triangles) {
        std::uint32_t* out = index;
        for (std::uint32_t i : triangles) *out++ = vertex + i;
        index = out;
        position += blockSize;
        normal += blockSize;
        uv += blockSize;
        vertex += static_cast<std::uint32_t>(blockSize);
    }
};

namespace {

constexpr std::uint32_t kUnmapped = std::numeric_limits<std::uint32_t>::max();

// The source rail runs from z = -0.5 to +0.5; its ends are moved onto the sample poses.
constexpr float kHalfRail = 0.5f;

// Missing normals or texture coordinates read as zero.
Vertex ReadVertex(const engine::Mesh& mesh, std::uint32_t index) {
    Vertex vertex;
    vertex.pos = mesh.vertices()[index];
    if (index < mesh.normals().size()) vertex.normal = mesh.normals()[index];
    if (index < mesh.uv().size()) vertex.uv = mesh.uv()[index];
    return vertex;
}

bool ReferencesExistingVertices(const std::array<std::uint32_t, 3>& corners, std::size_t vertexCount) {
    for (std::uint32_t corner : corners)
        if (corner >= vertexCount) return false;
    return true;
}

std::optional<MiniMesh> KeepIfAnyTriangle(MiniMesh&& mesh) {
    if (mesh.tris.empty()) return std::nullopt;
    return std::move(mesh);
}

float StepParameter(int step, int segmentCount) {
    return static_cast<float>(step) / static_cast<float>(segmentCount);
}

}  // namespace

void TrackMeshGenerator::SetMeshes(const engine::MeshPtr& newSourceRailMesh, const engine::MeshPtr& newTieMesh) {
    tieMesh = newTieMesh;
    if (newSourceRailMesh == sourceRailMesh) return;
    sourceRailMesh = newSourceRailMesh;
    if (sourceRailMesh) SplitRailSource(*sourceRailMesh);
}

std::vector<float> TrackMeshGenerator::GetSteps(const Track& track) {
    const int segments = RailSegmentCount(track);
    std::vector<float> steps(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) steps[static_cast<std::size_t>(i)] = StepParameter(i, segments);
    return steps;
}

void TrackMeshGenerator::GenerateMesh(engine::Mesh& mesh, const Track& track) {
    if (!railMesh && !capMesh && !tieMesh) {
        mesh.Clear();
        return;
    }
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();

    if (railMesh) AppendRails(*railMesh, track);
    if (capMesh) AppendCaps(*capMesh, track);
    if (tieMesh) AppendTies(*tieMesh, track);

    mesh.Clear();
    mesh.SetVertices(positions_);
    mesh.SetNormals(normals_);
    mesh.SetUVs(uvs_);
    mesh.SetTriangles(indices_);
}

void TrackMeshGenerator::AddFace(const engine::Mesh& source, const std::array<std::uint32_t, 3>& corners,
                                 IndexMap& indexMap, MiniMesh& destination) {
    for (std::uint32_t corner : corners) {
        std::uint32_t& mapped = indexMap[corner];
        if (mapped == kUnmapped) {
            mapped = static_cast<std::uint32_t>(destination.verts.size());
            destination.verts.push_back(ReadVertex(source, corner));
        }
        destination.tris.push_back(mapped);
    }
}

int TrackMeshGenerator::RailSegmentCount(const Track& track) {
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    const float wanted = std::nearbyint(track.resolution * track.Length());
    if (!(wanted >= 1.0f)) return 1;  // NaN included
    if (wanted >= static_cast<float>(MaxRailSegments)) return MaxRailSegments;
    return static_cast<int>(wanted);
}

int TrackMeshGenerator::TieCount(const Track& track) {
    if (!(track.tieInterval > 0.0f)) return 0;
    const float fitting = std::floor(track.Length() / track.tieInterval);
    if (!(fitting >= 1.0f)) return 0;
    if (fitting >= static_cast<float>(MaxTiesCount)) return MaxTiesCount;
    return static_cast<int>(fitting);
}

void TrackMeshGenerator::SplitRailSource(const engine::Mesh& source) {
    MiniMesh rail;
    MiniMesh cap;
    const std::size_t vertexCount = source.vertices().size();
    IndexMap railMap(vertexCount, kUnmapped);
    IndexMap capMap(vertexCount, kUnmapped);

    const std::vector<std::uint32_t>& triangles = source.triangles();
    for (std::size_t t = 0; t + 3 <= triangles.size(); t += 3) {
        const std::array<std::uint32_t, 3> corners{triangles[t], triangles[t + 1], triangles[t + 2]};
        if (!ReferencesExistingVertices(corners, vertexCount)) continue;
        int cornersBehindMiddle = 0;
        for (std::uint32_t corner : corners)
            if (source.vertices()[corner].z <= 0.0f) ++cornersBehindMiddle;
        const bool crossesMiddle = cornersBehindMiddle == 1 || cornersBehindMiddle == 2;
        if (crossesMiddle)
            AddFace(source, corners, railMap, rail);
        else
            AddFace(source, corners, capMap, cap);
    }
    railMesh = KeepIfAnyTriangle(std::move(rail));
    capMesh = KeepIfAnyTriangle(std::move(cap));
}

// Each segment stretches the unit rail between two consecutive sample poses: the rear
// half of the source follows the earlier pose, the front half the later one, so
// neighbouring segments share their joint positions exactly.
void TrackMeshGenerator::AppendRails(const MiniMesh& rail, const Track& track) {
    rearVertices_.clear();
    frontVertices_.clear();
    rearVertices_.reserve(rail.verts.size());
    frontVertices_.reserve(rail.verts.size());
    for (std::uint32_t v = 0; v < rail.verts.size(); ++v)
        (rail.verts[v].pos.z < 0.0f ? rearVertices_ : frontVertices_).push_back(v);

    const int segments = RailSegmentCount(track);
    const auto segmentCount = static_cast<std::size_t>(segments);
    Writer out = Grow(segmentCount * rail.verts.size(), segmentCount * rail.tris.size());
    const TrackCurve& curve = track.Curve();
    Placement previous(curve.GetPointAt(StepParameter(0, segments)));
    for (int step = 1; step <= segments; ++step) {
        const Placement current(curve.GetPointAt(StepParameter(step, segments)));
        out.Place(previous, rail.verts, rearVertices_, kHalfRail);
        out.Place(current, rail.verts, frontVertices_, -kHalfRail);
        out.FinishBlock(rail.verts.size(), rail.tris);
        previous = current;
    }
}

// Start caps (triangles whose first corner lies behind the middle) close an open start,
// end caps an open end; forceEndCaps closes both. Cap triangles get vertices of their own.
void TrackMeshGenerator::AppendCaps(const MiniMesh& cap, const Track& track) {
    const bool closeStart = track.PrevTrack() == nullptr || track.forceEndCaps;
    const bool closeEnd = track.NextTrack() == nullptr || track.forceEndCaps;
    if (!closeStart && !closeEnd) return;

    const auto isStartCap = [&cap](std::size_t firstCorner) { return cap.verts[cap.tris[firstCorner]].pos.z < 0.0f; };
    const auto isUsed = [&](std::size_t firstCorner) { return isStartCap(firstCorner) ? closeStart : closeEnd; };

    std::size_t usedCorners = 0;
    for (std::size_t t = 0; t + 3 <= cap.tris.size(); t += 3)
        if (isUsed(t)) usedCorners += 3;
    Writer out = Grow(usedCorners, usedCorners);

    const Placement start(SimpleTransform::identity);
    const Placement end(track.Curve().GetPointAt(1.0f));
    constexpr std::array<std::uint32_t, 3> kCorners{0, 1, 2};
    for (std::size_t t = 0; t + 3 <= cap.tris.size(); t += 3) {
        if (!isUsed(t)) continue;
        const std::array<Vertex, 3> triangle{cap.verts[cap.tris[t]], cap.verts[cap.tris[t + 1]],
                                             cap.verts[cap.tris[t + 2]]};
        if (isStartCap(t))
            out.Place(start, triangle, kCorners, kHalfRail);
        else
            out.Place(end, triangle, kCorners, -kHalfRail);
        out.FinishBlock(triangle.size(), kCorners);
    }
}

// Ties sit at the middles of equal stretches of the curve.
void TrackMeshGenerator::AppendTies(const engine::Mesh& tie, const Track& track) {
    const int count = TieCount(track);
    if (count == 0) return;
    const auto vertexCount = static_cast<std::uint32_t>(tie.vertices().size());
    tieSource_.verts.resize(vertexCount);
    allTieVertices_.resize(vertexCount);
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        tieSource_.verts[v] = ReadVertex(tie, v);
        allTieVertices_[v] = v;
    }
    tieSource_.tris.assign(tie.triangles().begin(), tie.triangles().end());

    const auto tieCount = static_cast<std::size_t>(count);
    Writer out = Grow(tieCount * vertexCount, tieCount * tieSource_.tris.size());
    const float spacing = track.Length() / static_cast<float>(count);
    int placed = 0;
    for (const SimpleTransform& pose : track.Curve().GetIntervals(spacing * 0.5f, spacing)) {
        out.Place(Placement(pose), tieSource_.verts, allTieVertices_, 0.0f);
        out.FinishBlock(vertexCount, tieSource_.tris);
        if (++placed == count) break;
    }
    if (placed < count) {
        TrimTo(out);
        engine::Log::warning("Tie count didn't match up", &track);
    }
}

TrackMeshGenerator::Writer TrackMeshGenerator::Grow(std::size_t vertexCount, std::size_t indexCount) {
    ListExtensions::EnsureSpace(positions_, vertexCount);
    ListExtensions::EnsureSpace(normals_, vertexCount);
    ListExtensions::EnsureSpace(uvs_, vertexCount);
    ListExtensions::EnsureSpace(indices_, indexCount);
    const std::size_t firstVertex = positions_.size();
    const std::size_t firstIndex = indices_.size();
    positions_.resize(firstVertex + vertexCount);
    normals_.resize(firstVertex + vertexCount);
    uvs_.resize(firstVertex + vertexCount);
    indices_.resize(firstIndex + indexCount);
    return {positions_.data() + firstVertex, normals_.data() + firstVertex, uvs_.data() + firstVertex,
            indices_.data() + firstIndex, static_cast<std::uint32_t>(firstVertex)};
}

void TrackMeshGenerator::TrimTo(const Writer& writer) {
    positions_.resize(static_cast<std::size_t>(writer.position - positions_.data()));
    normals_.resize(static_cast<std::size_t>(writer.normal - normals_.data()));
    uvs_.resize(static_cast<std::size_t>(writer.uv - uvs_.data()));
    indices_.resize(static_cast<std::size_t>(writer.index - indices_.data()));
}

}  // namespace Velocor::Track
