#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "play/ProceduralMeshes.h"

namespace {

using engine::MeshPtr;

constexpr ProceduralMeshes::GateSize kGate{4.0f, 1.0f, 3.0f};

// The volume a mesh encloses, by the divergence theorem: positive when every face looks
// outwards, less (or negative) when some look inwards.
float EnclosedVolume(const engine::Mesh& mesh) {
    float volume = 0.0f;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]])) / 6.0f;
    return volume;
}

struct Shape {
    const char* name;
    std::function<MeshPtr()> make;
    float volume;  // what its parts enclose, overlaps counted twice; 0 when it is open
};

// Every closed shape the park shows is made of parts that look outwards, with flat normals
// that agree with the winding the renderer draws from.
TEST(ProceduralMeshesTest, EveryShapeFacesOutwardsWithNormalsThatAgreeWithItsWinding) {
    const Shape shapes[] = {
        {"rail section", ProceduralMeshes::RailSection, 2 * 0.1f * 0.1f + 0.24f * 0.2f},
        {"tie", ProceduralMeshes::Tie, 1.04f * 0.16f * 0.16f},
        {"unit cube", ProceduralMeshes::UnitCube, 1.0f},
        {"coaster body", ProceduralMeshes::CoasterBody, -1.0f},
        {"figure torso", ProceduralMeshes::FigureTorso, 0.5f * 0.62f * 0.28f},
        {"figure head", ProceduralMeshes::FigureHead, -1.0f},
        {"figure arm", ProceduralMeshes::FigureArm, 0.1f * 0.56f * 0.16f},
        {"figure leg", ProceduralMeshes::FigureLeg, -1.0f},
        {"seated rider", ProceduralMeshes::SeatedRider, -1.0f},
        {"star", ProceduralMeshes::Star, -1.0f},
        {"way point gem", ProceduralMeshes::WaypointGem, 2.0f * 0.6f * 0.6f * 0.9f / 3.0f * 2.0f},
        {"way arrow", ProceduralMeshes::WayArrow, 0.14f * 0.05f * 0.3f + 0.22f * 0.3f * 0.05f},
        {"tip sign", ProceduralMeshes::TipSign, 0.12f * 0.12f * 1.6f + 1.0f * 1.0f * 0.16f},
        {"gate leaf", [] { return ProceduralMeshes::GateLeaf(2.0f, 1.8f); }, -1.0f},
        {"tip letter", ProceduralMeshes::TipLetter, 0.14f * 0.2f * (0.47f + 0.14f)},
        {"arch gate", [] { return ProceduralMeshes::ArchGate(kGate); }, -1.0f},
        {"spiked gate", [] { return ProceduralMeshes::SpikedGate(kGate); }, -1.0f},
        {"barred gate", [] { return ProceduralMeshes::BarredGate(kGate); }, -1.0f},
        {"banner posts", [] { return ProceduralMeshes::BannerPosts(kGate); }, 2 * 0.25f * 0.25f * 4.0f},
        {"banner light squares", [] { return ProceduralMeshes::BannerSquares(kGate, false); }, 8 * 0.5f * 0.5f * 0.12f},
        {"banner dark squares", [] { return ProceduralMeshes::BannerSquares(kGate, true); }, 8 * 0.5f * 0.5f * 0.12f},
    };
    for (const Shape& shape : shapes) {
        const MeshPtr mesh = shape.make();
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        ASSERT_EQ(n.size(), v.size()) << shape.name;
        ASSERT_EQ(mesh->uv().size(), v.size()) << shape.name;
        ASSERT_FALSE(t.empty()) << shape.name;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            ASSERT_LT(std::max({t[i], t[i + 1], t[i + 2]}), v.size()) << shape.name;
            const glm::vec3 turn = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            for (int corner = 0; corner < 3; ++corner) {
                EXPECT_NEAR(glm::length(n[t[i + corner]]), 1.0f, 1e-5f) << shape.name;
                EXPECT_GT(glm::dot(turn, n[t[i + corner]]), 0.0f) << shape.name << " triangle " << i / 3;
            }
        }
        const float volume = EnclosedVolume(*mesh);
        if (shape.volume > 0.0f)
            EXPECT_NEAR(volume, shape.volume, 1e-4f) << shape.name;
        else
            EXPECT_GT(volume, 0.0f) << shape.name;
    }
}

// The track sweeps the triangles that cross z = 0 along its curve and closes its open ends
// with the rest: the rail section's sides must all cross, its end faces lie at -0.5 and
// +0.5, looking out of the rail.
TEST(ProceduralMeshesTest, TheRailSectionSplitsIntoSweptSidesAndEndCaps) {
    const MeshPtr rail = ProceduralMeshes::RailSection();
    const auto& v = rail->vertices();
    const auto& t = rail->triangles();
    int swept = 0;
    int caps = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        int behind = 0;
        for (int corner = 0; corner < 3; ++corner) behind += v[t[i + corner]].z <= 0.0f ? 1 : 0;
        if (behind == 1 || behind == 2) {
            ++swept;
            EXPECT_NEAR(rail->normals()[t[i]].z, 0.0f, 1e-6f);
            continue;
        }
        ++caps;
        const float end = v[t[i]].z;
        EXPECT_NEAR(std::abs(end), 0.5f, 1e-6f);
        EXPECT_NEAR(rail->normals()[t[i]].z, end > 0.0f ? 1.0f : -1.0f, 1e-6f);
    }
    EXPECT_EQ(swept, 3 * 4 * 2);  // two rails and the spine, four sides of two triangles
    EXPECT_EQ(caps, 3 * 2 * 2);
}

TEST(ProceduralMeshesTest, TheGroundLooksUpAndSpansItsWidth) {
    const MeshPtr ground = ProceduralMeshes::GroundSquare(300.0f);
    for (const glm::vec3& normal : ground->normals()) EXPECT_EQ(normal, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(ground->bounds().extents, glm::vec3(150.0f, 0.0f, 150.0f));
}

}  // namespace
