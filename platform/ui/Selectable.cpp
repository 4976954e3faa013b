/*
 * Keeps track of whether a control is disabled, pressed, focused or hovered, tints its graphic to
 * match, and finds the neighbour that directional input should move to. The event handlers only
 * change flags and call UpdateVisual, which boils them down to one state and one colour. The focus
 * itself belongs to UiSystem: Select asks for it, and hasSelection_ is a local copy kept by
 * OnSelect and OnDeselect and read again in OnEnable. OnMove goes through Navigate, which follows
 * explicit links or searches by position among the controls registered with the system.
 */
#include "platform/ui/Selectable.h"

#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(Selectable);

// The unnamed argument only picks the overload. A number or name missing from the table is refused
// on loading, so a new enum value needs an entry here.
const EnumTable<NavigationMode>& EnumNames(NavigationMode) {
    static const EnumTable<NavigationMode> table{{"None", NavigationMode::None},
                                                 {"Horizontal", NavigationMode::Horizontal},
                                                 {"Vertical", NavigationMode::Vertical},
                                                 {"Automatic", NavigationMode::Automatic},
                                                 {"Explicit", NavigationMode::Explicit}};
    return table;
}
const EnumTable<Transition>& EnumNames(Transition) {
    static const EnumTable<Transition> table{{"None", Transition::None},
                                             {"ColorTint", Transition::ColorTint}};
    return table;
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    // Written before the focus is given up, so a refresh during that change already sees the
    // control as disabled.
    interactable_ = interactable;
    if (!interactable_) {
        if (UiSystem* system = UiSystem::Find(*this);
            system != nullptr && system->selected() == &gameObject()) {
            system->SetSelected(nullptr);
        }
    }
    UpdateVisual(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

void Selectable::Select() {
    if (!gameObject().IsInScene()) return;
    UiSystem& system = UiSystem::For(*this);
    // A request made while the system is already changing the selection is dropped, not queued.
    if (system.alreadySelecting()) return;
    system.SetSelected(&gameObject());
}

// The first match wins, so the order is the priority: a focused control under the pointer shows
// Selected, and a press hides both. Being disabled overrides even a running flash.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (World* world = gameObject().world(); world != nullptr && world->unscaledTime() < flashUntil_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisual(bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float k = colors.colorMultiplier;
    // The multiplier scales alpha as well, and nothing is clamped here: a channel of 0.4 with
    // multiplier 2 becomes 0.8.
    const Color tint{c.r * k, c.g * k, c.b * k, c.a * k};
    graphic->CrossFadeColor(tint, instant ? 0.0f : colors.fadeDuration, true, true);
}

// Shows the pressed colour at once without a pointer. At time 10 with a fadeDuration of 0.1 the
// state stays Pressed until 10.1, when Update fades back to whatever the flags then say.
void Selectable::FlashPressed() {
    if (World* world = gameObject().world()) flashUntil_ = world->unscaledTime() + colors.fadeDuration;
    UpdateVisual(true);
}

void Selectable::Update() {
    if (flashUntil_ >= 0.0 && gameObject().world()->unscaledTime() >= flashUntil_) {
        // A negative value means no flash is running; resetting it makes this refresh happen once
        // per flash instead of every frame.
        flashUntil_ = -1.0;
        UpdateVisual(false);
    }
}

void Selectable::Awake() {
    // A graphic that was already assigned is kept; the object's own one is only the fallback.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiSystem& system = UiSystem::For(*this);
    system.Register(*this);
    // The focus may have come or gone while this was switched off, with no event to tell it.
    hasSelection_ = system.selected() == &gameObject();
    UpdateVisual(true);
}

void Selectable::OnDisable() {
    // Pointer flags are cleared so that a control switched off in mid-press does not come back
    // looking pressed or hovered. hasSelection_ can stay, as OnEnable reads it afresh.
    pointerInside_ = false;
    pointerDown_ = false;
    flashUntil_ = -1.0;
    if (UiSystem* system = UiSystem::Find(*this)) system->Unregister(*this);
    UpdateVisual(true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // With navigation None the control can still be pressed, but the press does not move the focus
    // to it.
    if (navigation.mode != NavigationMode::None) Select();
    pointerDown_ = true;
    UpdateVisual(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // There is no IsInteractable check, so a press that began before the control was disabled
    // still ends.
    pointerDown_ = false;
    UpdateVisual(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisual(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisual(false);
}

void Selectable::OnSelect(BaseEventData*) {
    hasSelection_ = true;
    UpdateVisual(false);
}

void Selectable::OnDeselect(BaseEventData*) {
    hasSelection_ = false;
    UpdateVisual(false);
}

void Selectable::OnMove(AxisEventData& eventData) {
    if (Selectable* next = Navigate(eventData.moveDir)) {
        next->Select();
        // The event is used only when a neighbour was found; otherwise it stays unused.
        eventData.Use();
    }
}

namespace {
Vector2 DirectionOf(MoveDirection dir) {
    switch (dir) {
        case MoveDirection::Left:
            return {-1.0f, 0.0f};
        case MoveDirection::Right:
            return {1.0f, 0.0f};
        case MoveDirection::Up:
            return {0.0f, 1.0f};
        case MoveDirection::Down:
            return {0.0f, -1.0f};
        case MoveDirection::None:
            break;
    }
    return {0.0f, 0.0f};
}
bool CanTakeFocus(const Selectable& s) {
    return s.IsInteractable() && s.navigation.mode != NavigationMode::None;
}
}  // namespace

// The mode filters the direction first: Horizontal yields nothing for up and down, Vertical
// nothing for left and right. Explicit relies on its links and does not fall back to the search by
// position when a link is empty.
Selectable* Selectable::Navigate(MoveDirection dir) const {
    if (dir == MoveDirection::None) return nullptr;
    const bool horizontal = dir == MoveDirection::Left || dir == MoveDirection::Right;
    switch (navigation.mode) {
        case NavigationMode::None:
            return nullptr;
        case NavigationMode::Explicit:
            return FindExplicit(dir);
        case NavigationMode::Horizontal:
            if (!horizontal) return nullptr;
            break;
        case NavigationMode::Vertical:
            if (horizontal) return nullptr;
            break;
        case NavigationMode::Automatic:
            break;
    }
    return FindSelectable(DirectionOf(dir));
}

Selectable* Selectable::FindExplicit(MoveDirection dir) const {
    auto neighbour = [dir](const Selectable& s) -> Selectable* {
        switch (dir) {
            case MoveDirection::Left:
                return s.navigation.selectOnLeft.Get();
            case MoveDirection::Right:
                return s.navigation.selectOnRight.Get();
            case MoveDirection::Up:
                return s.navigation.selectOnUp.Get();
            case MoveDirection::Down:
                return s.navigation.selectOnDown.Get();
            case MoveDirection::None:
                break;
        }
        return nullptr;
    };
    // Starting with this control in the set ends any loop of links. If A links to B and B to C,
    // with B disabled, the result is C; if C is disabled too and links back to B, the second visit
    // to B stops the walk with null.
    std::set<const Selectable*> visited{this};
    Selectable* next = neighbour(*this);
    while (next != nullptr && visited.insert(next).second) {
        if (CanTakeFocus(*next)) return next;
        // Pass over a neighbour that cannot take the focus, the way its own links point.
        next = next->navigation.mode == NavigationMode::Explicit ? neighbour(*next)
                                                                 : next->FindSelectable(DirectionOf(dir));
    }
    return nullptr;
}

Selectable* Selectable::FindSelectable(const Vector2& dir) const {
    UiSystem* system = UiSystem::Find(*this);
    if (system == nullptr) return nullptr;
    const RectPlacement mine = PlacementOf(gameObject());
    if (mine.canvas == nullptr) return nullptr;
    const UiRect rect = mine.CanvasRect();
    // The search starts from the middle of the edge facing the direction: a 100 wide rectangle
    // centred on 0 looks right from x 50.
    const Vector2 origin = rect.center() + dir * Vector2(rect.width * 0.5f, rect.height * 0.5f);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* other : system->selectables()) {
        if (other == this || !CanTakeFocus(*other)) continue;
        const RectPlacement theirs = PlacementOf(other->gameObject());
        // Positions in different root canvases share no common plane, so they cannot be compared.
        if (theirs.canvas != mine.canvas) continue;
        const Vector2 toOther = theirs.CanvasRect().center() - origin;
        const float along = glm::dot(dir, toOther);
        // Drops centres that lie behind or exactly beside the origin, and so also rules out a zero
        // distance in the division below.
        if (along <= 0.0f) continue;
        // Along the direction over the squared distance: near and in line beats far or aside.
        const float score = along / glm::dot(toOther, toOther);
        // Centres 50 and 100 straight ahead score 0.02 and 0.01, while one 100 ahead and 100 aside
        // scores 0.005. On a tie the control listed earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

// These four lookups obey the navigation mode, so left and right give null on a Vertical control.
Selectable* Selectable::FindSelectableOnLeft() const {
    return Navigate(MoveDirection::Left);
}
Selectable* Selectable::FindSelectableOnRight() const {
    return Navigate(MoveDirection::Right);
}
Selectable* Selectable::FindSelectableOnUp() const {
    return Navigate(MoveDirection::Up);
}
Selectable* Selectable::FindSelectableOnDown() const {
    return Navigate(MoveDirection::Down);
}

}  // namespace platform
