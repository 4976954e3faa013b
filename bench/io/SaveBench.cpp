// Writing and reading the player save: what a purchase or the end of a match costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frontend/Data/DataSave.h"
#include "frontend/Data/SaveSystem.h"
#include "platform/io/DataFolder.h"

namespace {

// Times the player save in both directions on one fixed, filled-in profile. Each benchmark points
// the data folder at its own temporary directory, does its set-up outside the timed loop and
// removes the directory afterwards.
DataSave FullProfile() {
    DataSave save;
    save.Money = 12345;
    save.ELO = 1234.5f;
    save.GameToRank = 3;
    save.OwnedCars = {true, true, false};
    // Rows run parallel to the three entries of OwnedCars and differ in length, here 2, 0 and 3;
    // actives repeats these lengths.
    save.OwnedAdd = {{true, false}, {}, {true, true, false}};
    save.OwnedColors = {{true, false, true, true, false, false},
                        {true, true, true, true, true, true},
                        {true, false, false, true, false, false}};
    save.currentGameMode = "Survival";
    save.Control = 4;
    save.actives = {{true, false}, {}, {false, true, true}};
    save.activeColors = {{0.9f, 0.9f, 0.9f, 1.0f}, {0.8f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.7f, 0.2f, 1.0f}};
    save.username = "player";
    save.OwnedLevels = {true, true, false};
    return save;
}

void BM_SavePlayer(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "carcombat-bench-save";
    platform::DataFolder::Set(dir);
    const DataSave save = FullProfile();
    // The profile is built before the loop, so an iteration times SavePlayer alone.
    for (auto _ : state) SaveSystem::SavePlayer(save);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavePlayer)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayer(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "carcombat-bench-load";
    platform::DataFolder::Set(dir);
    // Gives the loop a save to read; written once, outside the timing.
    SaveSystem::SavePlayer(FullProfile());
    for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::LoadPlayer());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
