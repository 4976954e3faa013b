/*
 * Keeps one flag and its on-screen toggle in step both ways: a click writes m_Fading, and each
 * frame copies it back, so a value set elsewhere also reaches the toggle.
 */
#include "frontend/Menu/FadeAlphaGraphicUI.h"

using namespace platform;

CARCOMBAT_COMPONENT(FadeAlphaGraphicUI);

void FadeAlphaGraphicUI::Awake() {
    GuiToggle* toggle = GetComponent<GuiToggle>();
    if (toggle == nullptr) toggle = &gameObject().AddComponent<GuiToggle>();
    toggle->rect = GuiRect{0.0f, 0.0f, 100.0f, 30.0f};
    toggle->label = kToggleLabel;
    toggle->value = m_Fading;
    const Ref<FadeAlphaGraphicUI> self = this;
    // The null test makes a click harmless once this component is gone.
    toggle->onValueChanged.AddListener([self](bool on) {
        if (FadeAlphaGraphicUI* fade = self.Get()) fade->m_Fading = on;
    });
    toggle_ = toggle;
}

void FadeAlphaGraphicUI::Update() {
    if (GuiToggle* toggle = toggle_.Get()) toggle->value = m_Fading;
    m_Image->CrossFadeAlpha(m_Fading ? 1.0f : 0.0f, kFadeSeconds, false);
}
