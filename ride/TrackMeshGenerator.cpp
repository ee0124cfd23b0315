#include "ride/TrackMeshGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "ride/Track.h"
#include "ride/TrackCurve.h"

namespace Velocor::Track {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "a quad's twelve lanes are copied out as four vec3s");

namespace {

constexpr std::uint32_t kUnmapped = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kQuad = 4;                // vertices placed together
constexpr std::size_t kLanes = 3 * kQuad;       // their output floats
constexpr std::uint8_t kAllSecond = 0b1111;     // every vertex of a quad follows the second frame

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

const TrackCurve::Frame kStartFrame{glm::vec3(0.0f), glm::mat3(1.0f)};

// Four unsigned integers in one vector register, like Float4.
using UInt4 = std::uint32_t __attribute__((vector_size(16)));

// Bit masks over the twelve lanes of a quad.
struct LaneBits {
    UInt4 part[3];
};

// For each set of a quad's vertices (bit i: vertex i), its lanes with every bit set.
const std::array<LaneBits, kAllSecond + 1> kSecondFrameLanes = [] {
    std::array<LaneBits, kAllSecond + 1> masks{};
    for (std::size_t set = 0; set < masks.size(); ++set)
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            masks[set].part[lane / 4][lane % 4] = (set >> (lane / 3) & 1u) != 0 ? 0xFFFFFFFFu : 0u;
    return masks;
}();

}  // namespace

void TrackMeshGenerator::PlacementBlock::Start(std::size_t vertexCount, std::size_t indexCount) {
    const std::size_t quadCount = (vertexCount + kQuad - 1) / kQuad;
    quads.clear();
    quads.reserve(quadCount);
    secondFrameSlots.clear();
    secondFrameSlots.reserve(quadCount);
    uvs.clear();
    uvs.reserve(vertexCount);
    triangles.clear();
    triangles.reserve(indexCount);
}

void TrackMeshGenerator::PlacementBlock::Add(const Vertex& vertex, float zShift, bool followsSecondFrame) {
    const std::size_t slot = vertexCount() % kQuad;
    if (slot == 0) {
        quads.emplace_back();
        secondFrameSlots.push_back(0);
    }
    VertexQuad& quad = quads.back();
    for (std::size_t lane = 3 * slot; lane < 3 * slot + 3; ++lane) {
        quad.x.Set(lane, vertex.pos.x);
        quad.y.Set(lane, vertex.pos.y);
        quad.z.Set(lane, vertex.pos.z + zShift);
        quad.normalX.Set(lane, vertex.normal.x);
        quad.normalY.Set(lane, vertex.normal.y);
        quad.normalZ.Set(lane, vertex.normal.z);
    }
    if (followsSecondFrame) secondFrameSlots.back() |= static_cast<std::uint8_t>(1u << slot);
    uvs.push_back(vertex.uv);
}

// A frame in lanes: lane k holds row k % 3 of the rotation's three columns and of the
// position.
struct TrackMeshGenerator::FrameLanes {
    Lanes alongX, alongY, alongZ, origin;
};

// Where a stage writes: the block of output vertices being filled, and the next free
// index entry.
struct TrackMeshGenerator::Writer {
    glm::vec3* position;
    glm::vec3* normal;
    glm::vec2* uv;
    std::uint32_t* index;
    std::uint32_t vertex;  // number of the block's first vertex in the whole mesh

    // Places the block's vertices by their frames, appends its triangles and moves on
    // to the next block.
    void Place(const PlacementBlock& block, const TrackCurve::Frame& firstFrame, const TrackCurve::Frame& secondFrame) {
        const FrameLanes first = Spread(firstFrame);
        const FrameLanes second = Spread(secondFrame);
        // Frames mixed for the quads whose vertices follow different frames, made when
        // first needed: mixes[set] is made once bit `set` of madeMixes is set.
        std::array<FrameLanes, kAllSecond + 1> mixes;
        std::uint32_t madeMixes = 0;
        const std::size_t vertexCount = block.vertexCount();
        for (std::size_t q = 0; q < block.quads.size(); ++q) {
            const std::uint8_t set = block.secondFrameSlots[q];
            const FrameLanes* frame = &first;
            if (set == kAllSecond) {
                frame = &second;
            } else if (set != 0) {
                if ((madeMixes >> set & 1u) == 0) {
                    mixes[set] = Mix(first, second, set);
                    madeMixes |= 1u << set;
                }
                frame = &mixes[set];
            }
            const std::size_t firstVertex = q * kQuad;
            PlaceQuad(*frame, block.quads[q], firstVertex, std::min(kQuad, vertexCount - firstVertex));
        }
        std::copy(block.uvs.begin(), block.uvs.end(), uv);
        index = AppendIndices(block.triangles, vertex, index);
        position += vertexCount;
        normal += vertexCount;
        uv += vertexCount;
        vertex += static_cast<std::uint32_t>(vertexCount);
    }

private:
    // Column c of the rotation (or the position) in lanes: lane k holds its row k % 3.
    static Lanes Spread(const glm::vec3& c) {
        Lanes lanes;
        lanes.part[0] = Float4{c.x, c.y, c.z, c.x};
        lanes.part[1] = Float4{c.y, c.z, c.x, c.y};
        lanes.part[2] = Float4{c.z, c.x, c.y, c.z};
        return lanes;
    }

    static FrameLanes Spread(const TrackCurve::Frame& frame) {
        return {Spread(frame.rotation[0]), Spread(frame.rotation[1]), Spread(frame.rotation[2]),
                Spread(frame.position)};
    }

    // Writes the block's vertex indices moved up by base, four at a time where it can.
    static std::uint32_t* AppendIndices(const std::vector<std::uint32_t>& triangles, std::uint32_t base,
                                        std::uint32_t* out) {
        const std::uint32_t* in = triangles.data();
        const std::size_t count = triangles.size();
        std::size_t i = 0;
        for (; i + 4 <= count; i += 4) {
            UInt4 four;
            std::memcpy(&four, in + i, sizeof four);
            four += base;
            std::memcpy(out + i, &four, sizeof four);
        }
        for (; i < count; ++i) out[i] = in[i] + base;
        return out + count;
    }

    // Lanes of the vertices in the set from second, the others from first, copied bit
    // for bit.
    static FrameLanes Mix(const FrameLanes& first, const FrameLanes& second, std::uint8_t set) {
        const LaneBits& fromSecond = kSecondFrameLanes[set];
        return {Choose(first.alongX, second.alongX, fromSecond), Choose(first.alongY, second.alongY, fromSecond),
                Choose(first.alongZ, second.alongZ, fromSecond), Choose(first.origin, second.origin, fromSecond)};
    }

    static Lanes Choose(const Lanes& first, const Lanes& second, const LaneBits& fromSecond) {
        Lanes chosen;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto a = std::bit_cast<UInt4>(first.part[i]);
            const auto b = std::bit_cast<UInt4>(second.part[i]);
            chosen.part[i] = std::bit_cast<Float4>((a & ~fromSecond.part[i]) | (b & fromSecond.part[i]));
        }
        return chosen;
    }

    // position = origin + rotation × source position, normal = rotation × source normal,
    // on all twelve lanes at once; the first `count` vertices are written out.
    void PlaceQuad(const FrameLanes& frame, const VertexQuad& quad, std::size_t firstVertex, std::size_t count) {
        if (count == kQuad) {
            PlaceLanes(frame, quad, position + firstVertex, normal + firstVertex);
            return;
        }
        std::array<glm::vec3, kQuad> positions;
        std::array<glm::vec3, kQuad> normals;
        PlaceLanes(frame, quad, positions.data(), normals.data());
        std::copy_n(positions.begin(), count, position + firstVertex);
        std::copy_n(normals.begin(), count, normal + firstVertex);
    }

    // Writes four vertices' positions and normals, one vector of four lanes at a time.
    static void PlaceLanes(const FrameLanes& frame, const VertexQuad& quad, glm::vec3* positions, glm::vec3* normals) {
        auto* positionBytes = reinterpret_cast<unsigned char*>(positions);
        auto* normalBytes = reinterpret_cast<unsigned char*>(normals);
        for (std::size_t i = 0; i < 3; ++i) {
            const Float4 placed = frame.origin.part[i] + (frame.alongX.part[i] * quad.x.part[i] +
                                                          frame.alongY.part[i] * quad.y.part[i] +
                                                          frame.alongZ.part[i] * quad.z.part[i]);
            const Float4 turned = frame.alongX.part[i] * quad.normalX.part[i] +
                                  frame.alongY.part[i] * quad.normalY.part[i] +
                                  frame.alongZ.part[i] * quad.normalZ.part[i];
            std::memcpy(positionBytes + i * sizeof(Float4), &placed, sizeof placed);
            std::memcpy(normalBytes + i * sizeof(Float4), &turned, sizeof turned);
        }
    }
};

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
    writtenVertices_ = 0;
    writtenIndices_ = 0;

    if (railMesh) AppendRails(track);
    if (capMesh) AppendCaps(*capMesh, track);
    if (tieMesh) AppendTies(*tieMesh, track);

    // The lists are handed over whole; the mesh's previous lists come back to be
    // overwritten next time.
    positions_.resize(writtenVertices_);
    normals_.resize(writtenVertices_);
    uvs_.resize(writtenVertices_);
    indices_.resize(writtenIndices_);
    mesh.SwapVertices(positions_);
    mesh.SwapNormals(normals_);
    mesh.SwapUVs(uvs_);
    mesh.SwapTriangles(indices_);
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
    if (railMesh) PrepareRail(*railMesh);
    capBlockEnds_.reset();
}

// The rear half of the rail source (z < 0) is shifted onto a segment's earlier pose, the
// front half onto its later one.
void TrackMeshGenerator::PrepareRail(const MiniMesh& rail) {
    railBlock_.Start(rail.verts.size(), rail.tris.size());
    for (const Vertex& v : rail.verts) {
        const bool atRear = v.pos.z < 0.0f;
        railBlock_.Add(v, atRear ? kHalfRail : -kHalfRail, !atRear);
    }
    railBlock_.triangles.assign(rail.tris.begin(), rail.tris.end());
}

// Start caps (triangles whose first corner lies behind the middle) close an open start
// and follow the start pose, end caps an open end and follow the end pose. Cap triangles
// get vertices of their own.
void TrackMeshGenerator::PrepareCaps(const MiniMesh& cap, OpenEnds ends) {
    capBlock_.Start(cap.tris.size(), cap.tris.size());
    for (std::size_t t = 0; t + 3 <= cap.tris.size(); t += 3) {
        const bool startCap = cap.verts[cap.tris[t]].pos.z < 0.0f;
        if (!(startCap ? ends.start : ends.end)) continue;
        for (std::size_t corner = t; corner < t + 3; ++corner) {
            capBlock_.triangles.push_back(static_cast<std::uint32_t>(capBlock_.vertexCount()));
            capBlock_.Add(cap.verts[cap.tris[corner]], startCap ? kHalfRail : -kHalfRail, !startCap);
        }
    }
    capBlockEnds_ = ends;
}

// Each segment stretches the unit rail between two consecutive sample poses, so
// neighbouring segments share their joint positions exactly.
void TrackMeshGenerator::AppendRails(const Track& track) {
    const int segments = RailSegmentCount(track);
    const TrackCurve& curve = track.Curve();
    frames_.resize(static_cast<std::size_t>(segments) + 1);
    for (int step = 0; step <= segments; ++step)
        frames_[static_cast<std::size_t>(step)] = curve.GetFrameAt(StepParameter(step, segments));

    const auto segmentCount = static_cast<std::size_t>(segments);
    Writer out = Grow(segmentCount * railBlock_.vertexCount(), segmentCount * railBlock_.triangles.size());
    for (std::size_t segment = 0; segment < segmentCount; ++segment)
        out.Place(railBlock_, frames_[segment], frames_[segment + 1]);
}

// Caps close a piece's open ends; forceEndCaps closes both.
void TrackMeshGenerator::AppendCaps(const MiniMesh& cap, const Track& track) {
    const OpenEnds ends{track.PrevTrack() == nullptr || track.forceEndCaps,
                        track.NextTrack() == nullptr || track.forceEndCaps};
    if (!ends.start && !ends.end) return;
    if (capBlockEnds_ != ends) PrepareCaps(cap, ends);
    Writer out = Grow(capBlock_.vertexCount(), capBlock_.triangles.size());
    out.Place(capBlock_, kStartFrame, track.Curve().GetFrameAt(1.0f));
}

// Ties sit at the middles of equal stretches of the curve.
void TrackMeshGenerator::AppendTies(const engine::Mesh& tie, const Track& track) {
    const int count = TieCount(track);
    if (count == 0) return;
    const auto vertexCount = static_cast<std::uint32_t>(tie.vertices().size());
    tieBlock_.Start(vertexCount, tie.triangles().size());
    for (std::uint32_t v = 0; v < vertexCount; ++v) tieBlock_.Add(ReadVertex(tie, v), 0.0f, false);
    tieBlock_.triangles.assign(tie.triangles().begin(), tie.triangles().end());

    const auto tieCount = static_cast<std::size_t>(count);
    const TrackCurve& curve = track.Curve();
    const float spacing = track.Length() / static_cast<float>(count);
    frames_.clear();
    frames_.reserve(tieCount);
    for (float fraction : curve.GetIntervalFractions(spacing * 0.5f, spacing)) {
        frames_.push_back(curve.GetFrameAt(fraction));
        if (frames_.size() == tieCount) break;
    }

    Writer out = Grow(tieCount * vertexCount, tieCount * tieBlock_.triangles.size());
    for (const TrackCurve::Frame& frame : frames_) out.Place(tieBlock_, frame, frame);
    if (frames_.size() < tieCount) {
        TrimTo(out);
        engine::Log::warning("Tie count didn't match up", &track);
    }
}

namespace {

// Lists keep the size of the last mesh they held and are overwritten from the front, so
// only entries beyond that size are ever initialised.
template <class T>
void HoldAtLeast(std::vector<T>& list, std::size_t count) {
    if (list.size() >= count) return;
    ListExtensions::EnsureSpace(list, count - list.size());
    list.resize(count);
}

}  // namespace

TrackMeshGenerator::Writer TrackMeshGenerator::Grow(std::size_t vertexCount, std::size_t indexCount) {
    const std::size_t firstVertex = writtenVertices_;
    const std::size_t firstIndex = writtenIndices_;
    writtenVertices_ += vertexCount;
    writtenIndices_ += indexCount;
    HoldAtLeast(positions_, writtenVertices_);
    HoldAtLeast(normals_, writtenVertices_);
    HoldAtLeast(uvs_, writtenVertices_);
    HoldAtLeast(indices_, writtenIndices_);
    return {positions_.data() + firstVertex, normals_.data() + firstVertex, uvs_.data() + firstVertex,
            indices_.data() + firstIndex, static_cast<std::uint32_t>(firstVertex)};
}

void TrackMeshGenerator::TrimTo(const Writer& writer) {
    writtenVertices_ = static_cast<std::size_t>(writer.position - positions_.data());
    writtenIndices_ = static_cast<std::size_t>(writer.index - indices_.data());
}

}  // namespace Velocor::Track
