/*
 * Keeps an on/off state and mirrors it in the mark's alpha; clicks and submits go through SetIsOn,
 * so they share its change check and notification.
 */
#include "platform/ui/Toggle.h"

namespace platform {

CARCOMBAT_COMPONENT(Toggle);

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowMark();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.Get()) mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData*) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
    // Asked again because a listener run by SetIsOn may have disabled the control.
    if (IsInteractable()) FlashPressed();
}

}  // namespace platform
