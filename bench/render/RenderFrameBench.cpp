// Whole drawn frames of a match in a 1280 x 720 window, as a player's machine runs them: the
// simulation, the 3D picture and the canvas. Two scenes with ten cars each: "Bench_Render_10"
// (player one circling in the Desert, nine computer cars hunting it) and "Bench_Render_MP" (the
// split screen: both players circling, eight computer cars).
//
// Each iteration is one frame of 0.02 s of game time, so game speed does not hide drawing cost;
// the counter frames_per_s is frames per second of real time (the frame cap is not applied), and
// cpu_ms_per_frame the CPU time of all the process's threads per frame. On a busy machine the
// first depends on the load; the second much less.
// Without a display the benchmarks skip; run them under Xvfb, where Mesa draws in software:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render/bench_render
//   LP_NUM_THREADS=0 xvfb-run ...     # Mesa draws on the game's thread: one core's frame rate
//   CARCOMBAT_CONTENT=DIR xvfb-run ...  # another content folder (an older one, to compare)
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Setup.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/io/DataFolder.h"
#include "platform/render/RenderSystem.h"

namespace {

using namespace platform;

/// CPU seconds of every thread of this process: the game's and the software renderer's.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr float kFrame = 0.02f;
/// Game time before measuring: the countdown is over and every computer car is out.
constexpr double kWarmUpSeconds = 14.0;

/// A match scene in a window, run as the executable runs it with --fixed-dt.
class DrawnMatch {
public:
    DrawnMatch(const std::string& scene, std::string& error) {
        SetLogVerbose(false);
        dataDir_ =
            std::filesystem::temp_directory_path() / ("carcombat-bench-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        const char* content = std::getenv("CARCOMBAT_CONTENT");
        Content::Open(content != nullptr && *content != '\0'
                          ? std::string(content)
                          : std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        Application::SetHeadless(false);
        DataFolder::Set(dataDir_);
        Application::SetPersistentDataPath(DataFolder::Path().string());
        world_ = std::make_unique<World>();
        world_->random().Seed(1);
        world_->SetFixedDeltaTime(kFrame);
        app::Options options;
        if (!app::SetUpEngine(*world_, options, error)) return;
        // Both players circle: throttle and full right steer.
        InputSystem& input = world_->GetOrAddSystem<InputSystem>();
        input.SetControl("key:w", 1.0f);
        input.SetControl("key:d", 1.0f);
        input.SetPadConnected(1, true);
        input.SetControl("pad2:lefty", -1.0f);
        input.SetControl("pad2:leftx", 1.0f);
        SceneManager::LoadSceneNow(scene);
        Run(kWarmUpSeconds);
        ready_ = true;
    }
    ~DrawnMatch() {
        world_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    bool ready() const { return ready_; }
    void Step() { world_->Step(kFrame); }
    void Run(double seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5); i > 0; --i) Step();
    }
    RenderSystem& render() { return world_->GetOrAddSystem<RenderSystem>(); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<World> world_;
    bool ready_ = false;
};

void BM_DrawnFrame(benchmark::State& state, const char* scene) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    std::string error;
    DrawnMatch match(scene, error);
    if (!match.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) match.Step();
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["frames_per_s"] = seconds > 0.0 ? frames / seconds : 0.0;
    // The work of a frame, whatever else the machine runs: with LP_NUM_THREADS=0 Mesa draws on
    // the game's thread, and 1 / cpu_ms_per_frame is the frame rate of one free core.
    state.counters["cpu_ms_per_frame"] = frames > 0.0 ? cpu * 1e3 / frames : 0.0;
    state.counters["width"] = match.render().width();
    state.counters["height"] = match.render().height();
    state.SetLabel(match.render().gpuName());
}

BENCHMARK_CAPTURE(BM_DrawnFrame, TenCars, "Bench_Render_10")->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK_CAPTURE(BM_DrawnFrame, SplitScreen, "Bench_Render_MP")->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
