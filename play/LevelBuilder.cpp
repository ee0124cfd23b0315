#include "play/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "play/CharacterBehaviour.h"
#include "play/CourseRuler.h"
#include "play/LevelTags.h"
#include "play/TrackLayout.h"
#include "ride/Track.h"

using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;

namespace {

// Room around the rails that a trigger volume along the track covers: the cart with its
// riders, with some slack for the cart's sway.
constexpr float kVolumeHalfWidth = 2.0f;
constexpr float kVolumeBelow = 1.0f;
constexpr float kVolumeAbove = 3.0f;
// Thickness along the track of the markers the cart passes through.
constexpr float kMarkerDepth = 1.0f;
constexpr float kStarRadius = 0.8f;
// Distance between the points of the rails a stretch volume is fitted around.
constexpr float kStretchSampling = 0.5f;
// How far the cart reaches from the rails, riders included, whichever way it leans.
constexpr float kCartReach = 1.2f;
// How far before and after its stretch the box of a stretch may reach over the rails:
// on a bend its corners stick out past the stretch's ends.
constexpr float kApproachRoom = 4.0f;

engine::GameObject& Child(engine::GameObject& parent, std::string name, const char* tag = nullptr) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent.transform());
    if (tag) object.setTag(tag);
    return object;
}

std::string Numbered(const char* name, size_t index) { return std::string(name) + " " + std::to_string(index + 1); }

engine::BoxCollider& AddBox(engine::GameObject& object, const glm::vec3& size, bool trigger,
                            const glm::vec3& center = glm::vec3(0.0f)) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter(center);
    box.setIsTrigger(trigger);
    return box;
}

// A box around a stretch of the rails, lined up with the chord from its start to its end
// and grown to hold every point of the rails in between with the cart's room around them.
struct StretchBox {
    SimpleTransform frame;
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    // Whether a cart on the rails at this point would reach into the box.
    bool Reaches(const glm::vec3& railPoint) const {
        const glm::vec3 local = glm::inverse(frame.rotation) * (railPoint - frame.position);
        return glm::all(glm::greaterThanEqual(local, low - kCartReach)) &&
               glm::all(glm::lessThanEqual(local, high + kCartReach));
    }
};

StretchBox FitStretch(const CourseRuler& ruler, const TrackStretch& stretch) {
    const SimpleTransform start = ruler.PoseAt(stretch.at);
    const SimpleTransform end = ruler.PoseAt(stretch.at + stretch.length);
    const SimpleTransform middle = ruler.PoseAt(stretch.at + stretch.length * 0.5f);
    const glm::vec3 chord = end.position - start.position;
    // A stretch that comes round to where it began (a whole loop) has no chord to follow.
    const glm::quat facing =
        glm::length(chord) > stretch.length * 0.25f ? engine::math::LookRotation(chord, middle.up()) : middle.rotation;
    StretchBox box{SimpleTransform(start.position, facing)};
    const glm::quat toFrame = glm::inverse(facing);
    const int samples = std::max(2, static_cast<int>(std::ceil(stretch.length / kStretchSampling)));
    for (int i = 0; i <= samples; ++i) {
        const SimpleTransform rails = ruler.PoseAt(stretch.at + stretch.length * static_cast<float>(i) / samples);
        for (const float side : {-kVolumeHalfWidth, kVolumeHalfWidth})
            for (const float rise : {-kVolumeBelow, kVolumeAbove}) {
                const glm::vec3 corner = rails.position + rails.right() * side + rails.up() * rise;
                const glm::vec3 local = toFrame * (corner - box.frame.position);
                box.low = glm::min(box.low, local);
                box.high = glm::max(box.high, local);
            }
    }
    return box;
}

// A trigger volume must meet the cart only on its own stretch: a box fitted around a loop
// or a hairpin also holds rails ridden before or after it, and the cart would enter it
// there. Returns the first such distance along the course, or a negative one.
float CoveredElsewhere(const StretchBox& box, const TrackStretch& stretch, const std::vector<glm::vec3>& rails) {
    for (size_t i = 0; i < rails.size(); ++i) {
        const float at = static_cast<float>(i) * kStretchSampling;
        const bool approach = at >= stretch.at - kApproachRoom && at <= stretch.at + stretch.length + kApproachRoom;
        if (!approach && box.Reaches(rails[i])) return at;
    }
    return -1.0f;
}

// A trigger box around a stretch of the rails; on a volume that would also cover other
// rails, the error saying where.
std::string AddStretchVolume(engine::GameObject& parent, std::string name, const char* tag, const CourseRuler& ruler,
                             const std::vector<glm::vec3>& rails, const TrackStretch& stretch) {
    const StretchBox box = FitStretch(ruler, stretch);
    if (const float elsewhere = CoveredElsewhere(box, stretch, rails); elsewhere >= 0.0f)
        return stretch.path + ": its trigger volume also covers the track at " +
               std::to_string(static_cast<int>(elsewhere)) + " (keep it off loops and tight bends)";
    engine::GameObject& volume = Child(parent, std::move(name), tag);
    box.frame.ApplyTo(volume.transform());
    AddBox(volume, box.high - box.low, true, (box.high + box.low) * 0.5f);
    return {};
}

// The rails' pose at `at`, moved beside and above them.
SimpleTransform Beside(const CourseRuler& ruler, const TracksidePlace& place) {
    SimpleTransform pose = ruler.PoseAt(place.at);
    pose.position += pose.right() * place.side + pose.up() * place.height;
    return pose;
}

// A trigger box across the track, for the cart to pass through.
void AddMarker(engine::GameObject& parent, std::string name, const char* tag, const CourseRuler& ruler, float at) {
    engine::GameObject& marker = Child(parent, std::move(name), tag);
    SimpleTransform pose = ruler.PoseAt(at);
    pose.position += pose.up() * ((kVolumeAbove - kVolumeBelow) * 0.5f);
    pose.ApplyTo(marker.transform());
    AddBox(marker, {2.0f * kVolumeHalfWidth, kVolumeAbove + kVolumeBelow, kMarkerDepth}, true);
}

void AddSolid(engine::GameObject& parent, std::string name, const char* tag, const CourseRuler& ruler,
              const SolidDesign& solid) {
    engine::GameObject& object = Child(parent, std::move(name), tag);
    Beside(ruler, solid.place).ApplyTo(object.transform());
    AddBox(object, solid.size, false);
}

// A visitor with its animator and its behaviour, doing what the file chose for it.
void AddVisitor(engine::GameObject& parent, const CourseRuler& ruler, const VisitorDesign& design) {
    using Visitor = CharacterBehaviour;
    engine::GameObject& figure = Child(parent, design.name);
    Beside(ruler, design.place).ApplyTo(figure.transform());
    Visitor::DeclareParameters(figure.AddComponent<engine::Animator>());
    Visitor& visitor = figure.AddComponent<Visitor>();
    visitor.Initial_Activity = Visitor::Named(Visitor::kInitialActivityNames, design.initial, visitor.Initial_Activity);
    visitor.OnAlert_Activity = Visitor::Named(Visitor::kOnAlertActivityNames, design.alert, visitor.OnAlert_Activity);
    visitor.Stand = Visitor::Named(Visitor::kStandingNames, design.stand, visitor.Stand);
    visitor.Walk = Visitor::Named(Visitor::kWalkingNames, design.walk, visitor.Walk);
    visitor.Run = Visitor::Named(Visitor::kRunningNames, design.run, visitor.Run);
}

bool IsFinite(const SimpleTransform& pose) {
    return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.position.z) &&
           std::isfinite(pose.rotation.x) && std::isfinite(pose.rotation.y) && std::isfinite(pose.rotation.z) &&
           std::isfinite(pose.rotation.w);
}

// The first warning or error the piece logged about itself since `firstEntry`.
std::string RefusalOf(const Track& piece, size_t firstEntry) {
    const auto& entries = engine::Log::entries();
    for (size_t i = firstEntry; i < entries.size(); ++i)
        if (entries[i].level != engine::LogLevel::Info && entries[i].context == piece.gameObject().name())
            return entries[i].message;
    if (!IsFinite(piece.TrackAbsoluteEnd()) || !std::isfinite(piece.Length()))
        return "its end pose is not a finite number";
    return {};
}

// Lays the chain under `course`; on refused geometry returns the message.
std::string LayCourse(const LevelFile& level, engine::GameObject& course, std::vector<Track*>& pieces) {
    const std::vector<LaidPiece> laid = LayOutTrack(level.track);
    for (size_t i = 0; i < laid.size(); ++i) {
        engine::GameObject& object = Child(course, Numbered("Track", i));
        if (!pieces.empty()) pieces.back()->TrackAbsoluteEnd().ApplyTo(object.transform());
        Track& piece = object.AddComponent<Track>();
        piece.curveStartStrength = laid[i].strength;
        piece.curveEndStrength = laid[i].strength;
        piece.acceleration = std::make_shared<Velocor::Track::SpeedAndForce>();
        piece.acceleration->targetSpeed = level.minSpeed;
        piece.acceleration->maxForce = level.driveForce;
        piece.brakes = std::make_shared<Velocor::Track::SpeedAndForce>();
        piece.brakes->targetSpeed = level.minSpeed;
        piece.brakes->maxForce = level.brakeForce;
        const size_t logged = engine::Log::entries().size();
        piece.SetTrackEnd(laid[i].end);
        if (!pieces.empty()) pieces.back()->SnapTogether(piece, false, true);
        pieces.push_back(&piece);
        if (std::string refusal = RefusalOf(piece, logged); !refusal.empty())
            return level.fileName + ": track[" + std::to_string(laid[i].designPiece) + "] (" + object.name() + "): " + refusal;
    }
    // The cart is held at both open ends rather than dropped off them.
    pieces.front()->outOfTrack = Velocor::Track::EndOfLineBehavior::EndStop;
    pieces.back()->outOfTrack = Velocor::Track::EndOfLineBehavior::EndStop;
    return {};
}

// Points of the rails every kStretchSampling along the course, for the volumes to be
// checked against.
std::vector<glm::vec3> SampleRails(const CourseRuler& ruler) {
    std::vector<glm::vec3> rails;
    const int samples = static_cast<int>(ruler.length() / kStretchSampling);
    rails.reserve(static_cast<size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) rails.push_back(ruler.PoseAt(static_cast<float>(i) * kStretchSampling).position);
    return rails;
}

// The trigger volumes along the track: zones, obstacle volumes and the destination. Stops
// at the first volume that would also cover other rails and returns why.
std::string AddStretchVolumes(const LevelFile& level, engine::GameObject& root, const CourseRuler& ruler) {
    const std::vector<glm::vec3> rails = SampleRails(ruler);
    std::string refusal;
    const auto add = [&](engine::GameObject& parent, const std::string& name, const char* tag,
                         const std::vector<TrackStretch>& stretches) {
        for (size_t i = 0; i < stretches.size() && refusal.empty(); ++i)
            refusal = AddStretchVolume(parent, Numbered(name.c_str(), i), tag, ruler, rails, stretches[i]);
    };
    engine::GameObject& zones = Child(root, "Zones");
    add(zones, LevelTags::kExcitementZone, LevelTags::kExcitementZone, level.excitement);
    add(zones, LevelTags::kFearZone, LevelTags::kFearZone, level.fear);
    add(Child(root, "Obstacles"), "Obstacle", LevelTags::kObstacle, level.obstacleVolumes);
    if (refusal.empty())
        refusal = AddStretchVolume(root, LevelTags::kFinalDestination, LevelTags::kFinalDestination, ruler, rails,
                                   level.destination);
    return refusal;
}

void PlaceBesideTrack(const LevelFile& level, engine::GameObject& root, const CourseRuler& ruler) {
    engine::GameObject& stars = Child(root, "Stars");
    for (size_t i = 0; i < level.stars.size(); ++i) {
        engine::GameObject& holder = Child(stars, Numbered("Star", i));
        Beside(ruler, level.stars[i]).ApplyTo(holder.transform());
        engine::GameObject& star = Child(holder, "Star", LevelTags::kStar);
        auto& sphere = star.AddComponent<engine::SphereCollider>();
        sphere.setRadius(kStarRadius);
        sphere.setIsTrigger(true);
    }

    // Solid obstacles join the obstacle volumes, numbered on after them.
    engine::GameObject& obstacles = root.transform().Find("Obstacles")->gameObject();
    size_t obstacle = level.obstacleVolumes.size();
    for (const SolidDesign& solid : level.obstacleSolids)
        AddSolid(obstacles, Numbered("Obstacle", obstacle++), LevelTags::kObstacle, ruler, solid);

    engine::GameObject& hurdles = Child(root, "Hurdles");
    for (size_t i = 0; i < level.hurdles.size(); ++i)
        AddSolid(hurdles, Numbered("Hurdle", i), LevelTags::kHurdle, ruler, level.hurdles[i]);

    engine::GameObject& waypoints = Child(root, "Waypoints");
    for (size_t i = 0; i < level.waypoints.size(); ++i)
        AddMarker(waypoints, Numbered("Waypoint", i), LevelTags::kWaypoint, ruler, level.waypoints[i]);
    engine::GameObject& gates = Child(root, "Gates");
    for (size_t i = 0; i < level.gates.size(); ++i)
        AddMarker(gates, Numbered("Gate", i), nullptr, ruler, level.gates[i]);
    engine::GameObject& tips = Child(root, "Tips");
    for (size_t i = 0; i < level.tips.size(); ++i)
        AddMarker(tips, Numbered("Tip", i), LevelTags::kTip, ruler, level.tips[i]);

    engine::GameObject& props = Child(root, "Props");
    for (const PropDesign& prop : level.props) AddSolid(props, prop.name, nullptr, ruler, prop);
    engine::GameObject& visitors = Child(root, "Visitors");
    for (const VisitorDesign& visitor : level.visitors) AddVisitor(visitors, ruler, visitor);
}

}  // namespace

std::string LevelObjectName(int levelNo) { return "Level " + std::to_string(levelNo); }

BuiltLevel BuildLevel(const LevelFile& level, int levelNo, engine::Transform* parent) {
    BuiltLevel built;
    engine::GameObject& root = engine::GameObject::Create(LevelObjectName(levelNo), parent);
    // Off before anything is added, so nothing of the level wakes before the manager picks it.
    root.SetActive(false);
    engine::GameObject& course = Child(root, "Course");
    built.error =
        level.track.empty() ? level.fileName + ": track: has no pieces" : LayCourse(level, course, built.pieces);
    const CourseRuler ruler(built.pieces);
    if (built.ok())
        if (std::string refusal = AddStretchVolumes(level, root, ruler); !refusal.empty())
            built.error = level.fileName + ": " + refusal;
    if (!built.ok()) {
        engine::Log::Error(built.error);
        engine::GameObject::Destroy(root);
        built.pieces.clear();
        return built;
    }
    auto& slider = course.AddComponent<engine::Slider>();
    slider.setMaxValue(level.maxSpeed);
    slider.setMinValue(level.minSpeed);
    slider.SetValueWithoutNotify(level.minSpeed);
    built.speedSlider = &slider;
    PlaceBesideTrack(level, root, ruler);
    built.root = &root;
    return built;
}
