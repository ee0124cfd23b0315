/*
 * Stores only local values and derives world ones by walking up the parent chain on each call, so
 * nothing cached can go stale, but cost grows with depth. World setters convert into the parent's
 * space and go through the local setters, which bump the version only on a real change. SetParent
 * keeps the parent link, the child and root lists and scene ownership in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace engine {

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and
    // position 1, a local 3 becomes 3 * 2 + 1 = 7.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Called only when there is a parent, as position() checks first; the same holds for
// RotationUnderParent() and rotation().
glm::vec3 Transform::PositionUnderParent() const { return parent_->TransformPoint(localPosition_); }

glm::quat Transform::RotationUnderParent() const { return parent_->rotation() * localRotation_; }

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& worldPosition) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(const glm::quat& worldRotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::setPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation) {
    setPosition(worldPosition);
    setRotation(worldRotation);
}

glm::vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
glm::vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(math::Euler(degrees)); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(math::Euler(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // The zero w drops the translation, where TransformPoint's 1 keeps it.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

// Walks one path segment at a time: "a/b" looks for child a, then for b under it. The first child
// with a matching name is taken without backtracking, so b under a second a is not found. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->gameObject().name() == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = owner_.scene().rootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::MoveSubtreeToScene(Transform& top, Scene& scene) {
    Scene& from = top.owner_.scene();
    if (&from == &scene) return;
    // The list grows while it is walked, so the loop uses an index: push_back may reallocate and
    // would invalidate iterators.
    std::vector<Transform*> subtree{&top};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->children_) subtree.push_back(child);
    // The whole subtree must belong to the scene of top, because Adopt dereferences what Release
    // returns.
    for (Transform* t : subtree) scene.Adopt(from.Release(t->owner_));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the object itself too, so this also refuses self-parenting. A cycle
    // would make every walk up the chain endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot make an object a child of its own descendant", &owner_);
        return;
    }
    // Taken before relinking, because these values depend on the old parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        owner_.scene().RemoveRoot(owner_);
    }
    parent_ = newParent;
    // The world pose can change although no local value did. Descendants need no bump, as
    // worldVersion() looks up the chain.
    Changed();
    if (newParent) {
        newParent->children_.push_back(this);
        MoveSubtreeToScene(*this, newParent->owner_.scene());
    } else {
        // An object that loses its parent stays in its current scene and becomes its last root.
        owner_.scene().AddRoot(owner_);
    }

    // The setters now work against the new parent: world x 5 under a parent at x 3, unrotated and
    // unscaled, becomes local 2. World scale 2 under a parent of scale 4 becomes 0.5.
    if (worldPositionStays) {
        setRotation(worldRotation);
        setPosition(worldPosition);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        setLocalScale(worldScale / parentScale);
    }
    // Runs last, so that it sees the final hierarchy, scene and pose.
    Lifecycle::Refresh(owner_);
}

}  // namespace engine
