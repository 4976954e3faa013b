#pragma once
// A developer aid: an on-screen toggle "Fade In/Out" in the screen rectangle (0, 0, 100, 30)
// fades one image in or out.
//
// - The toggle is the immediate-mode GUI's (platform::GuiToggle) on the same object, added when
//   the object first becomes active if the scene has none; its state is `m_Fading`.
// - Every frame a new 2 s fade of the image's alpha starts, towards 1 while `m_Fading` is set and
//   towards 0 otherwise. A fade restarted every frame eases towards its target, and it runs in
//   scaled time, so a paused game holds it.
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"

class FadeAlphaGraphicUI final : public platform::Component {
public:
    platform::Ref<platform::Image> m_Image;
    bool m_Fading = false;

    static constexpr float kFadeSeconds = 2.0f;
    static constexpr const char* kToggleLabel = "Fade In/Out";

    void Awake() override;
    void Update() override;

    /// The toggle that sets `m_Fading`.
    platform::GuiToggle* toggle() const { return toggle_.Get(); }

    static void Reflect(platform::Fields<FadeAlphaGraphicUI>& f) {
        f.field("m_Image", &FadeAlphaGraphicUI::m_Image)
            .field("m_Fading", &FadeAlphaGraphicUI::m_Fading)
            .property("alpha", [](const FadeAlphaGraphicUI& u) {
                const platform::Image* image = u.m_Image.Get();
                return image != nullptr ? image->drawColor().a : 0.0f;
            });
    }

private:
    platform::Ref<platform::GuiToggle> toggle_;
};
