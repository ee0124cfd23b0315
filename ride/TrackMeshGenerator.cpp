#include "ride/TrackMeshGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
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

void WarnOfTrianglesLeftOut(const char* part, const engine::Mesh& source, std::size_t count,
                            const engine::Object* owner) {
    engine::Log::Warning(std::string(part) + " mesh \"" + source.name + "\": " + std::to_string(count) +
                             " triangles name vertices it does not have and are left out",
                         owner);
}

std::optional<MiniMesh> KeepIfAnyTriangle(MiniMesh&& mesh) {
    if (mesh.tris.empty()) return std::nullopt;
    return std::move(mesh);
}

float StepParameter(std::size_t step, std::size_t segmentCount) {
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
    quads.clear();
    quads.reserve((vertexCount + kQuad - 1) / kQuad);
    uvs.clear();
    uvs.reserve(vertexCount);
    triangles.clear();
    triangles.reserve(indexCount);
    pendingSecondFrameSlots_ = 0;
}

void TrackMeshGenerator::PlacementBlock::Add(const Vertex& vertex, float zShift, bool followsSecondFrame) {
    const std::size_t slot = vertexCount() % kQuad;
    pending_[slot] = {vertex.pos.x, vertex.pos.y, vertex.pos.z + zShift,
                      vertex.normal.x, vertex.normal.y, vertex.normal.z};
    if (followsSecondFrame) pendingSecondFrameSlots_ |= static_cast<std::uint8_t>(1u << slot);
    uvs.push_back(vertex.uv);
    if (slot + 1 == kQuad) LayOutPending();
}

void TrackMeshGenerator::PlacementBlock::Finish() {
    const std::size_t filled = vertexCount() % kQuad;
    if (filled == 0) return;
    // The lanes of the missing vertices are placed too, and dropped.
    std::fill(pending_.begin() + static_cast<std::ptrdiff_t>(filled), pending_.end(), Corner{});
    LayOutPending();
}

TrackMeshGenerator::Lanes TrackMeshGenerator::VertexQuad::Repeat(const std::array<Corner, 4>& corners,
                                                                  float Corner::*value) {
    const float a = corners[0].*value, b = corners[1].*value, c = corners[2].*value, d = corners[3].*value;
    return {{Float4{a, a, a, b}, Float4{b, b, c, c}, Float4{c, d, d, d}}};
}

TrackMeshGenerator::VertexQuad::VertexQuad(const std::array<Corner, 4>& corners, std::uint8_t secondFrameSlots)
    : x(Repeat(corners, &Corner::x)),
      y(Repeat(corners, &Corner::y)),
      z(Repeat(corners, &Corner::z)),
      normalX(Repeat(corners, &Corner::normalX)),
      normalY(Repeat(corners, &Corner::normalY)),
      normalZ(Repeat(corners, &Corner::normalZ)),
      secondFrameSlots(secondFrameSlots) {}

void TrackMeshGenerator::PlacementBlock::LayOutPending() {
    quads.emplace_back(pending_, pendingSecondFrameSlots_);
    pendingSecondFrameSlots_ = 0;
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
            const std::uint8_t set = block.quads[q].secondFrameSlots;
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
    if (!sourceRailMesh) return;
    split_ = SharedSplit(sourceRailMesh);
}

namespace {

const std::optional<MiniMesh> kNoPart;

}  // namespace

const std::optional<MiniMesh>& TrackMeshGenerator::railMesh() const { return split_ ? split_->rail : kNoPart; }

const std::optional<MiniMesh>& TrackMeshGenerator::capMesh() const { return split_ ? split_->cap : kNoPart; }

std::shared_ptr<const TrackMeshGenerator::RailSplit> TrackMeshGenerator::SharedSplit(const engine::MeshPtr& source) {
    // One split per source mesh alive, at the version last asked for; generators that
    // split an older version keep theirs.
    struct Known {
        std::weak_ptr<const engine::Mesh> source;
        std::uint64_t version;
        std::shared_ptr<const RailSplit> split;
    };
    static std::vector<Known> known;
    std::erase_if(known, [](const Known& k) { return k.source.expired(); });
    const auto same = [&](const Known& k) { return !k.source.owner_before(source) && !source.owner_before(k.source); };
    auto found = std::find_if(known.begin(), known.end(), same);
    if (found != known.end() && found->version == source->version()) return found->split;
    auto split = std::make_shared<const RailSplit>(SplitRailSource(*source));
    if (found != known.end())
        *found = {source, source->version(), split};
    else
        known.push_back({source, source->version(), split});
    return split;
}

std::vector<float> TrackMeshGenerator::GetSteps(const Sweep& sweep) {
    const std::size_t segments = RailSegmentCount(sweep);
    std::vector<float> steps(segments + 1);
    for (std::size_t i = 0; i <= segments; ++i) steps[i] = StepParameter(i, segments);
    return steps;
}

void TrackMeshGenerator::GenerateMesh(engine::Mesh& mesh, const Sweep& sweep) {
    const std::optional<MiniMesh>& rail = railMesh();
    const std::optional<MiniMesh>& cap = capMesh();
    if (!rail && !cap && !tieMesh) {
        mesh.Clear();
        return;
    }
    // Every part is made ready and counted first, so the output is sized once.
    const std::size_t segments = rail ? RailSegmentCount(sweep) : 0;
    const bool capped = cap && (sweep.openEnds.start || sweep.openEnds.end);
    const PlacementBlock* caps = capped ? &split_->CapBlock(sweep.openEnds) : nullptr;
    const std::size_t ties = tieMesh ? TieCount(sweep) : 0;
    if (ties > 0) PrepareTie(*tieMesh, sweep.owner);

    const std::size_t capVertices = capped ? caps->vertexCount() : 0;
    const std::size_t capIndices = capped ? caps->triangles.size() : 0;
    const std::size_t railVertices = segments > 0 ? split_->railBlock.vertexCount() : 0;
    const std::size_t railIndices = segments > 0 ? split_->railBlock.triangles.size() : 0;
    Writer out = Reserve(segments * railVertices + capVertices + ties * tieBlock_.vertexCount(),
                         segments * railIndices + capIndices + ties * tieBlock_.triangles.size());
    frames_.reserve(std::max(segments + 1, ties));
    if (segments > 0) AppendRails(out, sweep.curve, segments);
    if (capped) AppendCaps(out, sweep.curve, *caps);
    if (ties > 0) AppendTies(out, sweep, ties);
    HandOver(out, mesh);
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

std::size_t TrackMeshGenerator::RailSegmentCount(const Sweep& sweep) {
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    const float wanted = std::nearbyint(sweep.resolution * sweep.curve.Length());
    if (!(wanted >= 1.0f)) return 1;  // NaN included
    if (wanted >= static_cast<float>(MaxRailSegments)) return MaxRailSegments;
    return static_cast<std::size_t>(wanted);
}

std::size_t TrackMeshGenerator::TieCount(const Sweep& sweep) {
    if (!(sweep.tieInterval > 0.0f)) return 0;
    const float fitting = std::floor(sweep.curve.Length() / sweep.tieInterval);
    if (!(fitting >= 1.0f)) return 0;
    if (fitting >= static_cast<float>(MaxTiesCount)) return MaxTiesCount;
    return static_cast<std::size_t>(fitting);
}

TrackMeshGenerator::RailSplit TrackMeshGenerator::SplitRailSource(const engine::Mesh& source) {
    const std::size_t vertexCount = source.vertices().size();
    const engine::MeshList<std::uint32_t>& triangles = source.triangles();
    // Either part holds at most every source vertex and triangle.
    MiniMesh rail;
    MiniMesh cap;
    for (MiniMesh* part : {&rail, &cap}) {
        part->verts.reserve(vertexCount);
        part->tris.reserve(triangles.size());
    }
    IndexMap railMap(vertexCount, kUnmapped);
    IndexMap capMap(vertexCount, kUnmapped);

    std::size_t leftOut = 0;
    for (std::size_t t = 0; t + 3 <= triangles.size(); t += 3) {
        const std::array<std::uint32_t, 3> corners{triangles[t], triangles[t + 1], triangles[t + 2]};
        if (!ReferencesExistingVertices(corners, vertexCount)) {
            ++leftOut;
            continue;
        }
        int cornersBehindMiddle = 0;
        for (std::uint32_t corner : corners)
            if (source.vertices()[corner].z <= 0.0f) ++cornersBehindMiddle;
        const bool crossesMiddle = cornersBehindMiddle == 1 || cornersBehindMiddle == 2;
        if (crossesMiddle)
            AddFace(source, corners, railMap, rail);
        else
            AddFace(source, corners, capMap, cap);
    }
    if (leftOut > 0) WarnOfTrianglesLeftOut("Rail", source, leftOut, nullptr);
    RailSplit split{KeepIfAnyTriangle(std::move(rail)), KeepIfAnyTriangle(std::move(cap)), {}, {}};
    if (split.rail) PrepareRail(*split.rail, split.railBlock);
    if (split.cap)
        for (OpenEnds ends : {OpenEnds{true, false}, OpenEnds{false, true}, OpenEnds{true, true}})
            PrepareCaps(*split.cap, ends, split.capBlocks[CapChoice(ends)]);
    return split;
}

std::size_t TrackMeshGenerator::CapChoice(OpenEnds ends) {
    return (ends.start ? 1u : 0u) + (ends.end ? 2u : 0u) - 1u;
}

const TrackMeshGenerator::PlacementBlock& TrackMeshGenerator::RailSplit::CapBlock(OpenEnds ends) const {
    return capBlocks[CapChoice(ends)];
}

// The rear half of the rail source (z < 0) is shifted onto a segment's earlier pose, the
// front half onto its later one.
void TrackMeshGenerator::PrepareRail(const MiniMesh& rail, PlacementBlock& block) {
    block.Start(rail.verts.size(), rail.tris.size());
    for (const Vertex& v : rail.verts) {
        const bool atRear = v.pos.z < 0.0f;
        block.Add(v, atRear ? kHalfRail : -kHalfRail, !atRear);
    }
    block.Finish();
    block.triangles.assign(rail.tris.begin(), rail.tris.end());
}

// Start caps (triangles whose first corner lies behind the middle) close an open start
// and follow the start pose, end caps an open end and follow the end pose. Cap triangles
// get vertices of their own.
void TrackMeshGenerator::PrepareCaps(const MiniMesh& cap, OpenEnds ends, PlacementBlock& block) {
    block.Start(cap.tris.size(), cap.tris.size());
    for (std::size_t t = 0; t + 3 <= cap.tris.size(); t += 3) {
        const bool startCap = cap.verts[cap.tris[t]].pos.z < 0.0f;
        if (!(startCap ? ends.start : ends.end)) continue;
        for (std::size_t corner = t; corner < t + 3; ++corner) {
            block.triangles.push_back(static_cast<std::uint32_t>(block.vertexCount()));
            block.Add(cap.verts[cap.tris[corner]], startCap ? kHalfRail : -kHalfRail, !startCap);
        }
    }
    block.Finish();
}

// The tie is read afresh at every generation; only whole triangles naming its own
// vertices are placed.
void TrackMeshGenerator::PrepareTie(const engine::Mesh& tie, const engine::Object* owner) {
    const std::size_t vertexCount = tie.vertices().size();
    const engine::MeshList<std::uint32_t>& triangles = tie.triangles();
    tieBlock_.Start(vertexCount, triangles.size());
    for (std::uint32_t v = 0; v < vertexCount; ++v) tieBlock_.Add(ReadVertex(tie, v), 0.0f, false);
    tieBlock_.Finish();
    std::size_t leftOut = 0;
    for (std::size_t t = 0; t + 3 <= triangles.size(); t += 3) {
        const std::array<std::uint32_t, 3> corners{triangles[t], triangles[t + 1], triangles[t + 2]};
        if (ReferencesExistingVertices(corners, vertexCount))
            tieBlock_.triangles.insert(tieBlock_.triangles.end(), corners.begin(), corners.end());
        else
            ++leftOut;
    }
    if (leftOut > 0) WarnOfTrianglesLeftOut("Tie", tie, leftOut, owner);
}

// Each segment stretches the unit rail between two consecutive sample poses, so
// neighbouring segments share their joint positions exactly.
void TrackMeshGenerator::AppendRails(Writer& out, const TrackCurve& curve, std::size_t segments) {
    frames_.resize(segments + 1);
    for (std::size_t step = 0; step <= segments; ++step)
        frames_[step] = curve.GetFrameAt(StepParameter(step, segments));
    for (std::size_t segment = 0; segment < segments; ++segment)
        out.Place(split_->railBlock, frames_[segment], frames_[segment + 1]);
}

void TrackMeshGenerator::AppendCaps(Writer& out, const TrackCurve& curve, const PlacementBlock& caps) {
    out.Place(caps, kStartFrame, curve.GetFrameAt(1.0f));
}

// Ties sit at the middles of equal stretches of the curve.
void TrackMeshGenerator::AppendTies(Writer& out, const Sweep& sweep, std::size_t ties) {
    const TrackCurve& curve = sweep.curve;
    const float spacing = curve.Length() / static_cast<float>(ties);
    frames_.clear();
    for (float fraction : curve.GetIntervalFractions(spacing * 0.5f, spacing)) {
        frames_.push_back(curve.GetFrameAt(fraction));
        if (frames_.size() == ties) break;
    }
    for (const TrackCurve::Frame& frame : frames_) out.Place(tieBlock_, frame, frame);
    if (frames_.size() < ties) engine::Log::Warning("Tie count didn't match up", sweep.owner);
}

namespace {

// Lists keep the size of the last mesh they held and are overwritten from the front;
// entries beyond that size are added unwritten (mesh lists do not zero them), as the
// stages write every one.
template <class T>
void HoldAtLeast(engine::MeshList<T>& list, std::size_t count) {
    if (list.size() >= count) return;
    ListExtensions::EnsureSpace(list, count - list.size());
    list.resize(count);
}

}  // namespace

TrackMeshGenerator::Writer TrackMeshGenerator::Reserve(std::size_t vertexCount, std::size_t indexCount) {
    HoldAtLeast(positions_, vertexCount);
    HoldAtLeast(normals_, vertexCount);
    HoldAtLeast(uvs_, vertexCount);
    HoldAtLeast(indices_, indexCount);
    return {positions_.data(), normals_.data(), uvs_.data(), indices_.data(), 0};
}

// The lists are handed over whole; the mesh's previous lists come back to be
// overwritten next time.
void TrackMeshGenerator::HandOver(const Writer& out, engine::Mesh& mesh) {
    const auto writtenVertices = static_cast<std::size_t>(out.position - positions_.data());
    positions_.resize(writtenVertices);
    normals_.resize(writtenVertices);
    uvs_.resize(writtenVertices);
    indices_.resize(static_cast<std::size_t>(out.index - indices_.data()));
    mesh.SwapVertices(positions_);
    mesh.SwapNormals(normals_);
    mesh.SwapUVs(uvs_);
    mesh.SwapTriangles(indices_);
}

}  // namespace Velocor::Track
