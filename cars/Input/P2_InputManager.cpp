/*
 * Copies the second pad's axes and start key into a table of floats that is read by name. Sample
 * overwrites all seven slots, so a value put in with SetAxis lasts only until the next sample.
 */
#include "cars/Input/P2_InputManager.h"

#include "cars/Input/AxisTable.h"
#include "common/Names.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// There are no Cancel or Escape slots, so GetAxis gives 0 for those names.
const AxisSlots<P2_InputManager, 7> kSlots = {
    {names::kVertical, &P2_InputManager::Vertical}, {names::kHorizontal, &P2_InputManager::Horizontal},
    {names::kJump, &P2_InputManager::Jump},         {names::kFire1, &P2_InputManager::Fire1},
    {names::kFire2, &P2_InputManager::Fire2},       {names::kFire3, &P2_InputManager::Fire3},
    {names::kPause, &P2_InputManager::Pause},
};

// Builds the second pad's axis name by adding the suffix: "Vertical" becomes "Vertical j2".
float PadTwo(const char* axis) {
    return Input::GetAxis(std::string(axis) + names::kPlayerTwoSuffix);
}

}  // namespace

float* P2_InputManager::Slot(const std::string& name) {
    return FindAxisSlot(*this, kSlots, name);
}

float P2_InputManager::GetAxis(const std::string& name) const {
    const float* slot = const_cast<P2_InputManager*>(this)->Slot(name);
    return slot != nullptr ? *slot : 0.0f;
}

void P2_InputManager::SetAxis(const std::string& name, float value) {
    if (float* slot = Slot(name)) *slot = value;
}

void P2_InputManager::Sample() {
    Vertical = PadTwo(names::kVertical);
    Horizontal = PadTwo(names::kHorizontal);
    Jump = PadTwo(names::kJump);
    Fire1 = PadTwo(names::kFire1);
    Fire2 = PadTwo(names::kFire2);
    Fire3 = PadTwo(names::kFire3);
    Pause = Input::GetKey(names::kPad2Start) ? 1.0f : 0.0f;
}

CARCOMBAT_COMPONENT(P2_InputManager);
