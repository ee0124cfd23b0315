/*
 * Builds levels from JSON text written in the tests and checks the scene objects that come out:
 * chained track pieces, the speed slider, tagged things along the rails, trigger volumes and the
 * distance ruler. Text passes through ReadLevelText into a LevelFile, BuildLevel turns that into a
 * root object and a list of pieces, and parts are then looked up by path under the root. Expected
 * positions are taken from a CourseRuler over the built pieces, so the placement tests lean on the
 * ruler, which the last test checks against plain geometry.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "play/CharacterBehaviour.h"
#include "play/CourseRuler.h"
#include "play/LevelBuilder.h"
#include "play/LevelFile.h"
#include "play/LevelTags.h"
#include "ride/Track.h"
#include "tests/support/EngineFixture.h"

namespace {

using Velocor::Track::EndOfLineBehavior;
using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;

// 40 straight, a quarter turn of radius 20 (laid as two pieces), 40 straight: 111.4 long.
constexpr const char* kSmallLevel = R"({
    "speed": {"min": 1, "max": 18}, "drive": 25, "brake": 45,
    "track": [
        {"piece": "straight", "length": 40},
        {"piece": "turn", "direction": "right", "angle": 90, "radius": 20},
        {"piece": "straight", "length": 40}
    ],
    "excitement": [{"at": 5, "length": 10}],
    "fear": [{"at": 70, "length": 8}],
    "stars": [{"at": 10}, {"at": 20, "height": 2}, {"at": 30}],
    "obstacles": [
        {"kind": "solid", "at": 25, "side": 3, "size": [1, 2, 1]},
        {"kind": "volume", "at": 85, "length": 4}
    ],
    "hurdles": [{"at": 35, "height": 3, "size": [4, 0.5, 0.5]}],
    "waypoints": [20, 60],
    "tips": [8],
    "destination": {"at": 100, "length": 6},
    "visitors": [{"name": "Cheering Fan", "at": 15, "side": -5, "stand": "Cheering"}],
    "props": [{"name": "Lamp", "at": 50, "side": -4, "size": [0.4, 4, 0.4]}]
})";

class BuildingALevel : public testsupport::EngineFixture {
protected:
    // A failed read is noted with EXPECT and an empty LevelFile is handed back, because the ASSERT
    // macros need a function returning void. The test then goes on to BuildLevel with that empty
    // level, so the first failure reported is the one to look at.
    static LevelFile Read(const std::string& text) {
        LevelLoadResult read = ReadLevelText(text, "small.json");
        EXPECT_TRUE(read.ok()) << read.error;
        return read.ok() ? *read.level : LevelFile{};
    }

    // The path is relative to the level's root, as in "Stars/Star 1/Star", and must name a part
    // that exists, since the result is a reference.
    static engine::GameObject& Part(const BuiltLevel& built, const std::string& path) {
        engine::Transform* found = built.root->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }

    // Whether a world point lies in the box collider of an object.
    static bool InBox(const engine::GameObject& volume, const glm::vec3& point) {
        // The point is moved into the object's own space first, so the test also holds for a box
        // turned along a bend. Measured from the collider's centre, each coordinate may be at most
        // half the size: a box 4 long takes -2 to 2, faces included. The object must carry a
        // BoxCollider.
        const auto* box = volume.GetComponent<engine::BoxCollider>();
        const glm::vec3 local = volume.transform().InverseTransformPoint(point) - box->center();
        return glm::all(glm::lessThanEqual(glm::abs(local), box->size() * 0.5f));
    }
};

TEST_F(BuildingALevel, TheCourseIsAChainSnappedEndToStartHeldAtBothEndsAndSwitchedOff) {
    const BuiltLevel built = BuildLevel(Read(kSmallLevel), 13);
    ASSERT_TRUE(built.ok()) << built.error;
    EXPECT_EQ(built.root->name(), "Level 13");
    EXPECT_FALSE(built.root->activeSelf());
    // Three track entries give 1 + 2 + 1 pieces, the turn counting twice. The assertion stops the
    // test here on any other count, so front() and back() below have something to return.
    ASSERT_EQ(built.pieces.size(), 4u);
    // Each of the three joints is checked by its links in both directions and by its geometry, as
    // pieces could be linked correctly and still lie apart.
    for (size_t i = 0; i + 1 < built.pieces.size(); ++i) {
        EXPECT_EQ(built.pieces[i]->NextTrack(), built.pieces[i + 1]);
        EXPECT_EQ(built.pieces[i + 1]->PrevTrack(), built.pieces[i]);
        EXPECT_TRUE(Track::IsAligned(built.pieces[i]->TrackAbsoluteEnd(), built.pieces[i + 1]->TrackAbsoluteStart()));
    }
    EXPECT_EQ(built.pieces.front()->outOfTrack, EndOfLineBehavior::EndStop);
    EXPECT_EQ(built.pieces.back()->outOfTrack, EndOfLineBehavior::EndStop);
    for (const Track* piece : built.pieces) {
        // 25 and 45 are the file's "drive" and "brake". The target speed is the slider's lowest
        // value, 1, on every piece, matching where the slider itself starts.
        EXPECT_EQ(piece->acceleration->maxForce, 25.0f);
        EXPECT_EQ(piece->brakes->maxForce, 45.0f);
        EXPECT_EQ(piece->acceleration->targetSpeed, 1.0f);
    }
    EXPECT_EQ(built.speedSlider->minValue(), 1.0f);
    EXPECT_EQ(built.speedSlider->maxValue(), 18.0f);
    EXPECT_EQ(built.speedSlider->value(), 1.0f);
}

TEST_F(BuildingALevel, EverythingStandsAtItsDistanceAlongTheTrackWithItsTag) {
    const BuiltLevel built = BuildLevel(Read(kSmallLevel), 1);
    ASSERT_TRUE(built.ok()) << built.error;
    const CourseRuler ruler(built.pieces);
    const auto rails = [&](float at) { return ruler.PoseAt(at); };

    struct Placed {
        const char* path;
        const char* tag;
        glm::vec3 position;
    };
    // The lamp at 50 lies within the turn, which runs from 40 to about 71.4, so its side offset is
    // right only if it follows the turned rails and not a world axis.
    const SimpleTransform star2 = rails(20), solid = rails(25), hurdle = rails(35), fan = rails(15), lamp = rails(50);
    // A positive side goes along right() and a negative one against it, so the fan's side of -5
    // becomes minus right() times 5; heights go along up(). The file lists the solid obstacle
    // first, yet it is Obstacle 2, because the one volume takes number 1.
    for (const Placed& placed : {
             Placed{"Stars/Star 2/Star", LevelTags::kStar, star2.position + star2.up() * 2.0f},
             Placed{"Obstacles/Obstacle 2", LevelTags::kObstacle, solid.position + solid.right() * 3.0f},
             Placed{"Hurdles/Hurdle 1", LevelTags::kHurdle, hurdle.position + hurdle.up() * 3.0f},
             Placed{"Visitors/Cheering Fan", "Untagged", fan.position - fan.right() * 5.0f},
             Placed{"Props/Lamp", "Untagged", lamp.position - lamp.right() * 4.0f},
         }) {
        const engine::GameObject& object = Part(built, placed.path);
        EXPECT_EQ(object.tag(), placed.tag) << placed.path;
        EXPECT_LT(glm::distance(object.transform().position(), placed.position), 1e-3f) << placed.path;
    }
    // The stars' pick-up volumes; solid obstacles are numbered on after the volumes.
    EXPECT_TRUE(Part(built, "Stars/Star 1/Star").GetComponent<engine::SphereCollider>()->isTrigger());
    EXPECT_FALSE(Part(built, "Obstacles/Obstacle 2").GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(Part(built, "Waypoints/Waypoint 2").tag(), LevelTags::kWaypoint);
    EXPECT_EQ(Part(built, "Tips/Tip 1").tag(), LevelTags::kTip);
    // The object of a fear entry is named AngeryLevel, and the lookup needs exactly that spelling.
    EXPECT_EQ(Part(built, "Zones/AngeryLevel 1").tag(), LevelTags::kFearZone);
}

// A visitor does what its entry chose; what an entry leaves out keeps the behaviour's own default.
TEST_F(BuildingALevel, AVisitorTakesUpTheActivitiesAndAnimationsItsEntryChose) {
    using Visitor = CharacterBehaviour;
    // The courier is added to the level after reading, so its texts reach BuildLevel without
    // passing through the reader. The fan from the file serves as the sparse case.
    LevelFile file = Read(kSmallLevel);
    VisitorDesign walker;
    walker.name = "Courier";
    walker.place.at = 30.0f;
    walker.place.side = 6.0f;
    walker.initial = "Walking";
    walker.alert = "Alert_Run_Hitting_Dead";
    walker.stand = "Thinking";
    walker.walk = "WalkCarryBox";
    walker.run = "RunHandBack";
    file.visitors.push_back(walker);
    const BuiltLevel built = BuildLevel(file, 1);
    ASSERT_TRUE(built.ok()) << built.error;

    const auto* fan = Part(built, "Visitors/Cheering Fan").GetComponent<Visitor>();
    ASSERT_NE(fan, nullptr);
    EXPECT_NE(Part(built, "Visitors/Cheering Fan").GetComponent<engine::Animator>(), nullptr);
    // The stand is the only activity or animation the fan's entry gives; the three checks after it
    // are the defaults.
    EXPECT_EQ(fan->Stand, Visitor::standing::Cheering);
    EXPECT_EQ(fan->Initial_Activity, Visitor::InitialActivity::Standing);
    EXPECT_EQ(fan->OnAlert_Activity, Visitor::OnAlertActivity::None);
    EXPECT_EQ(fan->Run, Visitor::running::RunNormal);

    const auto* courier = Part(built, "Visitors/Courier").GetComponent<Visitor>();
    ASSERT_NE(courier, nullptr);
    // Each text picks the enumerator spelled the same way.
    EXPECT_EQ(courier->Initial_Activity, Visitor::InitialActivity::Walking);
    EXPECT_EQ(courier->OnAlert_Activity, Visitor::OnAlertActivity::Alert_Run_Hitting_Dead);
    EXPECT_EQ(courier->Stand, Visitor::standing::Thinking);
    EXPECT_EQ(courier->Walk, Visitor::walking::WalkCarryBox);
    EXPECT_EQ(courier->Run, Visitor::running::RunHandBack);
}

// Each volume holds the rails of its own stretch, the cart's room around them, and no more.
TEST_F(BuildingALevel, TriggerVolumesHoldTheRailsOfTheirStretchOnly) {
    const BuiltLevel built = BuildLevel(Read(kSmallLevel), 1);
    ASSERT_TRUE(built.ok()) << built.error;
    const CourseRuler ruler(built.pieces);
    struct Stretch {
        const char* path;
        const char* tag;
        float from;
        float to;
    };
    // Each end is the entry's "at" plus its length, such as 70 + 8 = 78 for the fear zone. That
    // zone begins before the turn ends at about 71.4, so its box has to take in some curved rail
    // too.
    for (const Stretch& stretch : {Stretch{"Zones/ExcitedLevel 1", LevelTags::kExcitementZone, 5, 15},
                                   Stretch{"Zones/AngeryLevel 1", LevelTags::kFearZone, 70, 78},
                                   Stretch{"Obstacles/Obstacle 1", LevelTags::kObstacle, 85, 89},
                                   Stretch{"FinalDestination", LevelTags::kFinalDestination, 100, 106}}) {
        const engine::GameObject& volume = Part(built, stretch.path);
        EXPECT_EQ(volume.tag(), stretch.tag);
        EXPECT_TRUE(volume.GetComponent<engine::BoxCollider>()->isTrigger());
        // Samples start a quarter unit inside, clear of the box's front face where rounding could
        // decide either way. For 5 to 15 they are 5.25, 6.25 and so on up to 14.25.
        for (float at = stretch.from + 0.25f; at < stretch.to; at += 1.0f) {
            const SimpleTransform rails = ruler.PoseAt(at);
            EXPECT_TRUE(InBox(volume, rails.position)) << stretch.path << " at " << at;
            EXPECT_TRUE(InBox(volume, rails.position + rails.up() * 2.5f + rails.right() * 1.5f))
                << stretch.path << " has room for the cart at " << at;
        }
        // A box may reach slightly past its stretch, but not by three units. The furthest probe,
        // 106 + 3 = 109, is still on the 111.4 long track; past the end PoseAt would give the end
        // pose instead.
        EXPECT_FALSE(InBox(volume, ruler.PoseAt(stretch.from - 3.0f).position)) << stretch.path;
        EXPECT_FALSE(InBox(volume, ruler.PoseAt(stretch.to + 3.0f).position)) << stretch.path;
    }
}

TEST_F(BuildingALevel, AVolumeThatWouldAlsoCoverOtherRailsIsRefusedAndNothingOfTheLevelStays) {
    // The loop's last quarter comes down beside its own entry.
    const BuiltLevel built = BuildLevel(Read(R"({
        "track": [
            {"piece": "straight", "length": 30},
            {"piece": "loop", "radius": 14},
            {"piece": "straight", "length": 30}
        ],
        "fear": [{"at": 95, "length": 18}],
        "destination": {"at": 140}
    })"),
                                        1);
    // Read expects this text to be accepted, so the refusal comes from building and not from
    // reading.
    EXPECT_FALSE(built.ok());
    EXPECT_EQ(built.root, nullptr);
    EXPECT_TRUE(built.pieces.empty());
    // rfind with position 0 matches only at the start, which leaves the distance after "at" open.
    EXPECT_EQ(built.error.rfind("small.json: fear[0]: its trigger volume also covers the track at ", 0), 0u)
        << built.error;
    EXPECT_TRUE(engine::Log::Contains(built.error, engine::LogLevel::Error));
    // One frame passes before the search, so the level has to be gone by then rather than at the
    // moment BuildLevel returns.
    frames(1);
    EXPECT_EQ(engine::GameObject::Find("Level 1"), nullptr);
}

// The ruler measures along the rails: a distance and the pose it names agree both ways.
TEST_F(BuildingALevel, TheCourseRulerFindsDistancesAndPosesAlongTheRails) {
    const BuiltLevel built = BuildLevel(Read(kSmallLevel), 1);
    ASSERT_TRUE(built.ok()) << built.error;
    const CourseRuler ruler(built.pieces);
    // A quarter of a circle of radius 20 is 10 times pi, about 31.4, and acos(-1) gives pi. The
    // tolerance of 0.5 allows for the curve being measured.
    EXPECT_NEAR(ruler.length(), 80.0f + 10.0f * std::acos(-1.0f), 0.5f);
    struct Along {
        float at;
        size_t piece;
    };
    // Piece 0 covers 0 to 40, the halves of the turn meet near 55.7, and piece 3 starts near 71.4.
    // The distance 40 is a joint, and there the later piece is asked about its own start.
    for (const Along& along : {Along{0, 0}, Along{20, 0}, Along{40, 1}, Along{50, 1}, Along{62, 2}, Along{100, 3}}) {
        const SimpleTransform pose = ruler.PoseAt(along.at);
        EXPECT_NEAR(ruler.DistanceOf(*built.pieces[along.piece], pose.position), along.at, 0.1f) << along.at;
    }
    EXPECT_LT(glm::distance(ruler.PoseAt(0).position, glm::vec3(0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(ruler.PoseAt(40).position, glm::vec3(0, 0, 40)), 1e-3f);
    // A distance beyond the end is held at the end of the last piece.
    EXPECT_LT(glm::distance(ruler.PoseAt(1000).position, built.pieces.back()->TrackAbsoluteEnd().position), 1e-3f);
    engine::GameObject& stray = engine::GameObject::Create("stray");
    // A piece outside the ruler's course gives -1, which cannot be mistaken for a distance along
    // it.
    EXPECT_EQ(ruler.DistanceOf(stray.AddComponent<Track>(), glm::vec3(0.0f)), -1.0f);
}

}  // namespace
