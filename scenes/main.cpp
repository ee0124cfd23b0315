// The game executable. Until the scenes are assembled it lays out a small built-in
// ride on the real track model and reports it, and shows the player's stored progress.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "progress/Constants.h"
#include "progress/LevelProgress.h"
#include "progress/SelectionValues.h"
#include "ride/Track.h"
#include "ride/TrackCurve.h"
#include "scenes/CommandLine.h"

namespace {

using Velocor::Track::SimpleTransform;
using Velocor::Track::Track;

// One piece of the demo ride: where it ends, in world space, and how it is turned
// there; each piece starts where the one before ends.
struct PieceLayout {
    const char* name;
    glm::vec3 end;
    glm::vec3 endEuler;  // pitch, yaw, roll in degrees
};

// A straight, a banked right turn, a hill and a loop of four quarters (the loop drifts
// sideways a little so its exit clears its entry).
const PieceLayout kDemoRide[] = {
    {"Straight", {0, 0, 12}, {0, 0, 0}},     {"TurnIn", {3.5f, 0, 20.5f}, {0, 45, -30}},
    {"TurnOut", {12, 0, 24}, {0, 90, 0}},    {"HillUp", {20, 3, 24}, {0, 90, 0}},
    {"HillDown", {28, 0, 24}, {0, 90, 0}},   {"LoopRise", {36, 8, 24.5f}, {-90, 90, 0}},
    {"LoopTop", {28, 16, 25}, {-180, 90, 0}}, {"LoopFall", {20, 8, 25.5f}, {-270, 90, 0}},
    {"LoopExit", {28, 0, 26}, {0, 90, 0}},
};

std::string text(const glm::vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

void reportRide() {
    std::vector<Track*> pieces;
    for (const PieceLayout& layout : kDemoRide) {
        Track& piece = engine::GameObject::Create(layout.name).AddComponent<Track>();
        if (!pieces.empty()) pieces.back()->TrackAbsoluteEnd().ApplyTo(piece.transform());
        piece.SetTrackAbsoluteEnd(SimpleTransform(layout.end, engine::math::Euler(layout.endEuler)));
        if (!pieces.empty()) pieces.back()->ConnectTo(piece);
        pieces.push_back(&piece);
    }
    std::printf("Demo ride, %zu pieces:\n", pieces.size());
    std::printf("  %-10s %8s  %-26s %-26s\n", "piece", "length", "world end", "end angles (x, y, z)");
    float total = 0.0f;
    for (const Track* piece : pieces) {
        const SimpleTransform end = piece->TrackAbsoluteEnd();
        std::printf("  %-10s %8.3f  %-26s %-26s\n", piece->gameObject().name().c_str(), piece->Length(),
                    text(end.position).c_str(), text(engine::math::EulerAngles(end.rotation)).c_str());
        total += piece->Length();
    }
    std::printf("Total length: %.3f\n", total);
}

void reportProgress() {
    std::printf("Progress: cash %d, score %d, music %s, sound %s, controls \"%s\"\n", Constants::GetTotalCash(),
                Constants::GetTotalScore(), Constants::isMusicOn() ? "on" : "off",
                Constants::isSoundOn() ? "on" : "off", Constants::GetVehicleControl().c_str());
    for (int mode = 1; mode <= 3; ++mode) {
        SelectionValues::SelectedMissionMode = mode;
        std::printf("  mission mode %d: %d levels unlocked\n", mode, LevelProgress::GetTotalUnlockLevels());
    }
    SelectionValues::SelectedMissionMode = 1;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (const std::optional<int> status = ReadCommandLine(argc, argv, options)) return *status;
    engine::Log::setEcho(true);
    const std::filesystem::path dataFolder = engine::PrepareDataFolder(options.dataDir);
    engine::SettingsStore store(engine::SettingsFileIn(dataFolder));
    engine::Prefs::Use(store);
    std::printf("Player data: %s\n", dataFolder.empty() ? "(kept in memory)" : dataFolder.c_str());

    engine::Engine engine;
    reportRide();
    engine.RunFrame(1.0f / 60);  // the pieces build their rails and ties
    reportProgress();
    return 0;
}
