#pragma once

// The tags by which the cart's game hooks, the vehicle's player controller and the arrow
// recognise what the level builder places along a track.
namespace LevelTags {
inline constexpr const char* kExcitementZone = "ExcitedLevel";
inline constexpr const char* kFearZone = "AngeryLevel";
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kFinalDestination = "FinalDestination";
inline constexpr const char* kTip = "TIP2";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kHurdle = "Hurdles";
inline constexpr const char* kWaypoint = "GreenPointer";

// Slider settings at which the cart's hooks react to what it passes: excitement zones
// and obstacle volumes at kFastForExcitement or more, fear zones at kFastForFear or more,
// and the final destination at kSlowForFinish or less.
inline constexpr float kFastForExcitement = 10.0f;
inline constexpr float kFastForFear = 12.0f;
inline constexpr float kSlowForFinish = 5.0f;
}  // namespace LevelTags
