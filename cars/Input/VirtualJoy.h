#pragma once
// The on-screen joystick of the virtual-joystick scheme: a base image with a knob as its first
// child. A press or a drag sets a two-axis value from where the finger is in the base, the knob
// follows, and a release centres both. A finger held still changes nothing: only the press and
// drag events move the value.
#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"

class VirtualJoy : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IDragHandler {
public:
    platform::Ref<platform::Image> back;
    platform::Ref<platform::Image> front;
    /// x horizontal -1..1, y always 0, z vertical -1..1; never longer than 1.
    platform::Vector3 input{0.0f};

    void Start() override;
    void OnPointerDown(platform::PointerEventData& eventData) override { OnDrag(eventData); }
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    /// The joystick's vertical value, or the platform's virtual "Vertical" axis while it reads 0.
    float getVerticalAx() const;
    /// The joystick's horizontal value, or the virtual "Horizontal" axis while it reads 0.
    float getHorizontalAx() const;

    static void Reflect(platform::Fields<VirtualJoy>& f) {
        f.field("back", &VirtualJoy::back)
            .field("front", &VirtualJoy::front)
            .field("input", &VirtualJoy::input);
    }
};
