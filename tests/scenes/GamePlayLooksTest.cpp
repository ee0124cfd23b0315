#include "scenes/GamePlayLooks.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "play/LevelTags.h"
#include "play/VisitorPose.h"
#include "tests/scenes/ScenarioPlay.h"

namespace {

using engine::GameObject;
using Motion = VisitorPose::Motion;

constexpr const char* kLevels = "/GamePlay_Panel/LevelManager";
constexpr const char* kReturningPlayer = "pref int VideoPlayCounter 1\npref int VehicleControls 1\n";

class GamePlayLooksTest : public scenetest::ScenarioPlay {
protected:
    // The laid-out levels of the mode played: those with a course.
    static std::vector<GameObject*> DressedLevels() {
        std::vector<GameObject*> levels;
        if (GameObject* manager = GameObject::Find(kLevels))
            for (engine::Transform* level : manager->transform().children())
                if (level->Find("Course")) levels.push_back(&level->gameObject());
        return levels;
    }
    // A part of the first level (the one played), by its path from the level.
    static const engine::Transform* FirstLevelPart(const char* path) {
        const std::vector<GameObject*> levels = DressedLevels();
        return levels.empty() ? nullptr : levels.front()->transform().Find(path);
    }
};

// Everything along the track the cart reacts to stands in its own shape and paint, so the
// kinds tell apart by their outline alone as well as by their colour.
TEST_F(GamePlayLooksTest, EveryKindOfMarkerAlongTheTrackShowsAShapeAndAPaintOfItsOwn) {
    ASSERT_EQ(Play(std::string(kReturningPlayer) + "start GamePlay\n").status, 0);
    const auto tagged = [](const char* tag) { return [tag](const GameObject& o) { return o.CompareTag(tag); }; };
    const auto any = [](const GameObject&) { return true; };
    const struct Kind {
        const char* name;
        const char* group;  // where the markers of the kind are, in a level; the marker itself when it has no children
        std::function<bool(const GameObject&)> is;
        const char* look;  // the object that shows a marker, from the marker
    } kinds[] = {
        {"excitement zone", "Zones", tagged(LevelTags::kExcitementZone), "Gate"},
        {"fear zone", "Zones", tagged(LevelTags::kFearZone), "Gate"},
        {"obstacle volume", "Obstacles",
         [](const GameObject& o) { return o.GetComponent<engine::BoxCollider>()->isTrigger(); }, "Gate"},
        {"way point", "Waypoints", any, "Gem"},
        {"tip", "Tips", any, "Sign/Board"},
        {"star", "Stars", any, "Star"},
        {"finish", LevelTags::kFinalDestination, nullptr, "Banner/Posts"},
        {"swing gate", "Gates", any, "Swing gate/Left leaf"},
    };
    std::set<const engine::Mesh*> shapes;
    std::set<std::string> paints;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::set<const engine::Mesh*> kindShapes;
        std::set<std::string> kindPaints;
        int markers = 0;
        for (GameObject* level : DressedLevels()) {
            engine::Transform* group = level->transform().Find(kind.group);
            if (!group) continue;
            std::vector<engine::Transform*> found;
            if (!kind.is) found.push_back(group);
            else
                for (engine::Transform* marker : group->children())
                    if (kind.is(marker->gameObject())) found.push_back(marker);
            for (engine::Transform* marker : found) {
                ++markers;
                engine::Transform* look = marker->Find(kind.look);
                ASSERT_NE(look, nullptr) << marker->gameObject().path();
                const auto* renderer = look->gameObject().GetComponent<engine::MeshRenderer>();
                const auto* filter = look->gameObject().GetComponent<engine::MeshFilter>();
                ASSERT_TRUE(renderer && filter && filter->sharedMesh() && renderer->sharedMaterial());
                kindShapes.insert(filter->sharedMesh().get());
                kindPaints.insert(renderer->sharedMaterial()->name);
            }
        }
        EXPECT_GT(markers, 0);
        EXPECT_EQ(kindShapes.size(), 1u);
        EXPECT_EQ(kindPaints.size(), 1u);
        shapes.insert(kindShapes.begin(), kindShapes.end());
        paints.insert(kindPaints.begin(), kindPaints.end());
    }
    EXPECT_EQ(shapes.size(), std::size(kinds));
    EXPECT_EQ(paints.size(), std::size(kinds));

    // The arrow the cart turns towards the next way point is drawn in the way points' paint.
    const GameObject* arrow = GameObject::Find("/GamePlay_Panel/Cart/Main Camera/Arrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(arrow->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name, "Way point");
}

// The first level's swing gate stands shut across the track a few units from the start;
// it swings open, away from the cart, as the cart comes through, and shuts behind it.
TEST_F(GamePlayLooksTest, ASwingGateOpensAwayFromTheCartWhileItPassesAndShutsBehindIt) {
    ASSERT_EQ(Play(std::string(kReturningPlayer) + "start GamePlay\nwait 3\n").status, 0);
    const engine::Transform* gate = FirstLevelPart("Gates/Gate 1/Swing gate");
    ASSERT_NE(gate, nullptr);
    const engine::Transform* leaf = gate->Find("Left leaf");
    // How far the leaf's free end has swung forwards, along the track.
    const auto swung = [&] { return glm::dot(leaf->right(), gate->forward()); };
    EXPECT_NEAR(swung(), 0.0f, 1e-5f);
    float widest = 0.0f;
    ASSERT_EQ(Play("key Right down\n").status, 0);
    for (int frame = 0; frame < 600 && widest < 0.95f; ++frame) {
        session.driver()->RunFrame();
        widest = std::max(widest, swung());
    }
    EXPECT_GT(widest, 0.95f);
    ASSERT_EQ(Play("key Right up\nwait 2\n").status, 0);
    EXPECT_NEAR(swung(), 0.0f, 1e-4f);
}

// The first level's visitors look round, cheer and look round (their level file's
// choices); alerted with the A key, those that run away choose a run their art has no
// animation for, and stand at ease.
TEST_F(GamePlayLooksTest, TheParksVisitorsAreJointedFiguresPosedAsTheirAnimatorsSay) {
    ASSERT_EQ(Play(std::string(kReturningPlayer) + "start GamePlay\nwait 1\n").status, 0);
    const engine::Transform* visitors = FirstLevelPart("Visitors");
    ASSERT_NE(visitors, nullptr);
    const auto motions = [visitors] {
        std::vector<Motion> found;
        for (engine::Transform* visitor : visitors->children()) {
            const auto* pose = visitor->gameObject().GetComponent<VisitorPose>();
            if (!pose) return std::vector<Motion>{};
            found.push_back(pose->motion());
        }
        return found;
    };
    using Family = Motion::Family;
    EXPECT_EQ(motions(), (std::vector<Motion>{{Family::Standing, 1}, {Family::Standing, 10}, {Family::Standing, 1}}));
    for (engine::Transform* visitor : visitors->children()) {
        const VisitorPose::Joints& joints = visitor->gameObject().GetComponent<VisitorPose>()->joints;
        for (const auto* joint : {&joints.whole, &joints.body, &joints.head, &joints.leftArm, &joints.rightArm,
                                  &joints.leftLeg, &joints.rightLeg})
            EXPECT_TRUE(*joint) << visitor->gameObject().path();
        std::vector<engine::MeshRenderer*> parts;
        joints.whole->GetComponentsInChildren(parts);
        EXPECT_EQ(parts.size(), 6u) << visitor->gameObject().path();
    }

    ASSERT_EQ(Play("key A\nwait 0.5\n").status, 0);
    EXPECT_EQ(motions(), (std::vector<Motion>{{Family::Standing, 1}, {}, {}}));
}

}  // namespace
