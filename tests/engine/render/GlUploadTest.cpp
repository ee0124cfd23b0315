// Meshes and textures go up to the GPU once and again only after they changed; a mesh
// that cannot be drawn is refused with a log line and the rest of the frame goes on.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/engine/render/RenderScene.h"

namespace rendertest {
namespace {

using engine::Color;

constexpr Color kBackground{0.1f, 0.2f, 0.3f};
constexpr Color kRed{1, 0, 0};

class GlUploadTest : public OffscreenFixture {
protected:
    // Returns the counts by value, so a test can keep an earlier reading and compare it with a
    // later one.
    engine::gl::GlBackend::Uploads Uploads() const { return offscreen->backend().uploads(); }
};

TEST_F(GlUploadTest, AMeshSharedByTwoObjectsGoesUpOnceAndAgainOnlyAfterAChange) {
    MakeCamera(kBackground);
    const MeshPtr cube = MakeCube();
    MakeObject("Left", cube, MakeMaterial(kRed), {-1, 0, 5});
    MakeObject("Right", cube, MakeMaterial(kRed), {1, 0, 5});
    // Two objects over three frames make six draws of the cube, all served by a single upload.
    for (int frame = 0; frame < 3; ++frame) offscreen->Render();
    EXPECT_EQ(Uploads().meshes, 1);

    // Growing the cube shows on the next frame, after one more upload.
    engine::MeshList<glm::vec3> vertices = cube->vertices();
    // At first the cubes end half a unit either side of the centre and leave the middle pixel
    // empty. Three times as large they reach from -2.5 to 0.5 and from -0.5 to 2.5, so the middle
    // turns red only if the new vertices were used.
    for (glm::vec3& v : vertices) v *= 3.0f;
    cube->SetVertices(vertices);
    Shoot();
    EXPECT_EQ(Uploads().meshes, 2);
    EXPECT_TRUE(NearColor(Middle(), kRed));
}

TEST_F(GlUploadTest, ATextureGoesUpOnceAndAgainAfterNewPixels) {
    MakeCamera(kBackground);
    auto texture = std::make_shared<engine::Texture>();
    const std::uint8_t green[] = {0, 255, 0, 255};
    ASSERT_TRUE(texture->SetPixels(1, 1, green));
    const MaterialPtr material = MakeMaterial({1, 1, 1});
    material->setMainTexture(texture);
    MakeObject("Picture", MakeQuad(4.0f), material, {0, 0, 4});
    Shoot();
    // Nothing changes between the two frames, so the second must not add to the count.
    Shoot();
    EXPECT_EQ(Uploads().textures, 1);
    EXPECT_TRUE(NearColor(Middle(), {0, 1, 0}));

    const std::uint8_t blue[] = {0, 0, 255, 255};
    // The same texture object with the same size gets new bytes, so neither its identity nor its
    // dimensions can tell the backend to upload again.
    ASSERT_TRUE(texture->SetPixels(1, 1, blue));
    Shoot();
    EXPECT_EQ(Uploads().textures, 2);
    EXPECT_TRUE(NearColor(Middle(), {0, 0, 1}));
}

TEST_F(GlUploadTest, TheGpuCopyOfAMeshGoesWhenTheMeshDoes) {
    MakeCamera(kBackground);
    engine::MeshRenderer& renderer = MakeObject("Cube", MakeCube(), MakeMaterial(kRed), {0, 0, 5});
    offscreen->Render();
    EXPECT_EQ(offscreen->backend().cachedMeshCount(), 1);
    // The mesh was passed as a temporary and the test keeps no pointer to it, so nothing here
    // keeps it alive once the object has gone.
    engine::GameObject::Destroy(renderer.gameObject());
    frames(1);
    // The count is read after another render, which gives the backend the chance to drop copies of
    // meshes that no longer exist.
    offscreen->Render();
    EXPECT_EQ(offscreen->backend().cachedMeshCount(), 0);
}

// A replacement mesh may be made where the old one was freed: it must not be taken
// for the old one.
TEST_F(GlUploadTest, ANewMeshInAFreedMeshsPlaceIsUploadedAfresh) {
    MakeCamera(kBackground);
    auto& filter = *MakeObject("Cube", MakeCube(), MakeMaterial(kRed), {0, 0, 5}).GetComponent<engine::MeshFilter>();
    offscreen->Render();
    const int before = Uploads().meshes;
    for (int i = 0; i < 4; ++i) {
        // Letting go of the old mesh before making the next allows the allocator to reuse its
        // memory. A cache that knew meshes by address alone could then draw the old copy.
        filter.setSharedMesh(nullptr);
        filter.setSharedMesh(MakeCube(0.5f + 0.25f * i));
        offscreen->Render();
    }
    EXPECT_EQ(Uploads().meshes, before + 4);
}

TEST_F(GlUploadTest, AMeshWithBrokenTrianglesIsRefusedWithALogLineAndTheRestIsDrawn) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> triangles;
        const char* fault;
    };
    // A quad has vertices 0 to 3, so index 4 is the first invalid one. The second case hides it
    // behind a valid triangle, and in the third every index is valid but 4 is not a multiple of 3.
    const Case cases[] = {
        {"index past the vertices", {0, 1, 4}, "Mesh 'Broken' not drawn: triangle index 4 is past its 4 vertices"},
        {"index one past the last", {0, 1, 2, 2, 3, 4}, "Mesh 'Broken' not drawn: triangle index 4 is past its 4 vertices"},
        {"part of a triangle", {0, 1, 2, 0}, "Mesh 'Broken' not drawn: 4 triangle indices is not a whole number of triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::EngineFixture::TearDown();
        owned_ = std::make_unique<engine::Engine>();
        // Cleared for each case, since two cases expect the same text and would otherwise be
        // counted together.
        engine::Log::Clear();
        MakeCamera(kBackground);
        const MeshPtr broken = MakeQuad(4.0f);
        broken->name = "Broken";
        broken->SetTriangles(c.triangles);
        // The broken quad is green and stands in front of the red cube, so a red middle shows both
        // that it was left out and that the drawing went on after it.
        MakeObject("Broken", broken, MakeMaterial({0, 1, 0}), {0, 0, 3});
        MakeObject("Cube", MakeCube(), MakeMaterial(kRed), {0, 0, 5});
        Shoot();
        // The second frame meets the same unchanged mesh and must not repeat the message.
        Shoot();
        EXPECT_TRUE(NearColor(Middle(), kRed));
        int said = 0;
        for (const engine::LogEntry& entry : engine::Log::entries()) said += entry.message == c.fault;
        EXPECT_EQ(said, 1) << "once per change of the mesh";
    }
}

TEST_F(GlUploadTest, AMeshWithoutNormalsIsLitAsFacingTheLight) {
    MakeCamera(kBackground);
    const MeshPtr cube = MakeCube();
    cube->SetNormals({});
    MakeObject("Cube", cube, MakeMaterial({1, 1, 1}, Material::Shader::Lit), {0, 0, 5});
    engine::RenderSettings::setAmbientLight({0.25f, 0.25f, 0.25f});
    MakeLight(glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0)), 0.5f);
    Shoot();
    // Ambient 0.25 plus the full 0.5 of the light gives 0.75. With its normals the front face,
    // tilted 80 degrees from the light, would get only about 0.25 + 0.5 * 0.17 = 0.34.
    EXPECT_TRUE(NearColor(Middle(), {0.75f, 0.75f, 0.75f}));
    EXPECT_TRUE(engine::Log::entries().empty());
}

}  // namespace
}  // namespace rendertest
