#include "app/Setup.h"

#include "accounts/Login/WebService.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/data/Content.h"
#include "platform/net/Reachability.h"
#include "platform/net/Web.h"

namespace app {
namespace {

/// Web calls advance once per frame, on the main loop, before anything reads their replies.
class WebPollSystem final : public platform::WorldSystem {
public:
    void FrameBegin() override { platform::WebClient::Instance().Poll(); }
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
    platform::Application::SetInternetReachable(forced != nullptr && forced->IsBool()
                                                    ? forced->AsBool()
                                                    : platform::DetectInternetReachable());
}

}  // namespace

void SetUpEngine(platform::World& world, const Options& /*options*/) {
    world.GetOrAddSystem<WebPollSystem>();
    ConfigureWeb();
}

}  // namespace app
