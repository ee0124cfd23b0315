#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

const btDbvt& StaticTree(engine::PhysicsWorld& world) {
    return static_cast<btDbvtBroadphase&>(*world.bullet().getBroadphase()).m_sets[btDbvtBroadphase::FIXED_SET];
}

// A level is laid piece after piece along its course; the tree Bullet walks for every ray
// and sweep must come out balanced all the same, once the pieces have settled in it.
TEST_F(PhysicsTest, StaticCollidersLaidOneAfterAnotherSettleInABalancedTree) {
    constexpr int kPieces = 256;
    for (int i = 0; i < kPieces; ++i) StaticBox("piece", {2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
    Step(2);  // two steps for every piece to settle among the resting objects
    const btDbvt& tree = StaticTree(world);
    ASSERT_EQ(tree.m_leaves, kPieces);
    // A balanced tree of 256 leaves is 9 levels deep; greedy filing of a row comes out
    // several times deeper.
    EXPECT_LE(btDbvt::maxdepth(tree.m_root), 2 * static_cast<int>(std::log2(kPieces)));
}

}  // namespace
}  // namespace physics_test
