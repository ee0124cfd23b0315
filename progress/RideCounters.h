#pragma once

// The counters of the ride in progress, shared by the gameplay components. They live as
// long as the game runs and are never saved. The HUD's UIManager takes them from here, so
// they read as UIManager::ex in level play.
class RideCounters {
public:
    static inline int ex = 0;  // excitement points of this ride
    static inline int fr = 0;  // fear points of this ride, 0 or below
    // Set by the pause action, cleared only by the pause panel's Resume; survives leaving
    // the level and loading scenes.
    static inline bool isPause = false;
    // Set when a ride ends in failure; a completion earns the extra star only while clear.
    static inline bool isPlayerDieOnce = false;

    // What a fresh start of the game does to these values (the game restarting, and tests
    // that begin as a fresh start).
    static void ResetForGameStart();
};
