/*
 * Refreshes the controller test screen every frame. Two tables of member pointers map an index to
 * a label field, so Update can loop over axes and buttons although each label is a separate
 * member. The order of the table entries decides which reading lands on which label.
 */
#include "cars/Input/DetectUnknownControllerMappings.h"

#include <array>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

using namespace platform;

namespace {
using D = DetectUnknownControllerMappings;
using Label = Ref<Text> D::*;
// Index and axis number differ by one: entry 0 is axis1Value and shows "Axis 1", entry 27 is
// axis28Value and shows "Axis 28".
const std::array<Label, D::kAxisCount> kAxisLabels = {
    &D::axis1Value,  &D::axis2Value,  &D::axis3Value,  &D::axis4Value,  &D::axis5Value,  &D::axis6Value,
    &D::axis7Value,  &D::axis8Value,  &D::axis9Value,  &D::axis10Value, &D::axis11Value, &D::axis12Value,
    &D::axis13Value, &D::axis14Value, &D::axis15Value, &D::axis16Value, &D::axis17Value, &D::axis18Value,
    &D::axis19Value, &D::axis20Value, &D::axis21Value, &D::axis22Value, &D::axis23Value, &D::axis24Value,
    &D::axis25Value, &D::axis26Value, &D::axis27Value, &D::axis28Value};
// Buttons count from 0, so here the index and the label number agree.
const std::array<Label, D::kButtonCount> kButtonLabels = {
    &D::button0Value,  &D::button1Value,  &D::button2Value,  &D::button3Value,  &D::button4Value,
    &D::button5Value,  &D::button6Value,  &D::button7Value,  &D::button8Value,  &D::button9Value,
    &D::button10Value, &D::button11Value, &D::button12Value, &D::button13Value, &D::button14Value,
    &D::button15Value, &D::button16Value, &D::button17Value, &D::button18Value, &D::button19Value};
}  // namespace

void DetectUnknownControllerMappings::Update() {
    for (int i = 0; i < kAxisCount; ++i) {
        // There is no dead zone: a reading of 0.01 already shows "positive", and only a value that
        // is neither above nor below 0 clears the label.
        const float v = Input::GetAxis("Axis " + std::to_string(i + 1));
        (this->*kAxisLabels[static_cast<std::size_t>(i)])->text = v > 0.0f   ? "positive"
                                                                  : v < 0.0f ? "negative"
                                                                             : "";
    }
    for (int i = 0; i < kButtonCount; ++i) {
        // Depends on the joystick button codes being consecutive, so that adding 19 to the first
        // gives button 19.
        const bool held = Input::GetKey(KeyCode::kJoystickButton0 + i);
        (this->*kButtonLabels[static_cast<std::size_t>(i)])->text = held ? "pressed" : "";
    }
}

CARCOMBAT_COMPONENT(DetectUnknownControllerMappings);
