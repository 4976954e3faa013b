/*
 * In each update with B held, looks up the "FluentBack" child and presses its button; a missing
 * child or button is logged and the screen stays.
 */
#include "frontend/Menu/CreditsMenu.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"

using namespace platform;

CARCOMBAT_COMPONENT(CreditsMenu);

void CreditsMenu::Update() {
    if (!BackHeld()) return;
    Transform* back = transform().Find("FluentBack");
    Button* button = back != nullptr ? back->gameObject().GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        LogOnce(LogLevel::Error, "credits-no-back", "credits: no \"FluentBack\" button to leave by");
        return;
    }
    button->Press();
}
