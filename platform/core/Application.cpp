/*
 * Holds the run's settings and the installed painter in function-local statics, reached through
 * S() and InstalledPainter(). The setters overwrite plain values and the getters read them back,
 * with no locking and no notification to anyone. Values start at the defaults in State until
 * something sets them.
 */
#include "platform/core/Application.h"

namespace platform {
namespace {
struct State {
    DeviceType device = DeviceType::Desktop;
    bool reachable = true;
    std::string dataPath;
    int width = 1280;
    int height = 720;
    int targetFps = 0;
    bool quit = false;
    bool headless = false;
};
State& S() {
    // Built on the first call, so it is ready even when used from another file's static
    // initialiser.
    static State state;
    return state;
}
}  // namespace

DeviceType Application::deviceType() {
    return S().device;
}
void Application::SetDeviceType(DeviceType type) {
    S().device = type;
}

bool Application::ParseDeviceType(const std::string& text, DeviceType& out) {
    // Matching is exact and case-sensitive; on false, out keeps its previous value.
    if (text == "desktop")
        out = DeviceType::Desktop;
    else if (text == "console")
        out = DeviceType::Console;
    else if (text == "handheld")
        out = DeviceType::Handheld;
    else
        return false;
    return true;
}

bool Application::internetReachable() {
    return S().reachable;
}
void Application::SetInternetReachable(bool reachable) {
    S().reachable = reachable;
}
const std::string& Application::persistentDataPath() {
    return S().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // By now "/data//" has become "/data", while a lone "/" is kept because it is the root.
    S().dataPath = std::move(path);
}
int Application::screenWidth() {
    return S().width;
}
int Application::screenHeight() {
    return S().height;
}
void Application::SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
}
int Application::targetFrameRate() {
    return S().targetFps;
}
void Application::SetTargetFrameRate(int fps) {
    S().targetFps = fps;
}
void Application::Quit() {
    // Only raises a flag, which stays up until ResetQuit.
    S().quit = true;
}
bool Application::quitRequested() {
    return S().quit;
}
void Application::ResetQuit() {
    S().quit = false;
}
bool Application::headless() {
    return S().headless;
}
void Application::SetHeadless(bool headless) {
    S().headless = headless;
}

}  // namespace platform

#include "platform/core/Painter2D.h"

namespace platform {
namespace {
Painter2D*& InstalledPainter() {
    static Painter2D* painter = nullptr;
    return painter;
}
}  // namespace
Painter2D* Painter2D::Current() {
    return InstalledPainter();
}
void Painter2D::Install(Painter2D* painter) {
    // Stores the pointer without taking ownership: the painter must outlive its installation, and
    // installing null removes it.
    InstalledPainter() = painter;
}
}  // namespace platform
