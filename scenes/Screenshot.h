#pragma once

#include <filesystem>

// The size of a picture the game saves.
struct PictureSize {
    int width = 1280;
    int height = 720;
};

// Draws what the main camera sees, alone, into a PNG file of the given size, with no
// window or display: the other cameras are left out of that one picture. While there is
// no main camera (the intro story's shots) the picture is what every camera draws, as the
// player sees it. False, with a log line naming the fault, when no camera is on, there is
// no GL context or the file cannot be written.
bool SaveMainCameraView(const std::filesystem::path& file, const PictureSize& size);
