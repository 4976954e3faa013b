#pragma once
// The game-pad exchange between an account screen's text fields and the on-screen keyboard
// "Canvas"/"VirtualKeyboard", written once for the account menu and the recovery screen.
//
// Once per frame, in this order:
// - B (key code 331) up: the screen's back latch is cleared. B held with the keyboard shown: the
//   keyboard closes (the focus back on its field, which stays read-only; "layer2" hidden and
//   "layer1" shown, "layer1 MAIUSC" left as it is) and the latch is set, so the same held button
//   does not also leave the screen. B held with the keyboard hidden and the latch clear: the
//   screen's back action. With the latch set, the recovery screen runs the closing steps again
//   (nothing visible changes); the account menu does nothing.
// - On consoles while logged out, each field being edited is made read-only and its highlight
//   object (the field's name followed by "Bg", in the first of the screen's places that has one)
//   is shown; the others' are hidden. A field with no highlight object is skipped.
// - A (key code 330) held: each field being edited gets its caret at the end and opens the
//   keyboard for itself: `current` the field, `currentWord` its text, the focus on `q`. The
//   keyboard's own close waits for A's release, so closing with "exit" does not reopen it.
//
// The fields are those active below the screen when it starts, with their highlight objects
// found once then. A screen without a keyboard treats it as never shown.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

class VirtualKeyboard;

namespace accounts {

class KeyboardExchange {
public:
    struct Rules {
        /// Where the highlight objects are looked up, below "Canvas", in order ("Login Menu/Login").
        std::vector<std::string> highlightPlaces;
        /// B held with the keyboard hidden and the latch set runs the closing steps again.
        bool closeAgainWhileLatched = false;
    };

    static constexpr const char* kHighlightSuffix = "Bg";

    /// Collects the active fields below `screen` and their highlight objects.
    void Collect(platform::GameObject& screen, const Rules& rules);
    /// The fields collected at the start (the screen's `ifs`).
    const std::vector<platform::Ref<platform::InputField>>& fields() const { return fields_; }
    std::vector<platform::Ref<platform::InputField>>& fields() { return fields_; }

    /// The frame's exchange. `highlight` says whether the console highlight runs this frame;
    /// `back` is the screen's back action.
    void Update(VirtualKeyboard* keyboard, bool& alreadyBack, bool highlight,
                const std::function<void()>& back);

    /// The keyboard is on.
    static bool Shown(const VirtualKeyboard* keyboard);
    /// The screens' own close: the focus back on `current`, made read-only, "layer2" hidden,
    /// "layer1" shown, the keyboard switched off.
    static void Close(VirtualKeyboard& keyboard);
    /// Opens the keyboard for the field: caret at the end, `current` and `currentWord` set, the
    /// focus on `q`, the keyboard switched on.
    static void Open(VirtualKeyboard& keyboard, platform::InputField& field);

private:
    Rules rules_;
    std::vector<platform::Ref<platform::InputField>> fields_;
    std::vector<platform::Ref<platform::GameObject>> highlights_;  ///< one per field; null: none
};

}  // namespace accounts
