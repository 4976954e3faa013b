// What a survival match costs per second of game time, headless, with 5 and with 20 cars (the
// player circling in "Bench_Survival_5" / "Bench_Survival_20", the computer cars out and hunting
// it), beside the floor of the same number of Bullet btRaycastVehicle cars.
//
// Every benchmark reports us_per_frame. Where valgrind is installed each one also runs itself once
// under callgrind (instrumenting only the measured game-seconds, after the warm-up) and reports
// instr_per_game_s, and the match benchmarks the ratio to the floor of as many cars
// (floor_instr_per_game_s, instr_ratio_to_floor); the callgrind files stay in the working
// directory (callgrind.match.N.out, callgrind.floor.N.out) for callgrind_annotate. Without
// valgrind the ratio is of the times (time_ratio_to_floor).
//
//   bench_match_cost                        # both sizes, both kinds
//   bench_match_cost --benchmark_filter=Match/20
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CARCOMBAT_HAVE_CALLGRIND 1
#else
#define CARCOMBAT_HAVE_CALLGRIND 0
#endif

#include "app/Setup.h"
#include "bench/physics/RaycastVehicleArena.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/io/DataFolder.h"

namespace {

using namespace platform;

constexpr float kFrame = 0.02f;
/// Game time before measuring: the countdown, the round message and every spawn are over.
constexpr double kWarmUpSeconds = 8.0;
/// Game time measured under callgrind.
constexpr double kMeasuredSeconds = 10.0;

int FramesOf(double seconds) {
    return static_cast<int>(seconds / kFrame + 0.5);
}

/// A survival match in its scene, run as the executable runs it headless.
class Match {
public:
    explicit Match(int cars) {
        SetLogVerbose(false);
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("carcombat-bench-" + std::to_string(cars) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        Application::SetHeadless(true);
        DataFolder::Set(dataDir_);
        Application::SetPersistentDataPath(DataFolder::Path().string());
        world_ = std::make_unique<World>();
        world_->random().Seed(1);
        world_->SetFixedDeltaTime(kFrame);
        app::Options options;
        options.headless = true;
        std::string error;
        app::SetUpEngine(*world_, options, error);
        // Player one circles: throttle and full right steer, as a player holding "W" and "D".
        InputSystem& input = world_->GetOrAddSystem<InputSystem>();
        input.SetControl("key:w", 1.0f);
        input.SetControl("key:d", 1.0f);
        SceneManager::LoadSceneNow("Bench_Survival_" + std::to_string(cars));
        Run(kWarmUpSeconds);
    }
    ~Match() {
        world_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    void Run(double seconds) {
        for (int i = FramesOf(seconds); i > 0; --i) world_->Step(kFrame);
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<World> world_;
};

/// The floor: as many btRaycastVehicle cars, stepped once per frame of the same length.
class Floor {
public:
    explicit Floor(int cars) : arena_(cars) {}
    void Run(double seconds) {
        for (int i = FramesOf(seconds); i > 0; --i) arena_.Step();
    }

private:
    bench::BulletArena arena_;
};

// ---- instructions under callgrind -----------------------------------------------------------------

std::string& SelfPath() {
    static std::string path;
    return path;
}

bool ValgrindInstalled() {
    return CARCOMBAT_HAVE_CALLGRIND && std::system("valgrind --version > /dev/null 2>&1") == 0;
}

/// The instructions counted in a callgrind file ("summary:" or "totals:").
std::optional<double> CountedInstructions(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::optional<double> total;
    while (std::getline(in, line)) {
        for (const char* key : {"summary:", "totals:"}) {
            if (line.rfind(key, 0) == 0) total = std::strtod(line.c_str() + std::strlen(key), nullptr);
        }
    }
    return total;
}

/// Runs this program under callgrind on one kind and size; instructions per game-second.
std::optional<double> InstructionsPerGameSecond(const std::string& kind, int cars) {
    static std::map<std::string, std::optional<double>> known;
    const std::string key = kind + "." + std::to_string(cars);
    if (auto it = known.find(key); it != known.end()) return it->second;
    std::optional<double>& result = known[key];
    if (!ValgrindInstalled() || SelfPath().empty()) return result;
    const std::string out = "callgrind." + key + ".out";
    const std::string command = "valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=" + out +
                                " '" + SelfPath() + "' --measure " + kind + " " + std::to_string(cars) +
                                " > callgrind." + key + ".log 2>&1";
    if (std::system(command.c_str()) != 0) return result;
    if (const auto counted = CountedInstructions(out)) result = *counted / kMeasuredSeconds;
    return result;
}

/// The child under callgrind: warm up uninstrumented, then count the measured game-seconds.
int Measure(const std::string& kind, int cars) {
#if CARCOMBAT_HAVE_CALLGRIND
    if (kind == "match") {
        Match match(cars);
        CALLGRIND_START_INSTRUMENTATION;
        match.Run(kMeasuredSeconds);
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }
    if (kind == "floor") {
        Floor floor(cars);
        floor.Run(kWarmUpSeconds);
        CALLGRIND_START_INSTRUMENTATION;
        floor.Run(kMeasuredSeconds);
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }
#endif
    (void)cars;
    std::fprintf(stderr, "bench_match_cost: cannot measure '%s'\n", kind.c_str());
    return 2;
}

// ---- the benchmarks ---------------------------------------------------------------------------------

/// One iteration is one game-second (50 frames).
void BM_Floor(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Floor floor(cars);
    floor.Run(kWarmUpSeconds);
    using Clock = std::chrono::steady_clock;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        floor.Run(1.0);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double frames = static_cast<double>(state.iterations()) * FramesOf(1.0);
    state.counters["us_per_frame"] = frames > 0.0 ? seconds * 1e6 / frames : 0.0;
    if (const auto instructions = InstructionsPerGameSecond("floor", cars)) {
        state.counters["instr_per_game_s"] = *instructions;
    }
}

/// One iteration is one game-second (50 frames).
void BM_Match(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Match match(cars);
    using Clock = std::chrono::steady_clock;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        match.Run(1.0);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double frames = static_cast<double>(state.iterations()) * FramesOf(1.0);
    const double usPerFrame = frames > 0.0 ? seconds * 1e6 / frames : 0.0;
    state.counters["us_per_frame"] = usPerFrame;

    // The floor of as many cars, timed here too so that the ratio needs no other run.
    Floor floor(cars);
    floor.Run(kWarmUpSeconds);
    const auto t0 = Clock::now();
    floor.Run(5.0);
    const double floorUs = std::chrono::duration<double>(Clock::now() - t0).count() * 1e6 / FramesOf(5.0);
    state.counters["floor_us_per_frame"] = floorUs;
    state.counters["time_ratio_to_floor"] = floorUs > 0.0 ? usPerFrame / floorUs : 0.0;

    const auto instructions = InstructionsPerGameSecond("match", cars);
    const auto floorInstructions = InstructionsPerGameSecond("floor", cars);
    if (instructions) state.counters["instr_per_game_s"] = *instructions;
    if (floorInstructions) state.counters["floor_instr_per_game_s"] = *floorInstructions;
    if (instructions && floorInstructions && *floorInstructions > 0.0) {
        state.counters["instr_ratio_to_floor"] = *instructions / *floorInstructions;
    }
}

BENCHMARK(BM_Match)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Floor)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--measure") return Measure(argv[2], std::atoi(argv[3]));
    SelfPath() = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
