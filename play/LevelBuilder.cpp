#include "play/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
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

// A trigger box around a stretch of the rails, lined up with the chord from its start to its
// end and grown to hold every point of the rails in between with the cart's room around them.
void AddStretchVolume(engine::GameObject& parent, std::string name, const char* tag, const CourseRuler& ruler,
                      const TrackStretch& stretch) {
    const SimpleTransform start = ruler.PoseAt(stretch.at);
    const SimpleTransform end = ruler.PoseAt(stretch.at + stretch.length);
    const SimpleTransform middle = ruler.PoseAt(stretch.at + stretch.length * 0.5f);
    const glm::vec3 chord = end.position - start.position;
    // A stretch that comes round to where it began (a whole loop) has no chord to follow.
    const glm::quat facing = glm::length(chord) > stretch.length * 0.25f
                                 ? engine::math::LookRotation(chord, middle.up())
                                 : middle.rotation;
    const SimpleTransform frame(start.position, facing);
    const glm::quat toFrame = glm::inverse(facing);
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    const int samples = std::max(2, static_cast<int>(std::ceil(stretch.length / kStretchSampling)));
    for (int i = 0; i <= samples; ++i) {
        const SimpleTransform rails = ruler.PoseAt(stretch.at + stretch.length * static_cast<float>(i) / samples);
        const glm::vec3 corners[] = {rails.position + rails.right() * kVolumeHalfWidth + rails.up() * kVolumeAbove,
                                     rails.position - rails.right() * kVolumeHalfWidth + rails.up() * kVolumeAbove,
                                     rails.position + rails.right() * kVolumeHalfWidth - rails.up() * kVolumeBelow,
                                     rails.position - rails.right() * kVolumeHalfWidth - rails.up() * kVolumeBelow};
        for (const glm::vec3& corner : corners) {
            const glm::vec3 local = toFrame * (corner - frame.position);
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
    }
    engine::GameObject& volume = Child(parent, std::move(name), tag);
    frame.ApplyTo(volume.transform());
    AddBox(volume, high - low, true, (high + low) * 0.5f);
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
    Beside(ruler, {at, 0.0f, (kVolumeAbove - kVolumeBelow) * 0.5f}).ApplyTo(marker.transform());
    AddBox(marker, {2.0f * kVolumeHalfWidth, kVolumeAbove + kVolumeBelow, kMarkerDepth}, true);
}

void AddSolid(engine::GameObject& parent, std::string name, const char* tag, const CourseRuler& ruler,
              const SolidSpec& solid) {
    engine::GameObject& object = Child(parent, std::move(name), tag);
    Beside(ruler, solid.place).ApplyTo(object.transform());
    AddBox(object, solid.size, false);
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
    if (!IsFinite(piece.TrackAbsoluteEnd()) || !std::isfinite(piece.Length())) return "its end pose is not a finite number";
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
            return level.fileName + ": track[" + std::to_string(laid[i].spec) + "] (" + object.name() + "): " + refusal;
    }
    // The cart is held at both open ends rather than dropped off them.
    pieces.front()->outOfTrack = Velocor::Track::EndOfLineBehavior::EndStop;
    pieces.back()->outOfTrack = Velocor::Track::EndOfLineBehavior::EndStop;
    return {};
}

void PlaceAlongTrack(const LevelFile& level, engine::GameObject& root, const CourseRuler& ruler) {
    engine::GameObject& zones = Child(root, "Zones");
    for (size_t i = 0; i < level.excitement.size(); ++i)
        AddStretchVolume(zones, Numbered(LevelTags::kExcitementZone, i), LevelTags::kExcitementZone, ruler,
                         level.excitement[i]);
    for (size_t i = 0; i < level.fear.size(); ++i)
        AddStretchVolume(zones, Numbered(LevelTags::kFearZone, i), LevelTags::kFearZone, ruler, level.fear[i]);

    engine::GameObject& stars = Child(root, "Stars");
    for (size_t i = 0; i < level.stars.size(); ++i) {
        engine::GameObject& holder = Child(stars, Numbered("Star", i));
        Beside(ruler, level.stars[i]).ApplyTo(holder.transform());
        engine::GameObject& star = Child(holder, "Star", LevelTags::kStar);
        auto& sphere = star.AddComponent<engine::SphereCollider>();
        sphere.setRadius(kStarRadius);
        sphere.setIsTrigger(true);
    }

    engine::GameObject& obstacles = Child(root, "Obstacles");
    size_t obstacle = 0;
    for (const TrackStretch& volume : level.obstacleVolumes)
        AddStretchVolume(obstacles, Numbered("Obstacle", obstacle++), LevelTags::kObstacle, ruler, volume);
    for (const SolidSpec& solid : level.obstacleSolids)
        AddSolid(obstacles, Numbered("Obstacle", obstacle++), LevelTags::kObstacle, ruler, solid);

    engine::GameObject& hurdles = Child(root, "Hurdles");
    for (size_t i = 0; i < level.hurdles.size(); ++i)
        AddSolid(hurdles, Numbered("Hurdle", i), LevelTags::kHurdle, ruler, level.hurdles[i]);

    engine::GameObject& waypoints = Child(root, "Waypoints");
    for (size_t i = 0; i < level.waypoints.size(); ++i)
        AddMarker(waypoints, Numbered("Waypoint", i), LevelTags::kWaypoint, ruler, level.waypoints[i]);
    engine::GameObject& gates = Child(root, "Gates");
    for (size_t i = 0; i < level.gates.size(); ++i) AddMarker(gates, Numbered("Gate", i), nullptr, ruler, level.gates[i]);
    engine::GameObject& tips = Child(root, "Tips");
    for (size_t i = 0; i < level.tips.size(); ++i) AddMarker(tips, Numbered("Tip", i), LevelTags::kTip, ruler, level.tips[i]);

    AddStretchVolume(root, LevelTags::kFinalDestination, LevelTags::kFinalDestination, ruler, level.destination);

    engine::GameObject& props = Child(root, "Props");
    for (const PropSpec& prop : level.props) AddSolid(props, prop.name, nullptr, ruler, prop);
    engine::GameObject& visitors = Child(root, "Visitors");
    for (const VisitorSpec& visitor : level.visitors)
        Beside(ruler, visitor.place).ApplyTo(Child(visitors, visitor.name).transform());
}

}  // namespace

std::string LevelObjectName(int levelNo) { return "Level " + std::to_string(levelNo); }

BuiltLevel BuildLevel(const LevelFile& level, int levelNo, engine::Transform* parent) {
    BuiltLevel built;
    engine::GameObject& root = engine::GameObject::Create(LevelObjectName(levelNo), parent);
    // Off before anything is added, so nothing of the level wakes before the manager picks it.
    root.SetActive(false);
    engine::GameObject& course = Child(root, "Course");
    built.error = level.track.empty() ? level.fileName + ": track: has no pieces" : LayCourse(level, course, built.pieces);
    if (!built.ok()) {
        engine::GameObject::Destroy(root);
        built.pieces.clear();
        return built;
    }
    auto& slider = course.AddComponent<engine::Slider>();
    slider.setMaxValue(level.maxSpeed);
    slider.setMinValue(level.minSpeed);
    slider.SetValueWithoutNotify(level.minSpeed);
    built.speedSlider = &slider;
    PlaceAlongTrack(level, root, CourseRuler(built.pieces));
    built.root = &root;
    return built;
}
