#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path makeFolder() {
    std::string pattern = (fs::temp_directory_path() / "velocor-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// A settings file in a fresh folder on disk, holding about as many keys as a player's
// store after a few sessions.
struct StoreOnDisk {
    struct Folder {
        fs::path path = makeFolder();
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };

    StoreOnDisk() {
        for (int mode = 1; mode <= 3; ++mode) {
            store.SetInt("MissionMode_" + std::to_string(mode), 10);
            for (int level = 1; level <= 10; ++level)
                store.SetInt("MissionModeStars_" + std::to_string(mode) + "_" + std::to_string(level), 3);
        }
        store.SetInt("TotalCash", 0);
        store.SetFloat("RewardTimer", 1800.0f);
        store.SetString("VehicleControl", "tilt");
    }

    Folder folder;  // outlives the store, which closes its file first
    engine::SettingsStore store{folder.path.empty() ? fs::path() : folder.path / "settings.db"};
};

// One write that has reached the file (WAL journal, synchronous=NORMAL) when it returns.
void BM_DurableSetInt(benchmark::State& state) {
    StoreOnDisk disk;
    if (!disk.store.isPersistent()) {
        state.SkipWithError("no settings file on disk");
        return;
    }
    int cash = 0;
    for (auto _ : state) disk.store.SetInt("TotalCash", cash += 10);
}
BENCHMARK(BM_DurableSetInt);

void BM_GetInt(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) benchmark::DoNotOptimize(disk.store.GetInt("MissionModeStars_2_7"));
}
BENCHMARK(BM_GetInt);

}  // namespace
