/*
 * Checks the generator that turns a curve, a rail source and a tie source into one mesh. The box
 * helpers build sources with known vertex counts, SetMeshes hands them to a generator, and
 * GenerateMesh then writes swept rails, end caps and ties in that order. The tests compare the
 * resulting lists with positions computed from the curve, with hand-counted sizes, or with the
 * output of a second generator. Much of the setup lives in a fixture whose curve, sweep, generator
 * and mesh persist across repeated calls within a test, so leftovers from an earlier generation
 * are part of what is tested. Later tests run the same generation through a Track component, and
 * the last one covers the list growth helper.
 */
#include "ride/TrackMeshGenerator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "ride/Track.h"
#include "tests/engine/math/NearChecks.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceMeshBuilder.h"

namespace Velocor::Track {
namespace {

using engine::math::AngleAxis;
using testing_support::VecNear;

using testsupport::SourceMeshBuilder;

// A unit stretch of rail: a box from z = -0.5 to +0.5 whose four sides are swept and
// whose two end faces are the caps.
engine::MeshPtr RailBox(bool withSides, bool withEnds, bool withFin = false) {
    // x and y are half extents, while back and front lie exactly one unit apart. The sweep test
    // depends on z being only -0.5 or +0.5, because it reads the sign of z to tell which end of a
    // segment a vertex belongs to.
    constexpr float x = 0.1f, y = 0.05f, back = -0.5f, front = 0.5f;
    SourceMeshBuilder box;
    // A fin of one triangle ahead of the sides: 19 swept vertices, and every quad of four
    // after it mixes rear and front corners differently.
    if (withFin) box.Triangle({{{x, 0, back}, {x, 2 * y, back}, {x, 0, front}}});
    // The flags are combined as unsigned and cast back when passed on, since OR-ing the
    // enumerators does not give a BoxFaces. With both arguments false the value is 0.
    const unsigned faces = (withSides ? SourceMeshBuilder::kSides : 0u) | (withEnds ? SourceMeshBuilder::kEnds : 0u);
    box.Box({-x, -y, back}, {x, y, front}, static_cast<SourceMeshBuilder::BoxFaces>(faces));
    return box.Build();
}

// A tie centred on the origin: 6 faces, 24 vertices, 36 indices.
engine::MeshPtr TieBox() { return SourceMeshBuilder().Box({-0.6f, -0.05f, -0.1f}, {0.6f, 0.05f, 0.1f}).Build(); }

// Four corners for each of four sides: neighbouring sides do not share corners, because their
// normals differ.
constexpr int kSideVertices = 16;  // four sides of the rail box
// Placed caps repeat the corners the two triangles have in common, so a face takes 2 * 3 = 6
// vertices, although the split source holds only 4 for it.
constexpr int kCapFaceVertices = 6;  // an end face's two triangles, unshared
constexpr int kTieVertices = 24;

// Averages the points. The span must not be empty, or the division is by zero. For a tie box the
// result is the box centre, since its 24 vertices name each of the 8 corners three times.
glm::vec3 Centre(std::span<const glm::vec3> points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

using Sweep = TrackMeshGenerator::Sweep;

// Both ends get the same tangent factor, so test curves differ only in the end transform.
TrackCurve CurveTo(const SimpleTransform& end) {
    return TrackCurve(CurveType::HermiteV2, end, TrackCurve::sqrt2, TrackCurve::sqrt2);
}

// A generator sweeping a curve that starts as a straight run of length 5 along +Z, with
// both ends open.
class TrackMeshGeneratorTest : public testing::Test {
protected:
    // The log is static state shared between tests. Clearing it here lets a test assert that its
    // entries are empty without seeing messages left by an earlier one.
    TrackMeshGeneratorTest() {
        engine::Log::setEcho(false);
        engine::Log::Clear();
    }

    // Runs the two calls in the order they need, always on the fixture's own generator and mesh.
    // Calling it twice therefore exercises reuse: the generator may still hold an earlier split,
    // and the mesh its earlier lists.
    void Generate(const engine::MeshPtr& rail, const engine::MeshPtr& tie) {
        generator.SetMeshes(rail, tie);
        generator.GenerateMesh(mesh, sweep);
    }

    // Must be declared before sweep, whose initialiser reads it; members are initialised in
    // declaration order.
    TrackCurve curve = CurveTo(SimpleTransform({0, 0, 5}, {1, 0, 0, 0}));
    Sweep sweep{.curve = curve, .resolution = 1.0f, .tieInterval = 2.0f, .openEnds = {}, .owner = nullptr};
    TrackMeshGenerator generator;
    engine::Mesh mesh;
};

struct StepsCase {
    float resolution;
    int segments;
};

// The curve is 5 long, so the unrounded segment count is 5 * resolution. At resolution 0.5 that is
// 2.5, which gives 2 segments, steps 0, 0.5 and 1, and a mesh of 2 * 16 = 32 vertices and 48
// indices. At 100 the 500 is cut to 300.
TEST_F(TrackMeshGeneratorTest, RailSegmentsFollowResolutionRoundedHalfToEvenWithin1To300) {
    const StepsCase cases[] = {
        {1.0f, 5},
        {0.1f, 1},    // 0.5 rounds to 0, raised to 1
        {0.5f, 2},    // 2.5 rounds down to the even 2
        {1.5f, 8},    // 7.5 rounds up to the even 8
        {0.0f, 1},
        {100.0f, 300},
    };
    ASSERT_FLOAT_EQ(curve.Length(), 5.0f);  // so the halves above are exact
    // Without end faces in the source no caps are added, so the vertex count depends on the
    // segments alone.
    const engine::MeshPtr sides = RailBox(true, false);
    for (const StepsCase& c : cases) {
        SCOPED_TRACE(c.resolution);
        sweep.resolution = c.resolution;
        const std::vector<float> steps = TrackMeshGenerator::GetSteps(sweep);
        // There is one more step than segments because both ends of the curve are included. This
        // is an ASSERT because the loop below indexes up to c.segments.
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.segments) + 1);
        for (int i = 0; i <= c.segments; ++i)
            EXPECT_FLOAT_EQ(steps[static_cast<std::size_t>(i)], static_cast<float>(i) / c.segments);

        Generate(sides, nullptr);
        EXPECT_EQ(mesh.vertexCount(), c.segments * kSideVertices);
        // 24 indices per segment: 4 sides of 2 triangles with 3 corners.
        EXPECT_EQ(mesh.triangles().size(), static_cast<std::size_t>(c.segments) * 24);
    }
}

struct SplitCase {
    const char* source;
    bool sides;
    bool ends;
};

TEST_F(TrackMeshGeneratorTest, RailSourceSplitsIntoSweptSidesAndEndCaps) {
    const SplitCase cases[] = {{"box", true, true}, {"sides only", true, false}, {"ends only", false, true}};
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.source);
        // SetMeshes alone performs the split, so no generation is needed. The same generator takes
        // all three sources, so a part found in one source must be gone when the next source lacks
        // it: the caps of "box" may not survive into "sides only".
        generator.SetMeshes(RailBox(c.sides, c.ends), nullptr);
        ASSERT_EQ(generator.railMesh().has_value(), c.sides);
        ASSERT_EQ(generator.capMesh().has_value(), c.ends);
        if (c.sides) {
            // Corners shared by a face's two triangles are copied once.
            EXPECT_EQ(generator.railMesh()->verts.size(), 16u);
            EXPECT_EQ(generator.railMesh()->tris.size(), 24u);
        }
        if (c.ends) {
            // Two end faces of 4 corners and 2 triangles each. Corners are still shared at this
            // stage; they are only separated when a cap is placed.
            EXPECT_EQ(generator.capMesh()->verts.size(), 8u);
            EXPECT_EQ(generator.capMesh()->tris.size(), 12u);
            // Exact comparison works because 0.5 has an exact float representation and the split
            // leaves source positions unchanged.
            for (const Vertex& v : generator.capMesh()->verts) EXPECT_EQ(std::abs(v.pos.z), 0.5f);
        }
    }
}

struct RailCase {
    const char* source;
    bool withFin;

    // GoogleTest finds this by argument-dependent lookup and prints the source name for a
    // parameter instead of its raw bytes.
    friend void PrintTo(const RailCase& c, std::ostream* out) { *out << c.source; }
};

class RailSweep : public TrackMeshGeneratorTest, public testing::WithParamInterface<RailCase> {};

TEST_P(RailSweep, VerticesFollowTheCurveAndSegmentsMeetExactly) {
    // Bends, climbs and rolls the curve, so a wrong rotation or a swapped end shows up in the
    // positions. Only curve is assigned; the test relies on sweep.curve referring to this member,
    // because the expected poses below are read from it.
    curve = CurveTo(SimpleTransform({3, 1, 6}, AngleAxis(60, {0, 1, 0}) * AngleAxis(30, {0, 0, 1})));
    Generate(RailBox(true, false, GetParam().withFin), nullptr);
    const std::vector<Vertex>& rail = generator.railMesh()->verts;
    ASSERT_EQ(rail.size(), GetParam().withFin ? 19u : 16u);
    const std::vector<float> steps = TrackMeshGenerator::GetSteps(sweep);
    const std::size_t segments = steps.size() - 1;
    // Guarantees several joints between segments; with a single segment the joint check below
    // would never run.
    ASSERT_GT(segments, 3u);
    ASSERT_EQ(mesh.vertices().size(), segments * rail.size());

    for (std::size_t s = 0; s < segments; ++s) {
        SCOPED_TRACE(s);
        const SimpleTransform rear = curve.GetPointAt(steps[s]);
        const SimpleTransform front = curve.GetPointAt(steps[s + 1]);
        for (std::size_t v = 0; v < rail.size(); ++v) {
            const Vertex& source = rail[v];
            // A segment's rear corners take the pose at its first step and its front corners the
            // pose at the next one.
            const bool atRear = source.pos.z < 0.0f;
            const SimpleTransform& pose = atRear ? rear : front;
            // Moves the vertex into the plane of its pose, as the pose already supplies the
            // position along the curve. A rear corner goes from -0.5 to 0 and a front corner from
            // 0.5 to 0, leaving only the cross-section offset in x and y.
            const glm::vec3 local(source.pos.x, source.pos.y, source.pos.z + (atRear ? 0.5f : -0.5f));
            // Segments are written one after another, each in source vertex order. With the fin,
            // segment 2 and vertex 4 land at 2 * 19 + 4 = 42.
            const std::size_t out = s * rail.size() + v;
            EXPECT_TRUE(VecNear(mesh.vertices()[out], pose * local, 1e-5f));
            // Normals are directions, so only the rotation applies to them, not the translation.
            EXPECT_TRUE(VecNear(mesh.normals()[out], pose.rotation * source.normal, 1e-5f));
            EXPECT_EQ(mesh.uv()[out], source.uv);
        }
        if (s + 1 == segments) continue;
        // Every front corner of this segment is, bit for bit, a rear corner of the next.
        for (std::size_t v = 0; v < rail.size(); ++v) {
            // Rear corners are skipped here; they are reached as partners of the previous
            // segment's front corners.
            if (rail[v].pos.z < 0.0f) continue;
            // Position alone does not identify a partner, since two sides meet at each box corner
            // with a vertex of their own. The normal picks the one on the same side. Exact float
            // comparison is sound because front and rear corners are built from the same
            // constants.
            const auto partner = std::find_if(rail.begin(), rail.end(), [&](const Vertex& r) {
                return r.pos.z < 0.0f && r.pos.x == rail[v].pos.x && r.pos.y == rail[v].pos.y &&
                       r.normal == rail[v].normal;
            });
            ASSERT_NE(partner, rail.end());
            const auto next = static_cast<std::size_t>(partner - rail.begin());
            // Deliberately exact, unlike the checks above: even a last-bit difference would leave
            // a hairline crack between neighbouring segments.
            EXPECT_EQ(mesh.vertices()[s * rail.size() + v], mesh.vertices()[(s + 1) * rail.size() + next]);
        }
    }
}

// The source doubles as the test name suffix, which GoogleTest limits to letters, digits and
// underscores. That is why these names have no spaces, unlike the ones used in traces.
INSTANTIATE_TEST_SUITE_P(Sources, RailSweep,
                         testing::Values(RailCase{"BoxSides", false}, RailCase{"FinAndBoxSides", true}),
                         [](const testing::TestParamInfo<RailCase>& info) { return info.param.source; });

struct CapCase {
    const char* ends;
    TrackMeshGenerator::OpenEnds openEnds;
};

TEST_F(TrackMeshGeneratorTest, OpenEndsGetCaps) {
    const CapCase cases[] = {
        {"both", {true, true}},
        {"neither", {false, false}},
        {"only the start", {true, false}},
        {"only the end", {false, true}},
    };
    // A source of end faces only leaves no sides to sweep, so every vertex in the mesh belongs to
    // a cap.
    const engine::MeshPtr ends = RailBox(false, true);
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.ends);
        sweep.openEnds = c.openEnds;
        Generate(ends, nullptr);

        const int expected = kCapFaceVertices * (int(c.openEnds.start) + int(c.openEnds.end));
        ASSERT_EQ(mesh.vertexCount(), expected);
        int startVertices = 0, endVertices = 0;
        for (int v = 0; v < expected; ++v) {
            const glm::vec3& position = mesh.vertices()[static_cast<std::size_t>(v)];
            // The run is straight along +Z, so the start cap faces -Z and the end cap +Z. The sign
            // of the normal tells them apart independently of the position, which is then checked
            // against 0 or 5.
            if (mesh.normals()[static_cast<std::size_t>(v)].z < 0.0f) {
                ++startVertices;
                EXPECT_NEAR(position.z, 0.0f, 1e-5f);
            } else {
                ++endVertices;
                EXPECT_NEAR(position.z, 5.0f, 1e-4f);
            }
            // Cap vertices are never shared between triangles.
            EXPECT_EQ(mesh.triangles()[static_cast<std::size_t>(v)], static_cast<std::uint32_t>(v));
        }
        EXPECT_EQ(startVertices, c.openEnds.start ? kCapFaceVertices : 0);
        EXPECT_EQ(endVertices, c.openEnds.end ? kCapFaceVertices : 0);
    }
}

// Pieces sharing a rail source share its caps; each still gets the caps of its own ends,
// whichever ends the others asked for in between.
TEST_F(TrackMeshGeneratorTest, PiecesSharingARailSourceEachGetTheCapsOfTheirOwnEnds) {
    const engine::MeshPtr ends = RailBox(false, true);
    const TrackMeshGenerator::OpenEnds choices[] = {{true, false}, {false, true}, {true, true}};
    TrackMeshGenerator generators[std::size(choices)];
    engine::Mesh meshes[std::size(choices)];
    // In the second round each generator runs again after the others have asked for different
    // ends, which would expose caps left behind in shared data.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t g = 0; g < std::size(choices); ++g) {
            SCOPED_TRACE(g);
            sweep.openEnds = choices[g];
            generators[g].SetMeshes(ends, nullptr);
            generators[g].GenerateMesh(meshes[g], sweep);
            // 2.5 is the middle of the run. With caps only, vertices lie at z of about 0 or 5, so
            // the threshold separates start from end.
            const int startVertices = static_cast<int>(std::ranges::count_if(
                meshes[g].vertices(), [](const glm::vec3& position) { return position.z < 2.5f; }));
            EXPECT_EQ(startVertices, choices[g].start ? kCapFaceVertices : 0);
            EXPECT_EQ(meshes[g].vertexCount() - startVertices, choices[g].end ? kCapFaceVertices : 0);
        }
    }
}

struct TieCase {
    float tieInterval;
    std::vector<float> distances;
};

// The interval sets how many ties fit, and the length is then divided evenly among them. For
// interval 2, 5 / 2 leaves 2 ties on stretches of 2.5, whose middles are 1.25 and 3.75. An
// interval of 6 fits no tie, and zero or negative intervals also give none.
TEST_F(TrackMeshGeneratorTest, TiesSitAtTheMiddlesOfEqualStretches) {
    const TieCase cases[] = {
        {2.0f, {1.25f, 3.75f}},
        {5.0f, {2.5f}},
        {1.0f, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f}},
        {6.0f, {}},
        {0.0f, {}},
        {-2.0f, {}},
    };
    const engine::MeshPtr tie = TieBox();
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.tieInterval);
        sweep.tieInterval = c.tieInterval;
        // This generator has never received a rail source, so the mesh holds ties alone.
        Generate(nullptr, tie);
        ASSERT_EQ(mesh.vertices().size(), c.distances.size() * kTieVertices);
        ASSERT_EQ(mesh.triangles().size(), c.distances.size() * tie->triangles().size());
        for (std::size_t t = 0; t < c.distances.size(); ++t) {
            // Ties follow each other in blocks of 24 vertices, so tie t starts at t * 24, and its
            // indices below are offset by the same amount.
            const auto tieVertices = std::span(mesh.vertices()).subspan(t * kTieVertices, kTieVertices);
            // The curve finds distances on its sampled polyline, a few thousandths off the true arc.
            EXPECT_TRUE(VecNear(Centre(tieVertices), {0, 0, c.distances[t]}, 0.02f));
            for (std::size_t i = 0; i < tie->triangles().size(); ++i)
                EXPECT_EQ(mesh.triangles()[t * tie->triangles().size() + i], t * kTieVertices + tie->triangles()[i]);
        }
    }
    // Intervals that yield no ties count as ordinary input and must not log anything either.
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(TrackMeshGeneratorTest, TieCountStopsAt800) {
    // 5 / 0.001 would ask for 5000 ties. The limit of 800 leaves them 0.00625 apart, which the
    // curve can still space out, hence no warning.
    sweep.tieInterval = 0.001f;
    Generate(nullptr, TieBox());
    EXPECT_EQ(mesh.vertexCount(), TrackMeshGenerator::MaxTiesCount * kTieVertices);
    EXPECT_FALSE(engine::Log::Contains("Tie count didn't match up", engine::LogLevel::Warning));
}

// With 5 segments, 2 caps and 2 ties the vertices number 80 + 12 + 48 = 140. Each part's indices
// must be raised by the vertices placed before it, so the first tie starts at vertex 92 and the
// second at 116.
TEST_F(TrackMeshGeneratorTest, RailsCapsAndTiesFollowEachOtherInOneMesh) {
    const engine::MeshPtr tie = TieBox();
    Generate(RailBox(true, true), tie);
    constexpr int rails = 5 * kSideVertices;
    constexpr int caps = 2 * kCapFaceVertices;
    ASSERT_EQ(mesh.vertexCount(), rails + caps + 2 * kTieVertices);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
    const engine::MeshList<std::uint32_t>& indices = mesh.triangles();
    // The rail indices come first: 5 segments of 24, so the caps begin at index 120.
    const std::size_t capIndices = 5 * 24;
    for (std::size_t i = 0; i < static_cast<std::size_t>(caps); ++i)
        EXPECT_EQ(indices[capIndices + i], rails + i);
    const std::size_t tieIndices = capIndices + caps;
    for (std::size_t i = 0; i < tie->triangles().size(); ++i) {
        EXPECT_EQ(indices[tieIndices + i], rails + caps + tie->triangles()[i]);
        EXPECT_EQ(indices[tieIndices + tie->triangles().size() + i], rails + caps + kTieVertices + tie->triangles()[i]);
    }
}

TEST_F(TrackMeshGeneratorTest, NoSourcesLeaveTheMeshEmpty) {
    Generate(RailBox(true, true), TieBox());
    ASSERT_GT(mesh.vertexCount(), 0);
    // The fixture's generator would keep its earlier rail split when given null, so a new one is
    // needed to have no sources. The mesh is already filled, which shows that generating nothing
    // clears all four lists.
    TrackMeshGenerator fresh;
    fresh.SetMeshes(nullptr, nullptr);
    fresh.GenerateMesh(mesh, sweep);
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_TRUE(mesh.normals().empty());
    EXPECT_TRUE(mesh.uv().empty());
    EXPECT_TRUE(mesh.triangles().empty());
}

TEST_F(TrackMeshGeneratorTest, RailSourceIsSplitOncePerSourceMesh) {
    const engine::MeshPtr rail = RailBox(true, true);
    Generate(rail, nullptr);
    // A copy, because the next generation replaces the mesh's lists.
    const engine::MeshList<glm::vec3> first = mesh.vertices();

    engine::MeshList<glm::vec3> moved = rail->vertices();
    for (glm::vec3& v : moved) v.x += 1.0f;
    rail->SetVertices(moved);
    // Same mesh object as before, so the generator keeps its split and the edit does not show.
    Generate(rail, nullptr);
    EXPECT_EQ(mesh.vertices(), first);

    // A copy is a different source object even though its contents match the edited rail, so it is
    // split anew and the shift of 1 in x appears.
    auto other = std::make_shared<engine::Mesh>(*rail);
    Generate(other, nullptr);
    ASSERT_EQ(mesh.vertices().size(), first.size());
    EXPECT_NEAR(mesh.vertices()[0].x, first[0].x + 1.0f, 1e-5f);
}

// Generators share splits; one made after an edit of the source, or for a new source
// where a destroyed one lived, splits what the source holds now.
TEST_F(TrackMeshGeneratorTest, AFreshGeneratorSplitsTheSourceAsItIsNow) {
    // Returns the vertices by value, since the local mesh is destroyed on return.
    const auto generateFresh = [&](const engine::MeshPtr& rail) {
        TrackMeshGenerator fresh;
        engine::Mesh out;
        fresh.SetMeshes(rail, nullptr);
        fresh.GenerateMesh(out, sweep);
        return out.vertices();
    };
    const engine::MeshPtr rail = RailBox(true, true);
    Generate(rail, nullptr);
    const engine::MeshList<glm::vec3> first = mesh.vertices();
    engine::MeshList<glm::vec3> moved = rail->vertices();
    for (glm::vec3& v : moved) v.x += 1.0f;
    rail->SetVertices(moved);
    // The fixture's generator still holds the split made before the edit, so a new generator must
    // not simply be given that shared one.
    const engine::MeshList<glm::vec3> edited = generateFresh(rail);
    ASSERT_EQ(edited.size(), first.size());
    EXPECT_NEAR(edited[0].x, first[0].x + 1.0f, 1e-5f);
    Generate(rail, nullptr);
    EXPECT_EQ(mesh.vertices(), first);  // the generator that split it first keeps its split

    // A source of the same version in the place of a destroyed one is another source.
    engine::MeshPtr gone = RailBox(true, true);
    // Sides and caps give 80 + 12 = 92 vertices, against 80 for the source without ends below.
    const std::size_t withCaps = generateFresh(gone).size();
    gone.reset();
    // The new box may be allocated at the address just freed. If splits were matched by address
    // and version alone, the old one with caps could be returned and the counts would be equal.
    EXPECT_LT(generateFresh(RailBox(true, false)).size(), withCaps);
}

TEST_F(TrackMeshGeneratorTest, AbsentRailSourceKeepsThePreviousSplit) {
    Generate(RailBox(true, true), nullptr);
    const engine::MeshList<glm::vec3> railsAndCaps = mesh.vertices();
    // A null rail means "no change", not "remove": the earlier rails and caps are written again,
    // unchanged and first, with the two ties after them.
    Generate(nullptr, TieBox());
    ASSERT_EQ(mesh.vertices().size(), railsAndCaps.size() + 2 * kTieVertices);
    EXPECT_TRUE(std::equal(railsAndCaps.begin(), railsAndCaps.end(), mesh.vertices().begin()));
}

TEST_F(TrackMeshGeneratorTest, RegeneratingASmallerPieceLeavesNothingOfTheLargerOne) {
    const engine::MeshPtr rail = RailBox(true, true);
    const engine::MeshPtr tie = TieBox();
    // These settings give 300 segments and 500 ties, so the large piece has 4800 + 12 + 12000 =
    // 16812 vertices, while the small one below has 140.
    sweep.resolution = 100.0f;
    sweep.tieInterval = 0.01f;
    // The generator gets the mesh's previous lists back, so after two generations it
    // holds lists filled with the larger piece.
    Generate(rail, tie);
    Generate(rail, tie);
    sweep.resolution = 1.0f;
    sweep.tieInterval = 2.0f;
    Generate(rail, tie);

    // A generator and mesh with no past supply the reference; leftovers in the reused lists would
    // show as a difference in size or content.
    TrackMeshGenerator fresh;
    engine::Mesh expected;
    fresh.SetMeshes(rail, tie);
    fresh.GenerateMesh(expected, sweep);
    EXPECT_EQ(mesh.vertices(), expected.vertices());
    EXPECT_EQ(mesh.normals(), expected.normals());
    EXPECT_EQ(mesh.uv(), expected.uv());
    EXPECT_EQ(mesh.triangles(), expected.triangles());
}

TEST_F(TrackMeshGeneratorTest, SourcesWithoutNormalsOrTextureCoordinatesReadThemAsZero) {
    // Only positions and triangles are set, so the normal and texture coordinate lists stay empty
    // while the vertex list does not.
    auto bare = std::make_shared<engine::Mesh>();
    bare->SetVertices(TieBox()->vertices());
    bare->SetTriangles(TieBox()->triangles());
    // The same mesh serves as rail and tie, so both ways of reading a source meet the empty lists.
    Generate(bare, bare);
    ASSERT_GT(mesh.vertexCount(), 0);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
    for (std::size_t v = 0; v < mesh.vertices().size(); ++v) {
        EXPECT_EQ(mesh.normals()[v], glm::vec3(0.0f));
        EXPECT_EQ(mesh.uv()[v], glm::vec2(0.0f));
    }
}

struct BrokenSourceCase {
    const char* source;
    bool isRail;
    std::vector<std::uint32_t> extraIndices;
    const char* warning;  // null for none
};

// Indices are zero-based, so 16 is the first invalid one for the rail's 16 vertices and 24 for the
// tie's 24. A whole triangle naming such a vertex is dropped and counted in one warning; one or
// two indices left over at the end are ignored silently.
TEST_F(TrackMeshGeneratorTest, SourceTrianglesNamingMissingVerticesAreLeftOut) {
    const BrokenSourceCase cases[] = {
        {"rail naming vertex 999", true, {0, 1, 999},
         "Rail mesh \"source\": 1 triangles name vertices it does not have and are left out"},
        {"rail naming the vertex just past its last", true, {0, 1, 16},
         "Rail mesh \"source\": 1 triangles name vertices it does not have and are left out"},
        {"rail with two indices past its last triangle", true, {0, 1}, nullptr},
        {"tie naming vertex 999", false, {0, 1, 999, 2, 999, 3},
         "Tie mesh \"source\": 2 triangles name vertices it does not have and are left out"},
        {"tie naming the vertex just past its last", false, {0, 1, 24},
         "Tie mesh \"source\": 1 triangles name vertices it does not have and are left out"},
        {"tie with two indices past its last triangle", false, {0, 1}, nullptr},
    };
    for (const BrokenSourceCase& c : cases) {
        SCOPED_TRACE(c.source);
        engine::Log::Clear();
        const engine::MeshPtr source = c.isRail ? RailBox(true, false) : TieBox();
        source->name = "source";
        engine::MeshList<std::uint32_t> triangles = source->triangles();
        triangles.insert(triangles.end(), c.extraIndices.begin(), c.extraIndices.end());
        source->SetTriangles(triangles);
        // A reused generator would keep the rail split of an earlier case and add its rails to the
        // tie cases.
        TrackMeshGenerator fresh;
        fresh.SetMeshes(c.isRail ? source : nullptr, c.isRail ? nullptr : source);
        fresh.GenerateMesh(mesh, sweep);

        // Only the whole source's triangles are placed, each naming a placed vertex.
        const std::size_t copies = c.isRail ? 5 : 2;  // rail segments or ties on a length of 5
        // A rail segment has 24 indices and a tie 36, written here as 24 + 12. The rail cases
        // expect 5 * 24 = 120 and the tie cases 2 * 36 = 72, the same as for an undamaged source.
        EXPECT_EQ(mesh.triangles().size(), copies * 24 + (c.isRail ? 0 : copies * 12));
        const auto highest = std::ranges::max(mesh.triangles());
        EXPECT_LT(highest, static_cast<std::uint32_t>(mesh.vertexCount()));
        if (c.warning)
            EXPECT_TRUE(engine::Log::Contains(c.warning, engine::LogLevel::Warning));
        else
            EXPECT_TRUE(engine::Log::entries().empty());
    }
}

// The piece passes its curve, resolution, tie interval and open ends to its generator:
// an end without a neighbour is open, and forceEndCaps opens both.
class PieceMesh : public testsupport::EngineFixture {
protected:
    static Track& MakePiece(const char* name) { return engine::GameObject::Create(name).AddComponent<Track>(); }

    // Initialised after the EngineFixture base has been constructed, so the object is created on
    // top of whatever that constructor sets up.
    Track& piece = MakePiece("piece");  // the default straight run of length 5 along +Z
};

struct ChainCase {
    const char* chain;
    bool hasPrev;
    bool hasNext;
    bool forceEndCaps;
    TrackMeshGenerator::OpenEnds openEnds;
};

// A start is open without a previous piece and an end without a next one. "Only a next piece"
// therefore expects {true, false}.
TEST_F(PieceMesh, IsTheGeneratorsSweepOfThePiece) {
    Track& before = MakePiece("before");
    Track& after = MakePiece("after");
    const ChainCase cases[] = {
        {"alone", false, false, false, {true, true}},
        {"between two pieces", true, true, false, {false, false}},
        {"between two pieces, forced", true, true, true, {true, true}},
        {"only a next piece", false, true, false, {true, false}},
        {"only a previous piece", true, false, false, {false, true}},
    };
    piece.railMesh = RailBox(true, true);
    piece.tieMesh = TieBox();
    piece.SetTrackEnd(SimpleTransform({2, 1, 7}, AngleAxis(40, {0, 1, 0})));
    piece.resolution = 2.0f;
    piece.tieInterval = 0.5f;
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.chain);
        // Both links are set in each case, with null removing the one left by the case before.
        piece.SetPrevTrack(c.hasPrev ? &before : nullptr);
        piece.SetNextTrack(c.hasNext ? &after : nullptr);
        piece.forceEndCaps = c.forceEndCaps;
        piece.GenerateMesh();

        // A separate generator gets the expected values directly. The literals 2.0f and 0.5f
        // repeat the piece's settings above and have to change together with them.
        TrackMeshGenerator generator;
        engine::Mesh expected;
        generator.SetMeshes(piece.railMesh, piece.tieMesh);
        generator.GenerateMesh(expected, {.curve = piece.Curve(),
                                          .resolution = 2.0f,
                                          .tieInterval = 0.5f,
                                          .openEnds = c.openEnds,
                                          .owner = nullptr});
        // Exact equality is expected because both meshes come from the same calculation on the
        // same inputs.
        EXPECT_EQ(piece.generatedMesh->vertices(), expected.vertices());
        EXPECT_EQ(piece.generatedMesh->normals(), expected.normals());
        EXPECT_EQ(piece.generatedMesh->triangles(), expected.triangles());
    }
}

TEST_F(PieceMesh, TiesTheCurveCannotSpaceOutAreReportedAgainstThePiece) {
    // 800 ties on half a unit are closer than the curve resamples.
    piece.SetTrackEnd(SimpleTransform({0, 0, 0.5f}, {1, 0, 0, 0}));
    // 0.5 / 0.0001 asks for 5000 ties and is limited to 800, leaving only 0.000625 between them.
    piece.tieInterval = 0.0001f;
    piece.tieMesh = TieBox();
    piece.GenerateMesh();
    // No rail source is assigned here, so an empty mesh shows that no tie was placed, not even
    // some of them.
    EXPECT_EQ(piece.generatedMesh->vertexCount(), 0);
    const auto& entries = engine::Log::entries();
    // The context must be the name given to the game object, so the message can be traced to the
    // piece it concerns.
    const bool reported = std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Warning && e.message == "Tie count didn't match up" && e.context == "piece";
    });
    EXPECT_TRUE(reported);
}

struct SpaceCase {
    std::size_t count;
    std::size_t capacity;
    std::size_t needed;
    bool grows;
};

// Free room is capacity minus size. With 3 of 10 used, a need of 7 fits exactly and changes
// nothing, while 8 grows the capacity to at least 10 + 8 = 18, not merely to the 11 that would
// suffice.
TEST(ListExtensions, EnsureSpaceGrowsCapacityByTheNeedOnlyWhenFreeRoomFallsShort) {
    const SpaceCase cases[] = {
        {0, 0, 5, true},
        {3, 10, 7, false},
        {3, 10, 8, true},
        {10, 10, 0, false},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.needed);
        std::vector<int> list;
        list.reserve(c.capacity);
        list.resize(c.count);
        // Read back instead of taken from the table, as reserve may allocate more than requested.
        const std::size_t before = list.capacity();
        ListExtensions::EnsureSpace(list, c.needed);
        if (c.grows)
            EXPECT_GE(list.capacity(), before + c.needed);
        else
            EXPECT_EQ(list.capacity(), before);
        // Only capacity may change; the helper must not add elements.
        EXPECT_EQ(list.size(), c.count);
    }
}

}  // namespace
}  // namespace Velocor::Track
