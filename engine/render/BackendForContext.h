#pragma once

#include <memory>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace engine {

// The GL backend for the context current on this thread (a window's). When it cannot
// draw with that context, the null backend: the game goes on without pictures.
std::unique_ptr<RenderBackend> CreateBackendForCurrentContext();

// Says in the log, once per run, that the game draws no pictures and why.
void ReportNoPictures(std::string_view why);

}  // namespace engine
