/*
 * Samples the platform's input into a table of floats each frame and serves that table by name.
 * Update first takes the control scheme from the tagged player's car, once, and from then on the
 * scheme decides which slots are overwritten. GetAxis and SetAxis both go through Slot, so reading
 * and writing by name accept the same names and reach the same fields that Update fills directly.
 */
#include "cars/Input/InputManager.h"

#include "cars/Input/AxisTable.h"
#include "cars/Input/ControlScheme.h"
#include "common/Names.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// Pairs each accepted name with its member. A field left out here could still be filled by Update,
// but GetAxis would give 0 for its name.
const AxisSlots<InputManager, 9> kSlots = {
    {names::kVertical, &InputManager::Vertical}, {names::kHorizontal, &InputManager::Horizontal},
    {names::kJump, &InputManager::Jump},         {names::kFire1, &InputManager::Fire1},
    {names::kFire2, &InputManager::Fire2},       {names::kFire3, &InputManager::Fire3},
    {names::kPause, &InputManager::Pause},       {names::kCancel, &InputManager::Cancel},
    {names::kEscape, &InputManager::Escape},
};

// The control schemes a car's Control holds.
constexpr int kVirtualJoystick = 1;
constexpr int kTilt = 2;
constexpr int kTouchSlider = 3;
constexpr int kGamePad = 4;

}  // namespace

float* InputManager::Slot(const std::string& name) {
    return FindAxisSlot(*this, kSlots, name);
}

float InputManager::GetAxis(const std::string& name) const {
    const float* slot = const_cast<InputManager*>(this)->Slot(name);
    return slot != nullptr ? *slot : 0.0f;
}

void InputManager::SetAxis(const std::string& name, float value) {
    if (float* slot = Slot(name)) *slot = value;
}

bool InputManager::ReadScheme() {
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    if (car == nullptr) return false;
    player = car;
    const auto* controller = car->GetComponent<ControlSchemeSource>();
    if (controller == nullptr) {
        // schemeRead_ is still false when this throws, so the next Update looks for the car again.
        throw MissingReferenceError(Describe() + ": player one's car has no TevosCarController");
    }
    comand = controller->ControlScheme();
    return true;
}

void InputManager::Update() {
    if (!schemeRead_) {
        // Until player one's car exists the table has no scheme and writes nothing.
        if (!ReadScheme()) return;
        schemeRead_ = true;
    }
    // A slot that the chosen case does not assign keeps its last value: under tilt only Horizontal
    // is sampled, and Vertical stays as SetAxis or a direct write left it.
    switch (comand) {
        case kVirtualJoystick:
            Vertical = Input::GetAxis(names::kVertical);
            Horizontal = Input::GetAxis(names::kHorizontal);
            break;
        case kTilt:
            Horizontal = Input::acceleration().x;
            break;
        case kTouchSlider:
            Horizontal = Input::GetAxis(names::kHorizontal);
            break;
        case kGamePad:
            Vertical = Input::GetAxis(names::kVertical);
            Horizontal = Input::GetAxis(names::kHorizontal);
            Jump = Input::GetAxis(names::kJump);
            Fire1 = Input::GetAxis(names::kFire1);
            Fire2 = Input::GetAxis(names::kFire2);
            Fire3 = Input::GetAxis(names::kFire3);
            Cancel = Input::GetAxis(names::kCancel);
            Escape = Input::GetAxis(names::kEscape);
            // The start button is read as a key, so its state becomes 1 or 0 to fit the float
            // table.
            Pause = Input::GetKey(names::kPadStart) ? 1.0f : 0.0f;
            break;
        default:
            // The on-screen buttons (scheme 5) write the table themselves; other values write nothing.
            break;
    }
}

CARCOMBAT_COMPONENT(InputManager);
