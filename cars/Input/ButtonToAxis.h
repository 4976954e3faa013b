#pragma once
// An on-screen button that writes one named slot of player one's input table while it is held:
// a press moves the slot toward value by at most frame time x responseSpeed, once (so a button
// reaches its value at once only with a fast enough response), and a release writes 0, even when
// another held button writes the same slot.
#include <string>

#include "cars/Input/InputManager.h"
#include "platform/core/Component.h"
#include "platform/ui/EventData.h"

class ButtonToAxis : public platform::Component,
                     public platform::IPointerDownHandler,
                     public platform::IPointerUpHandler {
public:
    std::string axis = "Fire1";
    float value = 1.0f;
    int responseSpeed = 3;
    int returnToCenterSpeed = 3;  // kept with the HUD; a release always writes 0 at once
    platform::Ref<InputManager> im;

    void Start() override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    static void Reflect(platform::Fields<ButtonToAxis>& f) {
        f.field("axis", &ButtonToAxis::axis)
            .field("value", &ButtonToAxis::value)
            .field("responseSpeed", &ButtonToAxis::responseSpeed)
            .field("returnToCenterSpeed", &ButtonToAxis::returnToCenterSpeed)
            .field("im", &ButtonToAxis::im);
    }
};
