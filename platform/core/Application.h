#pragma once
// Facts about the device and the run that the game adapts to.
//
// Design decisions:
// - Set once by the executable from its command line and settings; read by the game anywhere.
// - Quitting is a request: the executable ends the loop after the frame.
#include <string>

namespace platform {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

class Application {
public:
    static DeviceType deviceType();
    static void SetDeviceType(DeviceType type);
    /// "desktop", "console" or "handheld"; false for anything else.
    static bool ParseDeviceType(const std::string& text, DeviceType& out);

    static bool internetReachable();
    static void SetInternetReachable(bool reachable);

    /// The per-user data folder ("--data-dir", else the XDG data folder); no trailing slash.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    static bool headless();
    static void SetHeadless(bool headless);
};

}  // namespace platform
