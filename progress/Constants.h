#pragma once

#include <string>

// The player's switches, cash, score and control scheme, read and written straight
// through the settings store (no state of its own; every call reads or writes at once).
class Constants {
public:
    Constants() = delete;

    // "music" and "sound" hold 0 for on and any other value for off; an absent key reads as on.
    static bool isSoundOn();
    static bool isMusicOn();
    static void setMusic(int val);
    static void setSound(int val);

    static int GetTotalCash();
    // Adds newVal to the cash (it never replaces the total).
    static void SetTotalCash(int newVal);
    // Takes consumeCash from the cash, leaving 0 when that would go to 0 or below.
    static void ConsumeTotalCash(int consumeCash);

    static int GetTotalScore();
    // Adds newVal to the score.
    static void SetTotalScore(int newVal);

    // "tilt" until a scheme has been chosen.
    static std::string GetVehicleControl();
    static void SetVehicleControl(std::string newVal);
};
