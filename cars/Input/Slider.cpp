/*
 * Turns a finger's position on a strip into a steering value and moves the knob to match. Press
 * and drag share OnDrag, release zeroes the value, and getHorizontalAx reads the result.
 */
#include "cars/Input/Slider.h"

#include "cars/Input/TouchWidget.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {
constexpr float kKnobTravel = 2.5f;
}  // namespace

void Slider::Start() {
    back = GetComponent<Image>();
    front = transform().GetChild(0).gameObject().GetComponent<Image>();
}

void Slider::OnDrag(PointerEventData& eventData) {
    RectTransform& rect = WidgetRect(back);
    Vector2 local{0.0f};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position,
                                                                  eventData.pressEventCamera, local)) {
        return;
    }
    const float width = rect.rect().width;
    // A strip of no width would divide by zero below, so the last value stays.
    if (width == 0.0f) return;
    // With a width of 200 and local.x of 50, horizontal is 0.25 and the knob moves 20 units.
    horizontal = math::Clamp(local.x / width, -1.0f, 1.0f);
    WidgetRect(front).anchoredPosition = Vector2(horizontal * width / kKnobTravel, 0.0f);
}

void Slider::OnPointerUp(PointerEventData&) {
    horizontal = 0.0f;
    WidgetRect(front).anchoredPosition = Vector2(0.0f);
}

float Slider::getHorizontalAx() const {
    return horizontal != 0.0f ? horizontal : VirtualInput::GetAxis(names::kHorizontal);
}

CARCOMBAT_COMPONENT(Slider);
