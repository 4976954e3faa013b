#pragma once
// A control that can take the focus: the base of buttons, toggles and input fields.
//
// Design decisions:
// - The UI has one focus, the selected object, shared by every event system (see
//   EventSystem.h). Select() makes this control the selected one and raises the select event on
//   its object (only when the selection changes); OnSelect(nullptr) called directly shows the
//   control as selected without moving the focus.
// - Navigation moves the focus by the pad or the arrow keys. Automatic finds, among the other
//   interactable controls of the same canvas, the one best placed in that direction from the
//   edge of this control (nearer and more in line wins); Horizontal and Vertical do the same on
//   one axis only; Explicit follows the neighbours set with the scene, passing over a neighbour
//   that cannot take the focus to that neighbour's own neighbour; None never moves.
// - A control that is not interactable is skipped by navigation, ignores presses and clicks,
//   and gives up the focus when it is made not interactable while selected.
// - Colours: the target graphic (the image on the same object unless set) is tinted by the
//   control's state (disabled, pressed, selected, highlighted under the mouse, normal), fading
//   over fadeDuration in unscaled time so menus work with the game paused.
#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnum.h"

namespace platform {

class Selectable;

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
enum class Transition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
const EnumTable<NavigationMode>& EnumNames(NavigationMode);
const EnumTable<Transition>& EnumNames(Transition);

}  // namespace platform

CARCOMBAT_NAMED_ENUM(platform::NavigationMode);
CARCOMBAT_NAMED_ENUM(platform::Transition);

namespace platform {

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static void Reflect(Fields<Navigation>& f) {
        f.field("mode", &Navigation::mode)
            .field("selectOnUp", &Navigation::selectOnUp)
            .field("selectOnDown", &Navigation::selectOnDown)
            .field("selectOnLeft", &Navigation::selectOnLeft)
            .field("selectOnRight", &Navigation::selectOnRight);
    }
};

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static void Reflect(Fields<ColorBlock>& f) {
        f.field("normalColor", &ColorBlock::normalColor)
            .field("highlightedColor", &ColorBlock::highlightedColor)
            .field("pressedColor", &ColorBlock::pressedColor)
            .field("selectedColor", &ColorBlock::selectedColor)
            .field("disabledColor", &ColorBlock::disabledColor)
            .field("colorMultiplier", &ColorBlock::colorMultiplier)
            .field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    Navigation navigation;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled and active: can take the focus and be pressed.
    bool IsInteractable() const;
    /// Makes this the selected control, raising the select event when the focus moves here.
    void Select();
    /// Shown as selected (the select event reached it and no deselect since).
    bool hasSelection() const { return hasSelection_; }
    SelectionState currentSelectionState() const;

    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    /// The best placed interactable control of the same canvas in direction dir (y up).
    Selectable* FindSelectable(const Vector2& dir) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData* eventData) override;
    void OnDeselect(BaseEventData* eventData) override;
    void OnMove(AxisEventData& eventData) override;

    static void Reflect(Fields<Selectable>& f) { ReflectSelectable(f); }

protected:
    template <class T>
    static void ReflectSelectable(Fields<T>& f) {
        f.field("interactable", &Selectable::interactable_)
            .field("navigation", &Selectable::navigation)
            .field("transition", &Selectable::transition)
            .field("colors", &Selectable::colors)
            .field("targetGraphic", &Selectable::targetGraphic)
            .method("Select", &Selectable::Select);
    }
    /// Re-tints the target graphic for the current state.
    void UpdateVisual(bool instant);
    /// Shows the pressed colour for a moment (a press by submit rather than by pointer).
    void FlashPressed();
    void Update() override;

private:
    Selectable* Navigate(MoveDirection dir) const;
    Selectable* FindExplicit(MoveDirection dir) const;

    bool interactable_ = true;
    bool hasSelection_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    double flashUntil_ = -1.0;
};

}  // namespace platform
