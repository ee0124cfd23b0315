#pragma once

#include <atomic>
#include <functional>
#include <ostream>

class GameSession;
class LevelLibrary;

enum class HeadlessRideEnd { Completed, Failed, Stopped, CouldNotStart };

// What the game does with no display: a ride of the first level, played by the autopilot
// with the speed slider alone and told line by line (the countdown, points, stars, where
// the cart is, how it ends). It rides on a store of its own in memory, so the player's
// progress is neither used nor changed. In real time when `realTime`, else as fast as it
// runs; it stops early when `interrupted` is set. `atEnd` sees the game as the ride left it,
// before it stops.
HeadlessRideEnd PlayHeadlessRide(const LevelLibrary& levels, std::ostream& out, const std::atomic<bool>& interrupted,
                                 bool realTime, const std::function<void(GameSession&)>& atEnd = {});
