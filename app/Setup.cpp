#include "app/Setup.h"

#include <chrono>

#include "accounts/Login/WebService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/data/Content.h"
#include "platform/fx/Animator.h"
#include "platform/fx/CameraShaker.h"
#include "platform/fx/Tween.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Nrbf.h"
#include "platform/net/Reachability.h"
#include "platform/net/Web.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ColliderPointer.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

/// Web calls advance once per frame, on the main loop, before anything reads their replies.
///
/// A run with a fixed frame time is a simulation that may run far faster than the network: there
/// a frame waits for the calls under way (up to kSimulatedWait), so that a call to a responsive
/// service is answered within a frame or two of game time and the same run gives the same
/// result. Played in real time, nothing ever waits.
class WebPollSystem final : public platform::WorldSystem {
public:
    static constexpr std::chrono::milliseconds kSimulatedWait{1000};

    void SetWaitForReplies(bool wait) { waitForReplies_ = wait; }
    void FrameBegin() override {
        platform::WebClient& client = platform::WebClient::Instance();
        if (!waitForReplies_) {
            client.Poll();
            return;
        }
        const auto until = std::chrono::steady_clock::now() + kSimulatedWait;
        do {
            client.PollWaiting(std::chrono::milliseconds(20));
        } while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < until);
    }

private:
    bool waitForReplies_ = false;
};

void ConfigureWeb() {
    using platform::Settings;
    platform::WebSettings web;
    web.timeoutSeconds = static_cast<float>(Settings::GetNumber("web.timeoutSeconds", web.timeoutSeconds));
    web.caFile = Settings::GetString("web.caFile");
    platform::WebClient::Instance().Configure(web);
    try {
        WebService::SetBaseUrl(Settings::GetString("web.baseUrl"));
    } catch (const WebService::InvalidBaseAddress& e) {
        // Online features then fail with "no network" on screen; the game itself still runs.
        platform::LogError(std::string("web.baseUrl: ") + e.what());
    }
    const platform::Value* forced = Settings::Find("dev.internetReachable");
    platform::Application::SetInternetReachable(
        forced != nullptr && forced->IsBool() ? forced->AsBool() : platform::DetectInternetReachable());
}

}  // namespace

const std::vector<platform::SettingRule>& SettingRules() {
    using platform::SettingRule;
    static const std::vector<SettingRule> rules = [] {
        constexpr double kHour = 3600.0;
        std::vector<SettingRule> r = {
            SettingRule::Text("boot.scene", true),
            // Below a millisecond a frame spends its time in physics steps; above a tenth of a
            // second the wheels no longer hold the road.
            SettingRule::Number("physics.fixedStep", 0.001, 0.1),
            SettingRule::Number("audio.masterVolume", 0.0, 1.0),
            SettingRule::Text("web.baseUrl"),
            SettingRule::Number("web.timeoutSeconds", 0.0, kHour, true),
            SettingRule::Text("web.caFile"),
            SettingRule::Text("mail.host"),
            SettingRule::Whole("mail.port", 1, 65535),
            SettingRule::Text("mail.sender"),
            SettingRule::Text("mail.user"),
            SettingRule::Text("mail.passwordEnv"),
            SettingRule::Number("mail.timeoutSeconds", 0.0, kHour, true),
            SettingRule::Text("mail.caFile"),
            SettingRule::Text("gamertag.mailSuffix"),
            SettingRule::Text("store.desktopConsoleUrl"),
            SettingRule::Text("store.handheldUrl"),
            SettingRule::Text("maker.gameInfoUrl"),
            // Written beside every save record: it must be storable and readable back.
            SettingRule::Text("save.libraryName", true, platform::kNrbfMaxStringBytes),
            SettingRule::Text("dev.gamertag"),
            SettingRule::Flag("dev.internetReachable"),
        };
        SettingRule acceleration;
        acceleration.key = "input.acceleration";
        acceleration.kind = platform::Value::Kind::Array;
        r.push_back(acceleration);
        return r;
    }();
    return rules;
}

bool SetUpEngine(platform::World& world, const Options& options, std::string& error) {
    using namespace platform;
    // The order is the order of each frame's hooks: input is read first; the canvas paints before
    // the renderer flushes the 2D drawing, so the renderer comes last.
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    if (!options.inputScript.empty()) input.LoadScript(options.inputScript);
    world.GetOrAddSystem<ColliderPointerSystem>();
    world.GetOrAddSystem<WebPollSystem>().SetWaitForReplies(options.fixedDt > 0.0f);
    world.GetOrAddSystem<PhysicsSystem>();
    Physics::LoadIgnoredLayerPairs(Content::IgnoredLayerCollisions());
    world.GetOrAddSystem<UiSystem>();
    world.GetOrAddSystem<TweenSystem>();
    world.GetOrAddSystem<AnimatorSystem>();
    world.GetOrAddSystem<CameraShakeSystem>();
    AudioSystem& audio = world.GetOrAddSystem<AudioSystem>();
    audio.SetVolume(static_cast<float>(Settings::GetNumber("audio.masterVolume", 1.0)));
    RenderSystem& render = world.GetOrAddSystem<RenderSystem>();
    ConfigureWeb();

    if (options.headless) return true;
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (!render.OpenWindow(window, &error)) return false;
    std::string deviceError;
    if (!input.EnableDevices(&deviceError)) LogWarning("game pads and sensors: " + deviceError);
    if (!audio.OpenDevice(&deviceError)) LogWarning("audio: " + deviceError + "; the game runs silent");
    if (!options.screenshot.empty()) render.ScheduleScreenshot(options.screenshot, options.screenshotAt);
    return true;
}

}  // namespace app
