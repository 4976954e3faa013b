/*
 * Opens store and maker links taken from the settings. Each Open() refreshes its fields from the
 * settings and passes the address, together with the setting's name, to OpenSecureLink, the one
 * gate before the browser.
 */
#include "frontend/Menu/UrlOpener.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/data/Content.h"
#include "platform/net/Browser.h"

using namespace platform;

CARCOMBAT_COMPONENT(UrlOpener);
CARCOMBAT_COMPONENT(WikiUrlOpener);

namespace {
constexpr const char* kDesktopConsoleStore = "store.desktopConsoleUrl";
constexpr const char* kHandheldStore = "store.handheldUrl";
constexpr const char* kMakerPage = "maker.gameInfoUrl";
}  // namespace

bool OpenSecureLink(const std::string& url, const char* setting) {
    if (url.rfind("https://", 0) != 0 || !IsBrowsableUrl(url)) {
        // The key includes the setting's name, so one bad setting does not silence the warning for
        // another. The message names the setting, not its value.
        LogOnce(LogLevel::Warning, std::string("link-refused|") + setting,
                std::string("links: the setting ") + setting + " is not an https address; nothing is opened");
        return false;
    }
    return OpenUrl(url);
}

void UrlOpener::Reflect(Fields<UrlOpener>& f) {
    f.field("microsoftStoreUrl", &UrlOpener::microsoftStoreUrl)
        .field("googlePlayUrl", &UrlOpener::googlePlayUrl)
        .method("Open", &UrlOpener::Open);
}

void UrlOpener::Open() {
    // Both fields are refreshed whatever the device is, so a value loaded with the scene is never
    // the one opened.
    microsoftStoreUrl = Settings::GetString(kDesktopConsoleStore);
    googlePlayUrl = Settings::GetString(kHandheldStore);
    switch (Application::deviceType()) {
        case DeviceType::Desktop:
        case DeviceType::Console:
            OpenSecureLink(microsoftStoreUrl, kDesktopConsoleStore);
            break;
        case DeviceType::Handheld:
            OpenSecureLink(googlePlayUrl, kHandheldStore);
            break;
        default:
            break;
    }
}

void WikiUrlOpener::Reflect(Fields<WikiUrlOpener>& f) {
    f.field("wikiUrl", &WikiUrlOpener::wikiUrl).method("Open", &WikiUrlOpener::Open);
}

void WikiUrlOpener::Open() {
    wikiUrl = Settings::GetString(kMakerPage);
    OpenSecureLink(wikiUrl, kMakerPage);
}
