#pragma once
// The on-screen steering strip of the touch-slider scheme: the joystick's horizontal half. A touch
// inside a strip whose pivot is centred gives at most +-0.5 (the position is not doubled); a drag
// that leaves the strip reaches +-1, where the value is clamped.
#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"

class Slider : public platform::Component,
               public platform::IPointerDownHandler,
               public platform::IPointerUpHandler,
               public platform::IDragHandler {
public:
    platform::Ref<platform::Image> back;
    platform::Ref<platform::Image> front;
    float horizontal = 0.0f;

    void Start() override;
    void OnPointerDown(platform::PointerEventData& eventData) override { OnDrag(eventData); }
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    /// The slider's value, or the platform's virtual "Horizontal" axis while it reads 0.
    float getHorizontalAx() const;

    static void Reflect(platform::Fields<Slider>& f) {
        f.field("back", &Slider::back)
            .field("front", &Slider::front)
            .field("horizontal", &Slider::horizontal);
    }
};
