/*
 * Maps a finger's place on the base to a two-axis value and moves the knob with it. Start finds
 * both images, OnDrag handles presses as well as drags, and the two getters read what the last
 * event left in input.
 */
#include "cars/Input/VirtualJoy.h"

#include "cars/Input/TouchWidget.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
// The knob travels at most 1/2.5 of the base's size from the centre.
constexpr float kKnobTravel = 2.5f;
}  // namespace

void VirtualJoy::Start() {
    back = GetComponent<Image>();
    front = transform().GetChild(0).gameObject().GetComponent<Image>();
}

void VirtualJoy::OnDrag(PointerEventData& eventData) {
    RectTransform& rect = WidgetRect(back);
    Vector2 local{0.0f};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position,
                                                                  eventData.pressEventCamera, local)) {
        return;
    }
    const UiRect size = rect.rect();
    if (size.width == 0.0f || size.height == 0.0f) return;
    input = Vector3(local.x / size.width * 2.0f, 0.0f, local.y / size.height * 2.0f);
    // Scaling to length 1 keeps the direction, so a corner is no stronger than an edge: (1, 0, 1)
    // becomes about (0.71, 0, 0.71).
    if (math::Length(input) > 1.0f) input = math::Normalized(input);
    WidgetRect(front).anchoredPosition =
        Vector2(input.x * size.width / kKnobTravel, input.z * size.height / kKnobTravel);
}

void VirtualJoy::OnPointerUp(PointerEventData&) {
    input = Vector3(0.0f);
    WidgetRect(front).anchoredPosition = Vector2(0.0f);
}

// Each axis falls back on its own, so a purely sideways push still takes the platform's vertical
// value.
float VirtualJoy::getVerticalAx() const {
    return input.z != 0.0f ? input.z : VirtualInput::GetAxis(names::kVertical);
}

float VirtualJoy::getHorizontalAx() const {
    return input.x != 0.0f ? input.x : VirtualInput::GetAxis(names::kHorizontal);
}

CARCOMBAT_COMPONENT(VirtualJoy);
