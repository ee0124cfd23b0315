#pragma once

#include <filesystem>

#include "scenes/RideProfile.h"
#include "scenes/Screenshot.h"

// Draws the ride's profile as one chart into a PNG file, with no window or display: speed
// (scale on the left) and the vertical and lateral g (scale on the right, a grid line per
// step) along the distance ridden, over the level's excitement, fear, obstacle and finish
// stretches shaded in their gates' colours. The same profile gives the same picture.
// False, with a log line naming the file and the fault, when the ride has no samples,
// there is no GL context or the file cannot be written.
bool SaveRideProfileChart(const RideProfile& profile, const std::filesystem::path& file,
                          const PictureSize& size = {});
