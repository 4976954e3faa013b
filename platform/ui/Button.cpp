#include "platform/ui/Button.h"

namespace platform {

CARCOMBAT_COMPONENT(Button);

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnSubmit(BaseEventData*) {
    if (!IsInteractable()) return;
    Press();
    // The click may have switched the button off (a screen leaving itself).
    if (IsInteractable()) FlashPressed();
}

}  // namespace platform
