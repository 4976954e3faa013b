#pragma once
// What every menu screen does the same way, written once.
//
// - Screens are direct children of "Canvas", found by name also while they are switched off.
// - Switching: a screen opens another by switching the target on and then its own object off,
//   so that exactly one screen is shown. Values the target needs are written into its component
//   around the switch by the caller. A missing target switches nothing: the player is never left
//   without a screen.
// - Game-pad focus: a control gets the focus through the UI's selection and its select event is
//   raised; pad A (key code 330) then presses the focused control through the canvas's UI input
//   module, with no code of the screen's own.
// - Back: pad B is key code 331. A screen with a back latch of its own keeps an `alreadyBack` field
//   and asks BackLatch() once per frame; a screen without one asks BackHeld(). A back action that
//   returns to another screen sets that screen's `alreadyBack`, so one press of B leaves exactly
//   one screen.
// - Credits and prices read as the number followed by "Cr" (350Cr).
//
// The class has no stored fields: each screen declares its own fields, `alreadyBack` included, in
// its own order, and lists them in its own Reflect.
#include <string>

#include "common/Names.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

namespace platform {
class EventSystem;
}

class MenuScreen : public platform::Component {
public:
    static constexpr int kPadA = names::kPadA;
    static constexpr int kPadB = names::kPadB;

    // ---- finding screens ----
    /// "Canvas", the menu root; null when the scene has none.
    static platform::GameObject* Canvas();
    /// The object at this path below "Canvas" ("Color Menu", "DMRankings/CurrentRankELO"), switched
    /// off or not; null when it is missing.
    static platform::GameObject* FindScreen(const std::string& path);
    /// The component T on that object, or null.
    template <class T>
    static T* FindScreenComponent(const std::string& path) {
        platform::GameObject* screen = FindScreen(path);
        return screen != nullptr ? screen->GetComponent<T>() : nullptr;
    }

    // ---- showing ----
    /// Switches the object on or off; a missing object is left as it is.
    static void Show(platform::GameObject* object, bool shown) {
        if (object != nullptr) object->SetActive(shown);
    }
    static void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
        Show(object.Get(), shown);
    }

    /// Writes a plain value into the field of that name of the first component on the screen that
    /// has one, so a screen can hand a value to a screen of a module above its own (the mode screen's
    /// `currentGameMode`, the rank screen's `comingFromMP`). False when no component has the field;
    /// a field that holds a reference is never written this way.
    static bool WriteScreenField(platform::GameObject& screen, const std::string& field,
                                 const platform::Value& value);

    // ---- switching ----
    /// Switches target on, then the object of `from` off. False, switching nothing, when target is
    /// missing; a missing `from` only switches the target on.
    static bool Switch(platform::GameObject* target, platform::GameObject* from);

    // ---- game-pad focus ----
    /// Gives the focus to the control on this object and raises its select event (also when it
    /// already had the focus). False when there is no control on it.
    static bool Focus(platform::GameObject* control);
    /// Moves the focus to the control without raising its select event again: the UI raises it
    /// only when the focus changes (the tutorial's pages).
    static bool FocusQuietly(platform::GameObject* control);

    /// Restarts the event system's navigation with `first` as its first selected control: switched
    /// off and on, which selects that control. Nothing happens without an event system.
    static void RestartNavigation(platform::EventSystem* events, platform::GameObject* first);

    /// Gives the focus to the first control below screen (in child order) that is shown and can
    /// be pressed. False when there is none.
    static bool FocusFirstShown(platform::GameObject* screen);

    // ---- back ----
    /// Pad B is held this frame.
    static bool BackHeld();
    /// The back latch, read once per frame: true when the screen's back action is to run now
    /// (B held and the latch clear); clears the latch while B is not held.
    static bool BackLatch(bool& alreadyBack);

    // ---- credits ----
    /// "350Cr".
    static std::string Credits(int amount);
    /// The first text label of the object or below it (switched off or not) reads text; false
    /// when there is none.
    static bool SetFirstText(platform::GameObject* object, const std::string& text);
    /// The lock image's first label reads the price with "Cr".
    static bool ShowPrice(platform::GameObject* lockImage, int price) {
        return SetFirstText(lockImage, Credits(price));
    }
    /// The label "Canvas"/"Money" reads the credits with "Cr".
    static bool ShowMoney(int money);

protected:
    /// When the control holding the focus has just been hidden (or can no longer be pressed), the
    /// focus moves on to a shown control of this screen that can be pressed: `next` when it can
    /// (the browsing screens pass their right arrow, so pad A steps on), else the next one in
    /// child order, wrapping round (from the first when the hidden control was another screen's).
    /// Pad A then always has a visible control to press. A shown focus, or none, stays.
    void KeepFocusOnShown(platform::GameObject* next = nullptr);
    /// The object at this path below the screen's own object, or null.
    platform::GameObject* Below(const std::string& path) const;
    /// Opens another screen: target on, this screen's object off.
    bool SwitchTo(platform::GameObject* target);
    /// The same with the screen found by name below "Canvas".
    bool SwitchTo(const std::string& screenName);
};
