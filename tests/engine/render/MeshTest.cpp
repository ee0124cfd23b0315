#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Swaps `incoming` into the mesh twice and checks both exchanges: the mesh shows the
// list it was given, using that list's own storage, the caller gets the mesh's previous
// list back, and every swap counts as a change.
template <class T>
void CheckSwapExchanges(void (Mesh::*swap)(std::vector<T>&), const std::vector<T>& (Mesh::*read)() const,
                        const std::vector<T>& first, const std::vector<T>& second) {
    Mesh mesh;
    std::vector<T> list = first;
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

}  // namespace
}  // namespace engine
