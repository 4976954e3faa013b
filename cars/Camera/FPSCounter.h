#pragma once
// A frame-rate label: the whole number of frames per second of the last frame, in real time,
// followed by " FPS".
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class FPSCounter : public platform::Component {
public:
    int avgFrameRate = 0;
    platform::Ref<platform::Text> display_Text;

    void Update() override;

    /// Frames per second for a frame that took unscaledDelta seconds; 0 for a frame time of 0
    /// (or one that is not a time at all), so the label never shows an undefined conversion.
    static int FrameRate(float unscaledDelta);

    static void Reflect(platform::Fields<FPSCounter>& f) {
        f.field("avgFrameRate", &FPSCounter::avgFrameRate).field("display_Text", &FPSCounter::display_Text);
    }
};
