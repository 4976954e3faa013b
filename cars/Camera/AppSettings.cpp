/*
 * Picks the display settings for a device and applies them when the component starts. Choose works
 * from its arguments alone; Start gathers those, keeps the chosen scale and frame rate in the
 * fields and passes the results on.
 */
#include "cars/Camera/AppSettings.h"

#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSettings.h"

using namespace platform;

AppSettings::Choice AppSettings::Choose(DeviceType device, int screenHeight, bool twoPlayers,
                                        int frameRateDefault) {
    Choice c;
    switch (device) {
        case DeviceType::Desktop:
            c.renderScale = 1.0f;
            c.depthTexture = twoPlayers ? 0 : 1;
            c.frameRate = 144;
            break;
        case DeviceType::Console:
            // One player gets about 1080 rendered lines in each band: 2160 * 0.5, 1440 * 0.75 or
            // 1080 * 1. Two players get fewer, for example 1440 * 0.625 = 900.
            if (screenHeight >= 1800) {
                c.renderScale = twoPlayers ? 0.45f : 0.5f;
            } else if (screenHeight >= 1200) {
                c.renderScale = twoPlayers ? 0.625f : 0.75f;
            } else {
                c.renderScale = twoPlayers ? 0.83f : 1.0f;
            }
            c.depthTexture = twoPlayers ? 0 : 1;
            c.frameRate = 120;
            break;
        case DeviceType::Handheld:
            c.renderScale = 0.7f;
            c.depthTexture = 1;
            c.frameRate = 120;
            break;
        case DeviceType::Unknown:
            c.renderScale = 1.0f;
            c.frameRate = frameRateDefault;
            break;
    }
    return c;
}

void AppSettings::Start() {
    device = Application::deviceType();
    const bool twoPlayers = GameObject::FindWithTag(names::kPlayer) != nullptr &&
                            GameObject::FindWithTag(names::kPlayer2) != nullptr;
    // frameRate goes in as the default before it is overwritten below, so an unknown device keeps
    // the value it was set up with.
    const Choice choice = Choose(device, Application::screenHeight(), twoPlayers, frameRate);
    renderScale = choice.renderScale;
    frameRate = choice.frameRate;
    RenderPipeline::SetRenderScale(renderScale);
    if (choice.depthTexture >= 0) RenderPipeline::SetDepthTextureEnabled(choice.depthTexture == 1);
    Application::SetTargetFrameRate(frameRate);
}

CARCOMBAT_COMPONENT(AppSettings);
