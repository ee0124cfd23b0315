/*
 * Checks how local values, world values and the parent link of a transform fit together, and how
 * the version counters report changes. The tests share a parent that is moved, turned and scaled,
 * with one child under it, so a missing or misplaced step in the composition shows up in the
 * numbers. The later tests compare versions before and after a change instead of fixed values,
 * because a counter's starting point is not known to them.
 */
#include <functional>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

constexpr float kEps = 1e-5f;

// Compares axis by axis; all three have to agree.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, kEps)); }
// For unit quaternions the dot product is the cosine of half the angle between them, and abs makes
// q and -q equal. A limit of 1 - 1e-5 lets through about half a degree.
bool near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - kEps; }

class TransformTest : public testsupport::EngineFixture {
protected:
    // parent at (10, 0, 0), turned 90 degrees about +Y, scaled 2
    GameObject& parent = GameObject::Create("parent");
    // Members are built in the order they are declared, so parent has to stay above child, whose
    // initialiser uses it.
    GameObject& child = GameObject::Create("child", &parent.transform());
    void SetUp() override {
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalRotation(engine::math::AngleAxis(90, {0, 1, 0}));
        parent.transform().setLocalScale(glm::vec3(2));
        // One unit along the parent's +Z, which the parent's turn and scale carry to two units
        // along world +X.
        child.transform().setLocalPosition({0, 0, 1});
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
    EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));  // +Z turned to +X, scaled 2
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(near(child.transform().lossyScale(), glm::vec3(2)));
    // The way back: (12, 0, 0) less the parent's position is (2, 0, 0), turned back it is (0, 0,
    // 2), and divided by the scale (0, 0, 1).
    EXPECT_TRUE(near(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParent) {
    child.transform().setPosition({10, 5, 0});
    EXPECT_TRUE(near(child.transform().position(), {10, 5, 0}));
    // The world offset from the parent is (0, 5, 0). The turn about Y leaves it alone and the
    // scale of 2 halves it to 2.5.
    EXPECT_TRUE(near(child.transform().localPosition(), {0, 2.5f, 0}));
    const glm::quat q = engine::math::AngleAxis(30, {1, 0, 0});
    child.transform().setRotation(q);
    // The parent is turned by 90 degrees, so the local rotation has to undo that turn for the
    // world rotation to come out as q.
    EXPECT_TRUE(near(child.transform().rotation(), q));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPose) {
    GameObject& other = GameObject::Create("other");
    other.transform().setPosition({0, 3, 0});
    const glm::vec3 world = child.transform().position();

    // With true the world pose is kept. The new parent is unscaled, so the child's own local scale
    // has to take over the factor 2.
    child.transform().SetParent(&other.transform(), true);
    EXPECT_TRUE(near(child.transform().position(), world));
    EXPECT_TRUE(near(child.transform().lossyScale(), glm::vec3(2)));

    // With false the local values are carried over as they stand, and the world pose follows the
    // new parent. The child goes back under parent first, so that the next move is a real change
    // of parent.
    child.transform().SetParent(&parent.transform(), false);
    const glm::vec3 local = child.transform().localPosition();
    child.transform().SetParent(&other.transform(), false);
    EXPECT_TRUE(near(child.transform().localPosition(), local));
    // other is neither turned nor scaled, so the world position is simply its (0, 3, 0) plus the
    // local one.
    EXPECT_TRUE(near(child.transform().position(), glm::vec3(0, 3, 0) + local));
    // The child has moved three times. The counts show that each move also took it off the old
    // parent's list.
    EXPECT_EQ(other.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(TransformTest, CannotBecomeChildOfOwnDescendant) {
    // Accepting this would close a loop in the hierarchy, so the call leaves the parent as it was
    // and logs an error.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(engine::Log::entries().back().level, engine::LogLevel::Error);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    // The child's own active flag is not touched. It counts as inactive only through its ancestor,
    // so making it a root again brings it back.
    child.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

// Each change of the local values or the parent gives a new version, seen by the
// children's world version too; setting what is already there changes nothing.
TEST_F(TransformTest, ChangesGrowTheVersionAndTheChildrensWorldVersion) {
    GameObject& other = GameObject::Create("other");
    // The rows run one after another on the same transform, so each has to set something that
    // differs from what the earlier rows left behind. The parent row stands last, which lets the
    // world setters work on a root.
    const struct {
        const char* change;
        std::function<void(engine::Transform&)> apply;
    } changes[] = {
        {"local position", [](engine::Transform& t) { t.setLocalPosition({1, 2, 3}); }},
        {"local rotation", [](engine::Transform& t) { t.setLocalRotation(engine::math::AngleAxis(10, {1, 0, 0})); }},
        {"local scale", [](engine::Transform& t) { t.setLocalScale({1, 3, 1}); }},
        {"world position", [](engine::Transform& t) { t.setPosition({0, 7, 0}); }},
        {"world rotation", [](engine::Transform& t) { t.setRotation(engine::math::AngleAxis(45, {0, 0, 1})); }},
        {"euler angles", [](engine::Transform& t) { t.setLocalEulerAngles({0, 20, 0}); }},
        {"parent", [&](engine::Transform& t) { t.SetParent(&other.transform(), false); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        engine::Transform& t = parent.transform();
        const auto version = t.version();
        const auto childWorld = child.transform().worldVersion();
        const auto childOwn = child.transform().version();
        c.apply(t);
        EXPECT_GT(t.version(), version);
        EXPECT_GT(child.transform().worldVersion(), childWorld);
        // A change above does not count as a change of the child itself; only its world version
        // moves.
        EXPECT_EQ(child.transform().version(), childOwn);
        const auto changed = t.version();
        c.apply(t);  // the same again
        EXPECT_EQ(t.version(), changed);
    }
}

TEST_F(TransformTest, WorldVersionSeesAChangeAboveTheParent) {
    GameObject& grandchild = GameObject::Create("grandchild", &child.transform());
    GameObject& newParent = GameObject::Create("new parent");
    const auto seen = grandchild.transform().worldVersion();
    EXPECT_EQ(grandchild.transform().worldVersion(), seen);  // reading changes nothing
    // Changes a link two levels above the grandchild, which its world version has to notice
    // although its own values and its direct parent stay the same.
    parent.transform().SetParent(&newParent.transform());
    const auto reparented = grandchild.transform().worldVersion();
    EXPECT_GT(reparented, seen);
    // A change of an ancestor older than the grandchild's own still counts.
    grandchild.transform().setLocalPosition({0, 1, 0});
    // newParent changes after the grandchild did and so holds the newer version. The world version
    // can exceed the grandchild's own only if it takes in the whole chain of ancestors.
    newParent.transform().setLocalPosition({0, 0, 4});
    EXPECT_GT(grandchild.transform().worldVersion(), grandchild.transform().version());
}

TEST_F(TransformTest, OnlyChangesOfWatchedTransformsMoveTheWatchedVersion) {
    parent.transform().Watch();
    // The value is shared by all transforms, so the test reads a baseline here and does not assume
    // a start value.
    const auto watched = engine::Transform::latestWatchedVersion();
    child.transform().setLocalPosition({0, 3, 0});  // below a watched one, not watched itself
    EXPECT_EQ(engine::Transform::latestWatchedVersion(), watched);
    parent.transform().setLocalScale({3, 1, 3});
    // The shared value is the very version the watched transform has just been given, so the two
    // can be compared directly.
    EXPECT_EQ(engine::Transform::latestWatchedVersion(), parent.transform().version());
    const auto scaled = engine::Transform::latestWatchedVersion();
    GameObject& holder = GameObject::Create("holder");
    parent.transform().SetParent(&holder.transform());
    // A new parent counts as a change of the watched transform too.
    EXPECT_GT(engine::Transform::latestWatchedVersion(), scaled);
}

}  // namespace
