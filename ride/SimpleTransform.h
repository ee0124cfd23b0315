#pragma once

#include <iosfwd>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Velocor::Track {

// A pose of the ride: a position and a rotation, the identity rotation facing +Z with
// +Y up. A small mutable value: Clone, AboutFaced, Scaled, Lerp and the products make
// new poses, while MakeValid, AboutFace, Scale and SetIdentity edit this one. Scene
// objects take part through their world position and rotation; scale is ignored.
class SimpleTransform {
public:
    static const SimpleTransform identity;

    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    constexpr SimpleTransform() = default;
    // A rotation with all four components exactly 0 (a never-set value) becomes the identity.
    constexpr SimpleTransform(const glm::vec3& position, const glm::quat& rotation)
        : position(position), rotation(rotation) {
        if (IsZeroed(rotation)) this->rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    explicit SimpleTransform(const engine::Transform& sceneObject);

    SimpleTransform Clone() const { return *this; }

    // Repairs a pose read from outside: zeroed or broken rotations become the identity,
    // broken position components 0, and the rotation is brought to unit length.
    SimpleTransform& MakeValid();
    // Sets the object's world rotation, then its world position.
    void ApplyTo(engine::Transform& sceneObject) const;
    void SetIdentity();

    // Turns the pose half-way round about its own up axis.
    SimpleTransform& AboutFace();
    SimpleTransform AboutFaced() const;

    // Scales the position component by component; the rotation stays.
    SimpleTransform& Scale(const glm::vec3& factors);
    SimpleTransform Scaled(const glm::vec3& factors) const;

    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 backward() const { return rotation * glm::vec3(0.0f, 0.0f, -1.0f); }
    glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 down() const { return rotation * glm::vec3(0.0f, -1.0f, 0.0f); }
    glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 left() const { return rotation * glm::vec3(-1.0f, 0.0f, 0.0f); }

    // Positions linearly, rotations spherically; t clamped to 0..1.
    static SimpleTransform Lerp(const SimpleTransform& a, const SimpleTransform& b, float t);

    // "((x, y, z), (x, y, z, w))", one decimal per component; for diagnostics.
    std::string ToString() const;

private:
    static constexpr bool IsZeroed(const glm::quat& q) {
        return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f;
    }
};

inline constexpr SimpleTransform SimpleTransform::identity{};

// A point given in the pose's frame, taken to the outer frame.
glm::vec3 operator*(const SimpleTransform& pose, const glm::vec3& point);

// Composition: the right pose is read in the left pose's frame.
SimpleTransform operator*(const SimpleTransform& left, const SimpleTransform& right);
SimpleTransform operator*(const engine::Transform& left, const SimpleTransform& right);
SimpleTransform operator*(const SimpleTransform& left, const engine::Transform& right);

// Equal when the positions are within 1e-5 of each other and the rotations nearly the
// same quaternion (q and -q count as different).
bool operator==(const SimpleTransform& a, const SimpleTransform& b);

// Equality for poses that may be absent: two absent poses are equal, one absent is not.
bool SamePose(const SimpleTransform* a, const SimpleTransform* b);

std::ostream& operator<<(std::ostream& out, const SimpleTransform& pose);

}  // namespace Velocor::Track
