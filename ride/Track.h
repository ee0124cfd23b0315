#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "ride/CurveType.h"
#include "ride/RideableGeometry.h"
#include "ride/SimpleTransform.h"
#include "ride/SpeedAndForce.h"
#include "ride/TrackCurve.h"

namespace engine {
class Collider;
}

namespace Velocor::Track {

class TrackCart;
class TrackMeshGenerator;

// What a cart does when it reaches an end of a piece that has no neighbour.
enum class EndOfLineBehavior : std::int32_t {
    FallOffTrack = 0,      // released once it is its clearing distance past the end
    ContinueStraight = 1,  // keeps sliding along the end tangent
    EndStop = 2,           // as ContinueStraight, and held short of the end
};

// One piece of a ride. The object's origin and orientation are the piece's start; the
// end pose is stored relative to it, and the curve between the two is cached until the
// geometry changes. Pieces form a doubly linked chain (possibly closed into a loop).
// The generated rail geometry is rebuilt at most once per frame, only when dirty: a
// change schedules the rebuild for later in the frame, so a piece that is not changing
// does no work per frame at all.
class Track : public engine::Component {
public:
    static constexpr float connectTolerance = 0.001f;     // distance
    static constexpr float connectAngleTolerance = 0.1f;  // degrees
    static constexpr float DefaultCurveStrength = 1.4142135f;

    Track();
    ~Track() override;

    // End pose relative to the piece's origin, before the object's scale.
    SimpleTransform endTransform{{0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    CurveType curveType = CurveType::HermiteV2;
    float curveStartStrength = DefaultCurveStrength;
    float curveEndStrength = DefaultCurveStrength;

private:
    engine::Ref<Track> _prevTrack;  // the piece whose end meets this piece's start
    engine::Ref<Track> _nextTrack;  // the piece whose start meets this piece's end

public:
    EndOfLineBehavior outOfTrack = EndOfLineBehavior::FallOffTrack;
    std::shared_ptr<SpeedAndForce> acceleration;  // created on creation when left empty
    std::shared_ptr<SpeedAndForce> brakes;        // created on creation when left empty
    engine::MeshPtr railMesh;  // cross-section swept along the curve
    engine::MeshPtr tieMesh;   // repeated along the curve
    float tieInterval = 2.0f;
    float resolution = 1.0f;  // rail segments per unit of length
    bool forceEndCaps = false;
    engine::Event<TrackCart&> onCartEnter;
    engine::Event<TrackCart&> onCartLeave;
    engine::MeshPtr generatedMesh;  // shown by the object's mesh holder
    bool isStartup = false;         // true only while the first geometry is built
    // Colliders that must not hit this piece or its neighbours: those of the cart riding it.
    std::vector<engine::Ref<engine::Collider>> ignoredColliders;
    std::unique_ptr<TrackMeshGenerator> meshGenerator;

private:
    // Room made as the level loads for the colliders of a cart riding the piece (the
    // game's cart has one), so riding onto a piece allocates nothing.
    static constexpr std::size_t kCartColliders = 4;

    mutable std::optional<TrackCurve> _curve;
    mutable std::optional<ShapeCheck> shapeCheck_;  // of the cached curve; dropped with it
    GeometryFault reportedFaults_ = GeometryFault::None;
    bool hasStarted_ = false;  // the designer's end has been repaired and the first geometry built
    bool rebuildScheduled_ = false;
    engine::CachedComponent<engine::Collider> ownCollider_;
    bool _dirty = true;

public:
    // Poses and geometry. Every pose returned is a new value.
    SimpleTransform TrackStart() const { return SimpleTransform::identity; }
    // endTransform with its position scaled by the object's world scale.
    SimpleTransform TrackEnd() const;
    void SetTrackEnd(const SimpleTransform& end);
    SimpleTransform TrackAbsoluteStart() const;
    // Moves and turns the object; the absolute end stays where it was.
    void SetTrackAbsoluteStart(const SimpleTransform& start);
    SimpleTransform TrackAbsoluteEnd() const;
    void SetTrackAbsoluteEnd(const SimpleTransform& end);

    // Built on first use. An end lying on the start is moved 1 unit ahead first.
    const TrackCurve& Curve() const;
    float Length() const { return Curve().Length(); }
    // Straight distance from start to end, unscaled.
    float Distance() const;
    glm::vec3 Centeroid() const;
    // The curve pose nearest to a point in the piece's frame, ends included.
    SimpleTransform NearestPoint(const glm::vec3& localPoint) const;
    SimpleTransform NearestPointAbsolute(const glm::vec3& worldPoint) const;
    // A world point in the frame the curve is laid in: the object's position and rotation.
    // The object's scale is already in the curve (TrackEnd), so it is not divided out.
    glm::vec3 ToCurveFrame(const glm::vec3& worldPoint) const;
    bool IsStartNearest(const glm::vec3& worldPoint) const;
    static bool IsAligned(const SimpleTransform& a, const SimpleTransform& b);

    // What keeps a cart from honestly riding this piece: its scale, its curve's shape and
    // the angles at its joints with neighbours that link back to it. The piece warns once
    // when a fault appears (on rebuilding or relinking); levels report it as an error.
    GeometryFault GeometryFaults() const;
    bool IsRideable() const { return GeometryFaults() == GeometryFault::None; }

    // The chain. Setting one side does not touch the neighbour; SnapTogether links both.
    Track* PrevTrack() const { return _prevTrack.get(); }
    Track* NextTrack() const { return _nextTrack.get(); }
    void SetPrevTrack(Track* track);
    void SetNextTrack(Track* track);
    // The neighbour on the other side of prev; null (with a warning) when prev is not a neighbour.
    Track* GetNext(const Track* prev) const;
    // Joins at this piece's end (snapEnd) or start, moving this piece (snapMe) or target.
    void SnapTogether(Track& target, bool snapMe, bool snapEnd);
    // Moves this piece's end onto next's start and links the two.
    void ConnectTo(Track& next);

    // Geometry upkeep.
    bool Dirty() const { return _dirty; }
    // Setting it also drops the cached curve.
    void SetDirty(bool dirty);
    void UpdatePath();
    void GenerateMesh();
    // Gives the object's mesh collider (added when missing) the generated mesh, unless
    // that collider is disabled.
    void GenerateCollider();
    void ResetMeshGenerator();

    // Collision exclusion: a piece ignores every collider listed by itself or by either
    // neighbour, so a cart crossing a joint never touches the rails it is entering or
    // leaving. Pairs take part only while both colliders are enabled and neither is a
    // mesh collider without vertices.
    void IgnoreCollisionsWith(engine::Collider& collider);
    void ResumeCollisionsWith(engine::Collider& collider);
    // The collider goes from `from`'s list to `to`'s (either may be none), as a cart rolling
    // on to the next piece: only the pairs whose answer changes are touched, so the pieces
    // both lists keep it away from are not let go of and taken hold of again on the way.
    static void PassCollisionsOn(Track* from, Track* to, engine::Collider& collider);
    // Stops (or restores) collisions with everything this piece and its neighbours list.
    void RefreshIgnoredColliders();
    void DisableIgnoredColliders();

    // Called by the cart when it starts or stops riding this piece.
    virtual void FireCartEnter(TrackCart& cart);
    virtual void FireCartLeave(TrackCart& cart);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The object's inverse world mapping (scale included); an axis scaled to nothing is
    // read unscaled rather than divided by zero.
    glm::vec3 ToPieceFrame(const glm::vec3& worldPoint) const;
    void BuildCurve();
    // Has UpdatePath run after this frame's updates (the next frame's, once they are
    // over), while the piece is active and enabled.
    void ScheduleRebuild();
    const ShapeCheck& Shape() const;
    GeometryFault JointFaults() const;
    // Warns about faults that were not there when it last looked.
    void ReportNewFaults();
    void SetNeighbour(engine::Ref<Track>& side, Track* track);
    void FindOrCreateGeneratedMesh();
    // The first collider component of the object.
    engine::Collider* OwnCollider() const;
    void SetListedCollidersIgnored(bool ignore);
    bool ListedNearby(const engine::Collider& collider) const;
};

}  // namespace Velocor::Track
