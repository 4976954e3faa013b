#pragma once
// Turns the pad, the keyboard, the mouse and touches into UI events.
//
// Design decisions:
// - Navigation: the raw "Horizontal" and "Vertical" axes (keys, and the pad stick through the
//   input configuration) move the focus one control when they pass moveDeadZone; held, they
//   repeat after repeatDelay and then inputActionsPerSecond times a second, in unscaled time.
//   The larger of the two axes gives the direction.
// - Submit and cancel are key codes going down this frame: pad A (330) and Return submit, pad B
//   (331) cancels. They go to the selected object.
// - A module becomes active when it is forced active or when input first reaches it (a stick
//   past the dead zone, submit or cancel, typing, a press, or a field being edited); when it
//   becomes active and nothing usable is selected, its event system's first-selected control
//   is selected. A navigation press with nothing usable selected selects the first-selected
//   control, or else the first control that can take the focus.
// - Pointers (mouse and touches) are routed to the topmost graphic under them; see EventData.h.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiInput.h"

namespace platform {

class EventSystem;

class StandaloneInputModule : public Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::vector<int> submitKeys{KeyCode::kJoystickButton0, KeyCode::kReturn};
    std::vector<int> cancelKeys{KeyCode::kJoystickButton0 + KeyCode::kPadButtonB};
    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;
    float moveDeadZone = 0.5f;
    bool forceModuleActive = false;

    bool isActive() const { return active_; }
    /// Runs one frame of UI input for its event system (called by the current event system).
    void Process(EventSystem& eventSystem);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<StandaloneInputModule>& f) {
        f.field("horizontalAxis", &StandaloneInputModule::horizontalAxis)
            .field("verticalAxis", &StandaloneInputModule::verticalAxis)
            .field("submitKeys", &StandaloneInputModule::submitKeys)
            .field("cancelKeys", &StandaloneInputModule::cancelKeys)
            .field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
            .field("repeatDelay", &StandaloneInputModule::repeatDelay)
            .field("moveDeadZone", &StandaloneInputModule::moveDeadZone)
            .field("forceModuleActive", &StandaloneInputModule::forceModuleActive);
    }

private:
    bool AnyKeyDown(const UiInputSource& input, const std::vector<int>& keys) const;
    bool ShouldActivate(const UiInputSource& input) const;
    void Activate(EventSystem& eventSystem);
    /// Sends a move event when the axes ask for one this frame; true when one went.
    bool Navigate(EventSystem& eventSystem, const UiInputSource& input);

    bool active_ = false;
    int consecutiveMoves_ = 0;
    int lastDirection_ = -1;
    double nextMoveTime_ = 0.0;
};

}  // namespace platform
