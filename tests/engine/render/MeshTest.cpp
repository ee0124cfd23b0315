#include "engine/render/Mesh.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Swaps `incoming` into the mesh twice and checks both exchanges: the mesh shows the
// list it was given, using that list's own storage, the caller gets the mesh's previous
// list back, and every swap counts as a change.
template <class T>
void CheckSwapExchanges(void (Mesh::*swap)(MeshList<T>&), const MeshList<T>& (Mesh::*read)() const,
                        const MeshList<T>& first, const MeshList<T>& second) {
    Mesh mesh;
    MeshList<T> list = first;
    const T* firstStorage = list.data();
    std::uint64_t version = mesh.version();

    (mesh.*swap)(list);
    EXPECT_EQ((mesh.*read)(), first);
    EXPECT_EQ((mesh.*read)().data(), firstStorage);  // taken over, not copied
    EXPECT_TRUE(list.empty());                       // the new mesh's empty list
    EXPECT_GT(mesh.version(), version);
    version = mesh.version();

    list = second;
    (mesh.*swap)(list);
    EXPECT_EQ((mesh.*read)(), second);
    EXPECT_EQ(list, first);
    EXPECT_EQ(list.data(), firstStorage);  // the caller gets the first storage back
    EXPECT_GT(mesh.version(), version);
}

TEST(Mesh, SwapsExchangeEachListWithTheCaller) {
    {
        SCOPED_TRACE("vertices");
        CheckSwapExchanges<glm::vec3>(&Mesh::SwapVertices, &Mesh::vertices, {{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}});
    }
    {
        SCOPED_TRACE("normals");
        CheckSwapExchanges<glm::vec3>(&Mesh::SwapNormals, &Mesh::normals, {{0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}});
    }
    {
        SCOPED_TRACE("uv");
        CheckSwapExchanges<glm::vec2>(&Mesh::SwapUVs, &Mesh::uv, {{0, 1}, {1, 1}}, {{0.5f, 0.5f}});
    }
    {
        SCOPED_TRACE("triangles");
        CheckSwapExchanges<std::uint32_t>(&Mesh::SwapTriangles, &Mesh::triangles, {0, 1, 2}, {2, 1, 0, 0, 2, 3});
    }
}


TEST(Mesh, BoundsFollowTheVerticesThroughEveryChange) {
    Mesh mesh;
    EXPECT_EQ(mesh.bounds().extents, glm::vec3(0.0f));
    const std::vector<glm::vec3> first = {{-1, 0, 2}, {3, 4, 2}, {1, -2, 6}};
    mesh.SetVertices(first);
    EXPECT_EQ(mesh.bounds().centre, glm::vec3(1, 1, 4));
    EXPECT_EQ(mesh.bounds().extents, glm::vec3(2, 3, 2));
    MeshList<glm::vec3> second = {{0, 0, 0}, {2, 2, 2}};
    mesh.SwapVertices(second);
    EXPECT_EQ(mesh.bounds().centre, glm::vec3(1, 1, 1));
    mesh.Clear();
    EXPECT_EQ(mesh.bounds().extents, glm::vec3(0.0f));
}

TEST(Bounds, AMovedTurnedAndScaledBoxStillHoldsItsCorners) {
    const Bounds box{{1, 2, 3}, {1, 0.5f, 2}};
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), glm::vec3(5, -1, 0));
    matrix = glm::rotate(matrix, glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 0)));
    matrix = glm::scale(matrix, glm::vec3(2, -1, 3));
    const Bounds moved = box.Transformed(matrix);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const glm::vec3 p(matrix * glm::vec4(box.centre + sign * box.extents, 1.0f));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::abs(p[axis] - moved.centre[axis]), moved.extents[axis] + 1e-4f) << "corner " << corner;
    }
    // Turned by a right angle, the box swaps its sides and stays as tight.
    const Bounds turned = box.Transformed(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)));
    EXPECT_NEAR(turned.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.extents.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
