/*
 * Runs one frame of UI input per Process call, reading the UiSystem's input source and sending
 * events to its selected object. The module stays idle until ShouldActivate sees input, and from
 * then on stays active until it is disabled. Within a frame the order matters: pointers, then a
 * focused input field, then cancel, then navigation, and submit when no move went out. The move
 * counter, last direction and next move time carry the key repeat from one frame to the next.
 */
#include "platform/ui/StandaloneInputModule.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDispatch.h"
#include "platform/ui/UiSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(StandaloneInputModule);

using detail::Execute;

void StandaloneInputModule::OnEnable() {
    UiSystem::For(*this).Register(*this);
}

void StandaloneInputModule::OnDisable() {
    // Once enabled again, the module has to be woken by input anew. nextMoveTime_ can stay as it
    // is, because Navigate ignores it while the move counter is 0.
    active_ = false;
    consecutiveMoves_ = 0;
    lastDirection_ = -1;
    // Find may return null, in which case there is nothing to unregister from.
    if (UiSystem* system = UiSystem::Find(*this)) system->Unregister(*this);
}

bool StandaloneInputModule::AnyKeyDown(const UiInputSource& input, const std::vector<int>& keys) const {
    for (int key : keys) {
        if (input.GetKeyDown(key)) return true;
    }
    return false;
}

bool StandaloneInputModule::ShouldActivate(const UiInputSource& input) const {
    if (forceModuleActive) return true;
    // Reaching the dead zone exactly counts, matching Navigate, which rejects values strictly
    // below it.
    if (std::fabs(input.GetAxisRaw(horizontalAxis)) >= moveDeadZone) return true;
    if (std::fabs(input.GetAxisRaw(verticalAxis)) >= moveDeadZone) return true;
    if (AnyKeyDown(input, submitKeys) || AnyKeyDown(input, cancelKeys)) return true;
    if (!input.TypedText().empty()) return true;
    for (const UiPointer& p : input.Pointers()) {
        if (p.pressed) return true;
    }
    // A field being edited is input under way (it was focused from code or by a click).
    const Selectable* focus = UiSystem::For(*this).UsableSelection();
    // The cast of a null focus gives null, so having no selection needs no separate test.
    const auto* field = dynamic_cast<const InputField*>(focus);
    return field != nullptr && field->isFocused();
}

void StandaloneInputModule::Activate(EventSystem& eventSystem) {
    active_ = true;
    UiSystem& system = UiSystem::For(*this);
    // A usable selection made earlier, for instance from code, is kept.
    if (system.UsableSelection() == nullptr) {
        if (GameObject* first = eventSystem.firstSelectedGameObject.Get()) system.SetSelected(first);
    }
}

void StandaloneInputModule::Process(EventSystem& eventSystem) {
    UiSystem& system = UiSystem::For(*this);
    const UiInputSource* input = system.input();
    if (input == nullptr) return;
    if (!active_) {
        if (!ShouldActivate(*input)) return;
        // Processing goes on in the same frame, so the press that woke the module is not lost.
        Activate(eventSystem);
    }
    system.ProcessPointers(eventSystem, *input);

    // A field being edited takes the keys first: letters typed into it must not also navigate.
    bool used = false;
    if (Selectable* focus = system.UsableSelection()) {
        if (auto* field = dynamic_cast<InputField*>(focus); field != nullptr && field->isFocused()) {
            used = field->ProcessInput(*input);
        }
    }
    BaseEventData data(&eventSystem);
    // Cancel is sent even when the field used the keys. The selection is read again here, as the
    // steps above may have changed it.
    if (AnyKeyDown(*input, cancelKeys)) {
        Execute<ICancelHandler>(system.selected(), "OnCancel", [&](ICancelHandler& h) { h.OnCancel(&data); });
    }
    // Clearing the repeat state makes the first direction after typing act at once instead of
    // waiting out an old delay.
    if (!eventSystem.sendNavigationEvents || used) {
        consecutiveMoves_ = 0;
        lastDirection_ = -1;
        return;
    }
    const bool moved = Navigate(eventSystem, *input);
    // A frame sends a move or a submit, not both. While a held direction waits for its next
    // repeat, Navigate returns false and submit still works.
    if (!moved && AnyKeyDown(*input, submitKeys)) {
        Execute<ISubmitHandler>(system.selected(), "OnSubmit", [&](ISubmitHandler& h) { h.OnSubmit(&data); });
    }
}

bool StandaloneInputModule::Navigate(EventSystem& eventSystem, const UiInputSource& input) {
    const float h = input.GetAxisRaw(horizontalAxis);
    const float v = input.GetAxisRaw(verticalAxis);
    if (std::fabs(h) < moveDeadZone && std::fabs(v) < moveDeadZone) {
        consecutiveMoves_ = 0;
        lastDirection_ = -1;
        return false;
    }
    MoveDirection dir = MoveDirection::None;
    // On a tie the vertical axis wins: h = 0.7 and v = 0.7 gives Up.
    if (std::fabs(h) > std::fabs(v)) {
        dir = h > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    } else {
        dir = v > 0.0f ? MoveDirection::Up : MoveDirection::Down;
    }
    const double now = gameObject().world()->unscaledTime();
    // A new direction restarts the count, so it moves at once without waiting for the repeat time.
    if (static_cast<int>(dir) != lastDirection_) consecutiveMoves_ = 0;
    if (consecutiveMoves_ > 0 && now < nextMoveTime_) return false;

    UiSystem& system = UiSystem::For(*this);
    if (system.UsableSelection() == nullptr) {
        // Nothing to move from: start at the first control.
        GameObject* first = eventSystem.firstSelectedGameObject.Get();
        const Selectable* firstControl = first != nullptr ? first->GetComponent<Selectable>() : nullptr;
        // A first-selected object that lacks an interactable control is passed over for the first
        // one in selectables() order that is interactable and takes part in navigation.
        if (firstControl == nullptr || !firstControl->IsInteractable()) {
            first = nullptr;
            for (Selectable* s : system.selectables()) {
                if (s->IsInteractable() && s->navigation.mode != NavigationMode::None) {
                    first = &s->gameObject();
                    break;
                }
            }
        }
        // Finding no control still counts as a move below, so the repeat delay applies and submit
        // is held back this frame.
        if (first != nullptr) system.SetSelected(first);
    } else {
        AxisEventData data(&eventSystem);
        data.moveDir = dir;
        data.moveVector = {h, v};
        Execute<IMoveHandler>(system.selected(), "OnMove",
                              [&](IMoveHandler& handler) { handler.OnMove(data); });
    }
    // With the defaults, a direction held from time 0 moves at about 0, 0.5, 0.6 and 0.7 seconds.
    // The floor of 0.01 prevents division by zero and limits the repeat interval to 100 seconds.
    nextMoveTime_ =
        now + (consecutiveMoves_ == 0 ? repeatDelay : 1.0f / std::max(inputActionsPerSecond, 0.01f));
    ++consecutiveMoves_;
    lastDirection_ = static_cast<int>(dir);
    return true;
}

}  // namespace platform
