#pragma once
// Display settings by device, chosen once when a scene starts: the render pipeline's scale, its
// depth texture and the application's target frame rate. Consoles scale the picture down with the
// screen's height, and further with two players on a split screen; two players also drop the
// depth texture.
#include "platform/core/Application.h"
#include "platform/core/Component.h"

class AppSettings : public platform::Component {
public:
    float res = 0.0f;  // kept with the scene; not read
    platform::DeviceType device = platform::DeviceType::Unknown;
    int frameRate = 0;
    float renderScale = 0.0f;

    /// What one device gets; depthTexture -1 leaves the option as it is.
    struct Choice {
        float renderScale = 1.0f;
        int depthTexture = -1;
        int frameRate = 0;
    };
    /// twoPlayers: player one's and player two's cars both exist. frameRateDefault is what an
    /// unknown device passes on.
    static Choice Choose(platform::DeviceType device, int screenHeight, bool twoPlayers,
                         int frameRateDefault);

    void Start() override;

    static void Reflect(platform::Fields<AppSettings>& f) {
        f.field("res", &AppSettings::res)
            .field("device", &AppSettings::device)
            .field("frameRate", &AppSettings::frameRate)
            .field("renderScale", &AppSettings::renderScale);
    }
};
