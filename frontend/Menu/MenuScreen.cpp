/*
 * Finds the menu's screens, switches between them, moves the game pad's focus and writes labels on
 * behalf of the screens that derive from this class. Lookups go through Canvas() again on each
 * call and keep nothing. Both SwitchTo forms end in Switch, and Focus and FocusQuietly share
 * SelectControl, so their checks and log entries stay in one place. A missing object is answered
 * with null or false instead of an exception.
 */
#include "frontend/Menu/MenuScreen.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "common/Names.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

using namespace platform;

GameObject* MenuScreen::Canvas() {
    return GameObject::Find(names::kCanvas);
}

GameObject* MenuScreen::FindScreen(const std::string& path) {
    GameObject* canvas = Canvas();
    if (canvas == nullptr) return nullptr;
    Transform* found = canvas->transform().Find(path);
    return found != nullptr ? &found->gameObject() : nullptr;
}

namespace {
/// Writes only plain values: a field that holds a reference is not written this way.
class ValueOnlyContext final : public LoadContext {
public:
    void ResolveObject(const Value&, std::function<void(GameObject*)>) override {
        // Stops the loader as soon as it asks for an object; WriteScreenField has no handler of
        // its own for this.
        throw std::invalid_argument("a reference cannot be written here");
    }
};
}  // namespace

// Components are tried in their stored order and the first with a loadable field of this name
// wins. A field without a loader is passed over and the search goes on, so true means that a
// loader has run.
bool MenuScreen::WriteScreenField(GameObject& screen, const std::string& field, const Value& value) {
    for (const auto& component : screen.components()) {
        const FieldInfo* info = component->typeInfo().FindField(field);
        if (info == nullptr || !info->load) continue;
        ValueOnlyContext context;
        info->load(component.get(), value, context);
        return true;
    }
    return false;
}

void MenuScreen::RestartNavigation(EventSystem* events, GameObject* first) {
    if (events == nullptr) return;
    // Set before the restart, because switching back on is what selects it. A null `first` keeps
    // the control set earlier.
    if (first != nullptr) events->firstSelectedGameObject = first;
    events->SetEnabled(false);
    events->SetEnabled(true);
}

bool MenuScreen::Switch(GameObject* target, GameObject* from) {
    if (target == nullptr) {
        // Switching the current screen off with nothing to show would strand the player.
        LogOnce(LogLevel::Error, "menu-switch-missing|" + (from != nullptr ? from->Path() : std::string()),
                "menu: the screen to open from " + (from != nullptr ? from->Path() : std::string("(none)")) +
                    " is missing; the current screen stays");
        return false;
    }
    target->SetActive(true);
    // The target is already on here, so there is no moment without a screen. Reopening the same
    // screen must skip this line, or it would switch itself off.
    if (from != nullptr && from != target) from->SetActive(false);
    return true;
}

bool MenuScreen::SwitchTo(GameObject* target) {
    return Switch(target, &gameObject());
}

bool MenuScreen::SwitchTo(const std::string& screenName) {
    // Looked up here and not left to Switch, so that the log entry can name the screen that was
    // asked for.
    GameObject* target = FindScreen(screenName);
    if (target == nullptr) {
        LogOnce(LogLevel::Error, "menu-screen-missing|" + screenName,
                "menu: no screen \"" + screenName + "\" under \"Canvas\"; " + gameObject().Path() + " stays");
        return false;
    }
    return SwitchTo(target);
}

namespace {
// Moves the UI's one focus to the control, through the current event system when there is one.
Selectable* SelectControl(GameObject* control) {
    if (control == nullptr) {
        LogOnce(LogLevel::Warning, "menu-focus-null", "menu: asked to focus a control that is missing");
        return nullptr;
    }
    Selectable* selectable = control->GetComponent<Selectable>();
    // The event system takes the object even if it carries no Selectable; the focus has then
    // moved, but the result is null and the callers report false. Without an event system only a
    // Selectable can take the focus.
    if (EventSystem* events = EventSystem::current()) {
        events->SetSelectedGameObject(control);
    } else if (selectable != nullptr) {
        selectable->Select();
    }
    if (selectable == nullptr) {
        LogOnce(LogLevel::Warning, "menu-focus-none|" + control->Path(),
                "menu: " + control->Path() + " has no control to take the focus");
    }
    return selectable;
}
}  // namespace

bool MenuScreen::Focus(GameObject* control) {
    Selectable* selectable = SelectControl(control);
    if (selectable == nullptr) return false;
    // Raised again so that a control that already held the focus shows it as well.
    selectable->OnSelect(nullptr);
    return true;
}

bool MenuScreen::FocusQuietly(GameObject* control) {
    return SelectControl(control) != nullptr;
}

namespace {
// Being active in the hierarchy also covers a control that is on itself but sits below a parent
// that is off.
bool CanTakeFocus(const Selectable& control) {
    return control.gameObject().activeInHierarchy() && control.IsInteractable();
}
}  // namespace

bool MenuScreen::FocusFirstShown(GameObject* screen) {
    if (screen == nullptr) return false;
    // The list includes switched-off controls, so each one is tested before it is focused.
    for (Selectable* control : screen->GetComponentsInChildren<Selectable>(true)) {
        if (CanTakeFocus(*control)) return Focus(&control->gameObject());
    }
    return false;
}

// Tries three things in order: leave a focus that still works, take `next`, then search this
// screen's own controls. With no focus at all it does nothing, so it never gives focus to a screen
// that had none.
void MenuScreen::KeepFocusOnShown(GameObject* next) {
    EventSystem* events = EventSystem::current();
    GameObject* focused = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    if (focused == nullptr) return;
    const Selectable* focusedControl = focused->GetComponent<Selectable>();
    // A focused object without a Selectable fails this test too, and the focus moves on from it.
    if (focusedControl != nullptr && CanTakeFocus(*focusedControl)) return;
    if (const Selectable* preferred = next != nullptr ? next->GetComponent<Selectable>() : nullptr;
        preferred != nullptr && CanTakeFocus(*preferred)) {
        Focus(next);
        return;
    }
    const std::vector<Selectable*> controls = gameObject().GetComponentsInChildren<Selectable>(true);
    // An empty list has to leave here: size() - 1 would wrap round and the modulo below would
    // divide by zero.
    if (controls.empty()) return;
    const auto at = std::find_if(controls.begin(), controls.end(),
                                 [focused](const Selectable* c) { return &c->gameObject() == focused; });
    // A hidden control of another screen (the one just left): from the first of this screen's.
    const std::size_t from =
        at == controls.end() ? controls.size() - 1 : static_cast<std::size_t>(at - controls.begin());
    // With four controls and the focus on index 2, the order is 3, 0, 1, 2. When the focus is not
    // in the list, `from` is 3 and the search starts at 0. If none can take it, the focus stays
    // where it was.
    for (std::size_t step = 1; step <= controls.size(); ++step) {
        Selectable* next = controls[(from + step) % controls.size()];
        if (CanTakeFocus(*next)) {
            Focus(&next->gameObject());
            return;
        }
    }
}

GameObject* MenuScreen::Below(const std::string& path) const {
    Transform* found = gameObject().transform().Find(path);
    return found != nullptr ? &found->gameObject() : nullptr;
}

bool MenuScreen::BackHeld() {
    return Input::GetKey(kPadB);
}

// Only ever clears the latch; setting it is left to the callers. Until one does, the result is
// true on every frame that B is held. A latch set during a press blocks the rest of that press,
// and the first call after the release clears it.
bool MenuScreen::BackLatch(bool& alreadyBack) {
    if (!BackHeld()) {
        alreadyBack = false;
        return false;
    }
    return !alreadyBack;
}

std::string MenuScreen::Credits(int amount) {
    return std::to_string(amount) + "Cr";
}

bool MenuScreen::SetFirstText(GameObject* object, const std::string& text) {
    if (object == nullptr) return false;
    // Switched-off labels count as well, so a text can be written before its object is shown.
    Text* label = object->GetComponentInChildren<Text>(true);
    if (label == nullptr) {
        LogOnce(LogLevel::Warning, "menu-no-label|" + object->Path(),
                "menu: " + object->Path() + " has no text label");
        return false;
    }
    label->text = text;
    return true;
}

bool MenuScreen::ShowMoney(int money) {
    GameObject* label = FindScreen("Money");
    if (label == nullptr) {
        LogOnce(LogLevel::Warning, "menu-no-money", "menu: no \"Canvas\"/\"Money\" label");
        return false;
    }
    return SetFirstText(label, Credits(money));
}
