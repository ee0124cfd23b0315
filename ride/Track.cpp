#include "ride/Track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "ride/ArgumentOutOfRangeError.h"
#include "ride/TrackMeshGenerator.h"

namespace Velocor::Track {
namespace {

// A mesh collider without vertices has nothing to collide with, so there is nothing to
// exclude either.
bool TakesPartInExclusion(const engine::Collider* collider) {
    return collider && collider->enabled() && !collider->collidesWithNothing();
}

void SetCollisionIgnored(engine::Collider* a, engine::Collider* b, bool ignore) {
    if (TakesPartInExclusion(a) && TakesPartInExclusion(b)) engine::Physics::IgnoreCollision(*a, *b, ignore);
}

bool Invertible(float scale) { return std::isfinite(scale) && scale != 0.0f; }

// A scale that is not a number scales nothing, so the end stays a number.
glm::vec3 FiniteScale(const glm::vec3& scale) {
    return {std::isfinite(scale.x) ? scale.x : 1.0f, std::isfinite(scale.y) ? scale.y : 1.0f,
            std::isfinite(scale.z) ? scale.z : 1.0f};
}

}  // namespace

Track::Track() = default;
Track::~Track() = default;

// --- Poses and geometry -------------------------------------------------------------

SimpleTransform Track::TrackEnd() const { return endTransform.Scaled(FiniteScale(transform().lossyScale())); }

void Track::SetTrackEnd(const SimpleTransform& end) {
    endTransform = end;
    SetDirty(true);
}

SimpleTransform Track::TrackAbsoluteStart() const { return SimpleTransform(transform()); }

void Track::SetTrackAbsoluteStart(const SimpleTransform& start) {
    const SimpleTransform absoluteEnd = TrackAbsoluteEnd();
    start.ApplyTo(transform());
    SetTrackAbsoluteEnd(absoluteEnd);
}

SimpleTransform Track::TrackAbsoluteEnd() const { return transform() * TrackEnd(); }

void Track::SetTrackAbsoluteEnd(const SimpleTransform& end) {
    endTransform.position = ToPieceFrame(end.position);
    endTransform.rotation = glm::inverse(transform().rotation()) * end.rotation;
    SetDirty(true);
}

glm::vec3 Track::ToPieceFrame(const glm::vec3& worldPoint) const {
    const engine::Transform& frame = transform();
    const glm::vec3 scale = frame.lossyScale();
    if (Invertible(scale.x) && Invertible(scale.y) && Invertible(scale.z))
        return frame.InverseTransformPoint(worldPoint);
    // An object squashed flat has no inverse: dividing by its zero scale would turn the
    // end (and every piece snapped after it) into NaN. Such an axis is read unscaled.
    const glm::vec3 unscaled = glm::inverse(frame.rotation()) * (worldPoint - frame.position());
    return {Invertible(scale.x) ? unscaled.x / scale.x : unscaled.x,
            Invertible(scale.y) ? unscaled.y / scale.y : unscaled.y,
            Invertible(scale.z) ? unscaled.z / scale.z : unscaled.z};
}

const TrackCurve& Track::Curve() const {
    // Building may repair the designer's end pose. Pieces are components, which are
    // never const objects, so lifting the const here is sound.
    if (!_curve) const_cast<Track*>(this)->BuildCurve();
    return *_curve;
}

void Track::BuildCurve() {
    try {
        _curve.emplace(curveType, TrackEnd(), curveStartStrength, curveEndStrength);
    } catch (const ArgumentOutOfRangeError&) {
        engine::Log::Error("This track's end is coincident with the start.", &gameObject());
        engine::Log::Warning("Moving start and end apart.", &gameObject());
        SetTrackEnd(SimpleTransform({0.0f, 0.0f, 1.0f}, endTransform.rotation));
        // An object scaled to nothing squashes even the moved end onto the start; the curve
        // then follows the unscaled end rather than failing again.
        const SimpleTransform end = TrackEnd();
        const bool squashed = glm::length(end.position) < TrackCurve::TooSmall;
        _curve.emplace(curveType, squashed ? endTransform : end, curveStartStrength, curveEndStrength);
    }
}

float Track::Distance() const { return glm::length(endTransform.position); }

glm::vec3 Track::Centeroid() const { return (transform().position() + TrackAbsoluteEnd().position) * 0.5f; }

SimpleTransform Track::NearestPoint(const glm::vec3& localPoint) const {
    const TrackCurve& curve = Curve();
    const float fraction = std::clamp(curve.GetFraction(localPoint), 0.0f, 1.0f);
    return curve.GetPointAt(fraction);
}

SimpleTransform Track::NearestPointAbsolute(const glm::vec3& worldPoint) const {
    return transform() * NearestPoint(ToCurveFrame(worldPoint));
}

glm::vec3 Track::ToCurveFrame(const glm::vec3& worldPoint) const {
    const engine::Transform& frame = transform();
    return glm::inverse(frame.rotation()) * (worldPoint - frame.position());
}

bool Track::IsStartNearest(const glm::vec3& worldPoint) const {
    return glm::distance(worldPoint, transform().position()) < glm::distance(worldPoint, TrackAbsoluteEnd().position);
}

bool Track::IsAligned(const SimpleTransform& a, const SimpleTransform& b) {
    return glm::distance(a.position, b.position) <= connectTolerance &&
           engine::math::Angle(a.rotation, b.rotation) <= connectAngleTolerance;
}

GeometryFault Track::GeometryFaults() const {
    return ScaleFaults(transform().lossyScale()) | Shape().faults | JointFaults();
}

const ShapeCheck& Track::Shape() const {
    if (!shapeCheck_) {
        // An end on the start is moved apart (with its own log lines) when the curve is
        // first used; looking at the shape must not be that first use.
        if (glm::length(TrackEnd().position) < TrackCurve::TooSmall)
            return shapeCheck_.emplace(ShapeCheck{GeometryFault::None, std::numeric_limits<float>::infinity()});
        shapeCheck_ = CheckShape(Curve());
    }
    return *shapeCheck_;
}

GeometryFault Track::JointFaults() const {
    // A joint takes part only once both pieces link to each other: a switch or a lift
    // unlinks one side while it moves a piece.
    const auto kinked = [](const SimpleTransform& a, const SimpleTransform& b) {
        return engine::math::Angle(a.rotation, b.rotation) > connectAngleTolerance;
    };
    const SimpleTransform end = TrackAbsoluteEnd();
    const SimpleTransform start = TrackAbsoluteStart();
    bool kink = false;
    if (const Track* next = NextTrack()) {
        if (next->PrevTrack() == this) kink |= kinked(end, next->TrackAbsoluteStart());
        else if (next->NextTrack() == this) kink |= kinked(end, next->TrackAbsoluteEnd().AboutFaced());
    }
    if (const Track* prev = PrevTrack()) {
        if (prev->NextTrack() == this) kink |= kinked(prev->TrackAbsoluteEnd(), start);
        else if (prev->PrevTrack() == this) kink |= kinked(prev->TrackAbsoluteStart().AboutFaced(), start);
    }
    return kink ? GeometryFault::Kink : GeometryFault::None;
}

void Track::ReportNewFaults() {
    if (!hasStarted_) return;  // the first frame repairs what it can, then looks
    const GeometryFault faults = GeometryFaults();
    const GeometryFault appeared =
        static_cast<GeometryFault>(static_cast<std::uint32_t>(faults) & ~static_cast<std::uint32_t>(reportedFaults_));
    reportedFaults_ = faults;
    if (appeared == GeometryFault::None) return;
    engine::Log::Warning("Track piece \"" + gameObject().name() + "\" cannot be ridden: " +
                             Describe(faults, Shape().tightestRadius),
                         &gameObject());
}

// --- The chain ----------------------------------------------------------------------

void Track::SetPrevTrack(Track* track) { SetNeighbour(_prevTrack, track); }

void Track::SetNextTrack(Track* track) { SetNeighbour(_nextTrack, track); }

void Track::SetNeighbour(engine::Ref<Track>& side, Track* track) {
    Track* old = side.get();
    DisableIgnoredColliders();  // while the lists still describe the old chain
    side = track;
    RefreshIgnoredColliders();
    if (old) old->RefreshIgnoredColliders();
    // Only a neighbour appearing or disappearing changes the end caps.
    if ((old == nullptr) != (track == nullptr)) SetDirty(true);
    if (track) ReportNewFaults();
}

Track* Track::GetNext(const Track* prev) const {
    if (prev == PrevTrack()) return NextTrack();
    if (prev == NextTrack()) return PrevTrack();
    engine::Log::Warning("called Track.getNext with a previous track that's not connected - " + gameObject().name(),
                         &gameObject());
    return nullptr;
}

void Track::SnapTogether(Track& target, bool snapMe, bool snapEnd) {
    if (snapEnd) {
        if (snapMe)
            SetTrackAbsoluteEnd(target.TrackAbsoluteStart());
        else
            target.SetTrackAbsoluteStart(TrackAbsoluteEnd());
        SetNextTrack(&target);
        target.SetPrevTrack(this);
    } else {
        if (snapMe)
            SetTrackAbsoluteStart(target.TrackAbsoluteEnd());
        else
            target.SetTrackAbsoluteEnd(TrackAbsoluteStart());
        SetPrevTrack(&target);
        target.SetNextTrack(this);
    }
}

void Track::ConnectTo(Track& next) { SnapTogether(next, true, true); }

// --- Geometry upkeep ----------------------------------------------------------------

void Track::SetDirty(bool dirty) {
    _dirty = dirty;
    if (!dirty) return;
    _curve.reset();
    shapeCheck_.reset();
    ScheduleRebuild();
}

void Track::ScheduleRebuild() {
    // Before the first frame, Start builds everything anyway; an inactive or disabled
    // piece waits for OnEnable.
    if (rebuildScheduled_ || !hasStarted_ || !isActiveAndEnabled()) return;
    rebuildScheduled_ = true;
    Invoke(
        [this] {
            rebuildScheduled_ = false;
            if (_dirty && isActiveAndEnabled()) UpdatePath();
        },
        0.0f);
}

void Track::UpdatePath() {
    GenerateMesh();
    GenerateCollider();
    _dirty = false;
    ReportNewFaults();
}

void Track::GenerateMesh() {
    if (!generatedMesh) return;  // not created yet: the piece has not woken up
    if (!railMesh && !tieMesh) {
        generatedMesh->Clear();
        return;
    }
    if (!meshGenerator) meshGenerator = std::make_unique<TrackMeshGenerator>();
    meshGenerator->SetMeshes(railMesh, tieMesh);
    // Open ends are those without a neighbour; forceEndCaps closes both.
    meshGenerator->GenerateMesh(*generatedMesh, {.curve = Curve(),
                                                 .resolution = resolution,
                                                 .tieInterval = tieInterval,
                                                 .openEnds = {.start = PrevTrack() == nullptr || forceEndCaps,
                                                              .end = NextTrack() == nullptr || forceEndCaps},
                                                 .owner = this});
}

void Track::GenerateCollider() {
    auto* collider = GetComponent<engine::MeshCollider>();
    if (!collider) {
        collider = &gameObject().AddComponent<engine::MeshCollider>();
        collider->ReserveIgnored(kCartColliders);
    }
    if (!collider->enabled()) return;
    // The collider rebuilds by itself when the mesh's contents change.
    if (collider->sharedMesh() != generatedMesh) collider->setSharedMesh(generatedMesh);
    RefreshIgnoredColliders();
}

void Track::ResetMeshGenerator() {
    SetDirty(true);
    meshGenerator.reset();
}

// --- Collision exclusion ------------------------------------------------------------

engine::Collider* Track::OwnCollider() const { return ownCollider_.Of(gameObject()); }

void Track::IgnoreCollisionsWith(engine::Collider& collider) { PassCollisionsOn(nullptr, this, collider); }

void Track::ResumeCollisionsWith(engine::Collider& collider) { PassCollisionsOn(this, nullptr, collider); }

// Only the pairs with this one collider change: each piece next to either list (the two
// pieces themselves included) is set to what the lists nearby now say, and pairs already
// so are left alone.
void Track::PassCollisionsOn(Track* from, Track* to, engine::Collider& collider) {
    if (from) {
        const auto listed =
            std::ranges::find_if(from->ignoredColliders, [&](const auto& c) { return c.get() == &collider; });
        if (listed != from->ignoredColliders.end()) from->ignoredColliders.erase(listed);
    }
    if (to) to->ignoredColliders.emplace_back(collider);
    if (!TakesPartInExclusion(&collider)) return;
    std::array<Track*, 6> nearby{};
    std::size_t count = 0;
    for (Track* side : {from, to}) {
        if (!side) continue;
        for (Track* piece : {side, side->NextTrack(), side->PrevTrack()})
            if (piece && std::find(nearby.begin(), nearby.begin() + count, piece) == nearby.begin() + count)
                nearby[count++] = piece;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Track& piece = *nearby[i];
        engine::Collider* own = piece.OwnCollider();
        if (TakesPartInExclusion(own)) engine::Physics::IgnoreCollision(*own, collider, piece.ListedNearby(collider));
    }
}

bool Track::ListedNearby(const engine::Collider& collider) const {
    for (const Track* lister : std::initializer_list<const Track*>{this, NextTrack(), PrevTrack()}) {
        if (!lister) continue;
        for (const engine::Ref<engine::Collider>& listed : lister->ignoredColliders)
            if (listed.get() == &collider) return true;
    }
    return false;
}

void Track::RefreshIgnoredColliders() { SetListedCollidersIgnored(true); }

void Track::DisableIgnoredColliders() { SetListedCollidersIgnored(false); }

void Track::SetListedCollidersIgnored(bool ignore) {
    engine::Collider* own = OwnCollider();
    for (const Track* lister : std::initializer_list<const Track*>{this, NextTrack(), PrevTrack()}) {
        if (!lister) continue;
        for (const engine::Ref<engine::Collider>& listed : lister->ignoredColliders)
            SetCollisionIgnored(own, listed.get(), ignore);
    }
}

// --- Events -------------------------------------------------------------------------

void Track::FireCartEnter(TrackCart& cart) { onCartEnter.Invoke(cart); }

void Track::FireCartLeave(TrackCart& cart) { onCartLeave.Invoke(cart); }

// --- Life cycle ---------------------------------------------------------------------

void Track::Awake() {
    ignoredColliders.reserve(kCartColliders);
    FindOrCreateGeneratedMesh();
    if (!acceleration) acceleration = std::make_shared<SpeedAndForce>();
    if (!brakes) brakes = std::make_shared<SpeedAndForce>();
    acceleration->MakeUsable(SpeedAndForce{}, this);
    brakes->MakeUsable(SpeedAndForce{}, this);
}

void Track::Start() {
    isStartup = true;
    endTransform.MakeValid();
    _curve.reset();  // a curve used before now was built from the unrepaired end
    shapeCheck_.reset();
    hasStarted_ = true;
    UpdatePath();
    isStartup = false;
}

void Track::OnEnable() {
    if (_dirty) ScheduleRebuild();
}

void Track::OnDestroy() {
    // Their end caps change.
    if (Track* prev = PrevTrack()) prev->SetDirty(true);
    if (Track* next = NextTrack()) next->SetDirty(true);
}

// A piece duplicated from another one still shows the original's mesh; filling that
// would overwrite the original's geometry, so the copy gets a mesh of its own.
void Track::FindOrCreateGeneratedMesh() {
    if (generatedMesh) return;
    auto* holder = GetComponent<engine::MeshFilter>();
    if (!holder) holder = &gameObject().AddComponent<engine::MeshFilter>();
    const engine::MeshPtr& shown = holder->sharedMesh();
    if (shown) {
        std::vector<engine::MeshFilter*> holders;
        engine::FindObjectsOfType(holders, true);
        const bool shared = std::ranges::any_of(
            holders, [&](const engine::MeshFilter* other) { return other != holder && other->sharedMesh() == shown; });
        if (!shared) {
            generatedMesh = shown;
            return;
        }
    }
    generatedMesh = std::make_shared<engine::Mesh>();
    holder->setSharedMesh(generatedMesh);
}

}  // namespace Velocor::Track
