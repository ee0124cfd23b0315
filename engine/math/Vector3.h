#pragma once

#include <glm/vec3.hpp>

// The engine's axes: left-handed, +Y up, +Z forward, +X right.
namespace engine::math::Vector3 {

inline constexpr glm::vec3 zero{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 one{1.0f, 1.0f, 1.0f};
inline constexpr glm::vec3 forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 back{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 down{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 left{-1.0f, 0.0f, 0.0f};

}  // namespace engine::math::Vector3
