#pragma once
// A push button: a selectable control with click listeners.
//
// Design decisions:
// - A click (press and release on the button) or a submit while it has the focus (pad A,
//   Return) invokes onClick once. A button that is not interactable, or not active and enabled,
//   ignores both.
// - Press() is the same action for code that must press a button ("the click action of the
//   button FluentBack is invoked"); it obeys the same rule.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ButtonClickedEvent = UiEvent<>;
    ButtonClickedEvent onClick;

    /// Invokes onClick when the button is active, enabled and interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData* eventData) override;

    static void Reflect(Fields<Button>& f) {
        ReflectSelectable(f);
        f.field("onClick", &Button::onClick).method("Press", &Button::Press);
    }
};

}  // namespace platform
