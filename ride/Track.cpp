#include "ride/Track.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/MeshFilter.h"
#include "ride/ArgumentOutOfRangeError.h"
#include "ride/TrackMeshGenerator.h"

namespace Velocor::Track {

Track::Track() = default;
Track::~Track() = default;

// --- Poses and geometry -------------------------------------------------------------

SimpleTransform Track::TrackEnd() const { return endTransform.Scaled(transform().lossyScale()); }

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
    const engine::Transform& frame = transform();
    endTransform.position = frame.InverseTransformPoint(end.position);
    endTransform.rotation = glm::inverse(frame.rotation()) * end.rotation;
    SetDirty(true);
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
        engine::Log::error("This track's end is coincident with the start.", &gameObject());
        engine::Log::warning("Moving start and end apart.", &gameObject());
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
    return transform() * NearestPoint(transform().InverseTransformPoint(worldPoint));
}

bool Track::IsStartNearest(const glm::vec3& worldPoint) const {
    return glm::distance(worldPoint, transform().position()) < glm::distance(worldPoint, TrackAbsoluteEnd().position);
}

bool Track::IsAligned(const SimpleTransform& a, const SimpleTransform& b) {
    return glm::distance(a.position, b.position) <= connectTolerance &&
           engine::math::Angle(a.rotation, b.rotation) <= connectAngleTolerance;
}

// --- The chain ----------------------------------------------------------------------

void Track::SetPrevTrack(Track* track) { SetNeighbour(_prevTrack, track); }

void Track::SetNextTrack(Track* track) { SetNeighbour(_nextTrack, track); }

void Track::SetNeighbour(engine::Ref<Track>& side, Track* track) {
    const Track* old = side.get();
    // Collision exclusion joins here: restore collisions while the lists still describe the old chain.
    side = track;
    // Collision exclusion joins here: refresh the ignored colliders of this piece, then of the old neighbour.
    // Only a neighbour appearing or disappearing changes the end caps.
    if ((old == nullptr) != (track == nullptr)) SetDirty(true);
}

Track* Track::GetNext(const Track* prev) const {
    if (prev == PrevTrack()) return NextTrack();
    if (prev == NextTrack()) return PrevTrack();
    engine::Log::warning("called Track.getNext with a previous track that's not connected - " + gameObject().name(),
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
    if (dirty) _curve.reset();
}

void Track::UpdatePath() {
    GenerateMesh();
    // The mesh collider takes generatedMesh here once the physics layer joins.
    _dirty = false;
}

void Track::GenerateMesh() {
    if (!generatedMesh) return;  // not created yet: the piece has not woken up
    if (!railMesh && !tieMesh) {
        generatedMesh->Clear();
        return;
    }
    if (!meshGenerator) meshGenerator = std::make_unique<TrackMeshGenerator>();
    meshGenerator->SetMeshes(railMesh, tieMesh);
    meshGenerator->GenerateMesh(*generatedMesh, *this);
}

void Track::ResetMeshGenerator() {
    SetDirty(true);
    meshGenerator.reset();
}

// --- Events -------------------------------------------------------------------------

void Track::FireCartEnter(TrackCart& cart) { onCartEnter.Invoke(cart); }

void Track::FireCartLeave(TrackCart& cart) { onCartLeave.Invoke(cart); }

// --- Life cycle ---------------------------------------------------------------------

void Track::Awake() {
    FindOrCreateGeneratedMesh();
    if (!acceleration) acceleration = std::make_shared<SpeedAndForce>();
    if (!brakes) brakes = std::make_shared<SpeedAndForce>();
}

void Track::Start() {
    isStartup = true;
    endTransform.MakeValid();
    _curve.reset();  // a curve used before now was built from the unrepaired end
    UpdatePath();
    isStartup = false;
}

void Track::Update() {
    if (_dirty) UpdatePath();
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
