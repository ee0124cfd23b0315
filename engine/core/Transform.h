#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class Scene;

// Position, rotation and scale of a game object relative to its parent, and the
// hierarchy itself. World values are derived from the parent chain on demand.
//
// Change tracking: every change of the local values or of the parent gives the transform
// a new version, drawn from one counter shared by all transforms, so a later change
// always has a greater version than any seen before. worldVersion() is the greatest
// version up the parent chain: while it stays the same, the world pose has not changed.
// A transform can also be watched: the greatest version handed out to any watched
// transform is kept apart, so whoever watches the transforms it depends on can tell in
// one comparison that none of them changed, however many others did.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        if (p != localPosition_) {
            localPosition_ = p;
            Changed();
        }
    }
    void setLocalRotation(const glm::quat& r) {
        if (r != localRotation_) {
            localRotation_ = r;
            Changed();
        }
    }
    void setLocalScale(const glm::vec3& s) {
        if (s != localScale_) {
            localScale_ = s;
            Changed();
        }
    }

    // Grows with every change of the local values or of the parent; setting a value the
    // transform already has is no change.
    std::uint64_t version() const { return version_; }
    // The greatest version on the way up to the root: grows whenever this transform or
    // an ancestor changes, so an unchanged value means an unchanged world pose.
    std::uint64_t worldVersion() const {
        std::uint64_t greatest = version_;
        for (const Transform* a = parent_; a; a = a->parent_)
            if (a->version_ > greatest) greatest = a->version_;
        return greatest;
    }
    // Watching lasts as long as the transform; a watched transform nobody depends on any
    // more only makes its watchers look again when it changes.
    void Watch() { watched_ = true; }
    // The greatest version handed out to a watched transform so far.
    static std::uint64_t latestWatchedVersion() { return lastWatchedVersion_; }

    // A root's world pose is its local one, asked for many times a step: inline.
    glm::vec3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
    glm::quat rotation() const { return parent_ ? RotationUnderParent() : localRotation_; }
    // Product of the scales up the chain, like a lossy scale: exact without skew.
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& worldPosition);
    void setRotation(const glm::quat& worldRotation);
    void setPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation);

    // Euler angles in degrees (yaw about +Y, pitch about +X, roll about +Z, each 0..360).
    glm::vec3 eulerAngles() const;
    glm::vec3 localEulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    // Points use position, rotation and scale; directions only rotation; vectors rotation and scale.
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
    glm::vec3 TransformVector(const glm::vec3& localVector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& worldVector) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    Transform* Find(std::string_view childName) const;  // direct child by name, or a path "a/b"
    bool IsChildOf(const Transform& ancestor) const;    // true for itself as well
    int GetSiblingIndex() const;

    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    // A null parent makes the object a root of its scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;

    // Hands the ownership of this object and its descendants to another scene.
    static void MoveSubtreeToScene(Transform& top, Scene& scene);
    glm::vec3 PositionUnderParent() const;
    glm::quat RotationUnderParent() const;
    void Changed() {
        version_ = ++lastVersion_;
        if (watched_) lastWatchedVersion_ = version_;
    }

    static inline std::uint64_t lastVersion_ = 0;
    static inline std::uint64_t lastWatchedVersion_ = 0;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::uint64_t version_ = 0;  // next to the parent: worldVersion() reads only these
    bool watched_ = false;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
