// carcombat: the game's executable. It reads the command line and the settings, sets up the
// engine, loads the first scene and runs the loop until the game quits or a limit is reached.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "app/Setup.h"
#include "common/Names.h"
#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "frontend/Data/SaveSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneManager.h"
#include "platform/io/DataFolder.h"
#include "platform/io/File.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSettings.h"

namespace {

/// The dump of the scene itself, first in the list and shaped as an object entry (path ""), with
/// the scene-wide state that belongs to no object: the sky material's name (null for a plain
/// colour) and the gravity.
platform::Value SceneEntry() {
    using namespace platform;
    auto vec = [](const Vector3& v) { return Value::MakeArray({Value(v.x), Value(v.y), Value(v.z)}); };
    Value world = Value::MakeObject();
    const MaterialRef sky = RenderSettings::skybox();
    world.Set("sky", sky ? Value(sky->name) : Value());
    world.Set("gravity", vec(Physics::gravity()));
    Value entry = Value::MakeObject();
    entry.Set("path", "");
    entry.Set("tag", "");
    entry.Set("layer", 0);
    entry.Set("activeSelf", true);
    entry.Set("activeInHierarchy", true);
    entry.Set("position", vec(Vector3(0.0f)));
    entry.Set("rotation", vec(Vector3(0.0f)));
    entry.Set("components", Value::MakeArray());
    entry.Set("world", std::move(world));
    return entry;
}

/// Frames per second of real time over the frames from a time of the run on, with the waits the
/// frame cap adds and without them (the rate the frames' own work would allow).
class FrameRateMeter {
public:
    using Clock = std::chrono::steady_clock;
    void Frame(Clock::time_point start, Clock::duration waited) {
        if (frames_++ == 0) start_ = start;
        waited_ += waited;
    }
    void Print(double from) const {
        if (frames_ == 0) {
            std::printf("frame rate: no frame drawn after %g s of the run\n", from);
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        const double working = std::max(1e-9, seconds - std::chrono::duration<double>(waited_).count());
        const double n = static_cast<double>(frames_);
        std::printf(
            "frame rate: %lld frames from %g s of the run in %.2f s of real time: %.1f frames per second; "
            "without the frame cap's waits %.1f (%.2f ms a frame)\n",
            frames_, from, seconds, n / std::max(1e-9, seconds), n / working, working * 1e3 / n);
        std::fflush(stdout);
    }

private:
    long long frames_ = 0;
    Clock::time_point start_{};
    Clock::duration waited_{0};
};

/// The state dump: the scene's entry, then every object.
platform::Value FullDump(const platform::World& world) {
    platform::Value objects = world.DumpState();
    std::vector<platform::Value>& entries = objects.AsArray();
    entries.insert(entries.begin(), SceneEntry());
    return objects;
}

int Run(const app::Options& options) {
    using namespace platform;
    Content::Open(options.contentDir.empty() ? Content::root() : options.contentDir);
    Settings::Load(options.settingsFile, app::SettingRules());

    DeviceType device = DeviceType::Desktop;
    if (!Application::ParseDeviceType(options.device, device)) {
        std::fprintf(stderr, "carcombat: --device must be desktop, console or handheld\n");
        return 2;
    }
    Application::SetDeviceType(device);
    Application::SetHeadless(options.headless);
    DataFolder::Set(options.dataDir);
    Application::SetPersistentDataPath(DataFolder::Path().string());
    SaveFile::SetLibraryName(Settings::GetString("save.libraryName", SaveFile::LibraryName()));
    // A save cut short by a kill leaves its temporary file; the save itself is whole.
    for (const std::string& save : {SaveSystem::PlayerPath(), GameSaveSystem::GamePath()}) {
        if (const int removed = File::RemoveStaleTemporaries(save))
            LogInfo("saves: removed " + std::to_string(removed) + " stale temporary file(s) of " + save);
    }

    World world;
    world.random().Seed(options.seed);
    world.SetFixedDeltaTime(static_cast<float>(Settings::GetNumber("physics.fixedStep", 0.02)));
    std::string windowError;
    if (!app::SetUpEngine(world, options, windowError)) {
        std::fprintf(stderr, "carcombat: %s\n", windowError.c_str());
        return 1;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "carcombat: --screenshot needs a window; drop --headless\n");
        return 2;
    }

    const std::string scene =
        options.scene.empty() ? Settings::GetString("boot.scene", names::kMenuScene) : options.scene;
    SceneManager::LoadSceneNow(scene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frame = 0;
    double elapsed = 0.0;
    // A dump at a time sees the state a run of --seconds that time would end with.
    std::size_t nextDump = 0;
    FrameRateMeter meter;
    while (!Application::quitRequested()) {
        for (; nextDump < options.dumpAt.size() && elapsed >= options.dumpAt[nextDump].first; ++nextDump)
            WriteJsonFile(app::DumpAtPath(options.dumpState, options.dumpAt[nextDump].second),
                          FullDump(world));
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds) break;
        const auto frameStart = Clock::now();
        Clock::duration waited{0};
        float dt = options.fixedDt;
        if (dt <= 0.0f) {
            const int fps = Application::targetFrameRate();
            if (fps > 0) {
                std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            }
            const auto now = Clock::now();
            waited = now - frameStart;
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (options.reportFpsFrom && elapsed >= *options.reportFpsFrom) meter.Frame(frameStart, waited);
        world.Step(dt);
        elapsed += dt;
        ++frame;
    }

    if (options.reportFpsFrom) meter.Print(*options.reportFpsFrom);
    if (!options.dumpState.empty()) WriteJsonFile(options.dumpState, FullDump(world));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "carcombat: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    try {
        // The handler below turns an exception from the set-up or the loop into a message and exit
        // code 1 instead of std::terminate.
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "carcombat: %s\n", e.what());
        return 1;
    }
}
