#pragma once
// The on-screen keyboard "Canvas"/"VirtualKeyboard", through which a game-pad player types into
// the text fields of the account forms.
//
// - A form opens it for one field: `current` = the field, `currentWord` = its text, the focus on
//   `q`, then the object switched on. Every key button calls pressKey with its own string.
// - Exactly one of the three layers below it is shown: "layer1" (lower case), "layer1 MAIUSC"
//   (upper case) and "layer2" (digits and symbols).
// - A key press first makes `current` read-only, so that only the keyboard changes its text, and
//   the field stays so after the keyboard closes. Text keys append to `currentWord` wherever the
//   caret stands; "left" and "right" move only the field's caret. After every key the whole text
//   of `current` is set to `currentWord`, and the field's own limit and character rule decide what
//   it keeps. Without a `current` the keys still change `currentWord` and the layers.
// - "exit" only sets `alreadyA`. The keyboard closes in the first frame in which pad A is not
//   held, so the press that hit "exit" does not also press the field that takes the focus back:
//   the focus goes to `current`, the letter layer is shown and the object switched off.
// - While its `current` is masked, `currentWord` is a secret: state dumps write it masked.
#include <string>

#include "frontend/Menu/MenuScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class VirtualKeyboard final : public MenuScreen {
public:
    std::string currentWord;
    platform::Ref<platform::InputField> current;
    platform::Ref<platform::Button> q;
    platform::Ref<platform::Button> Q;
    platform::Ref<platform::Button> circumflex;
    bool alreadyA = false;

    static constexpr const char* kLetters = "layer1";
    static constexpr const char* kCapitals = "layer1 MAIUSC";
    static constexpr const char* kSymbols = "layer2";

    /// The key handler every key button calls with its string.
    void pressKey(std::string k);
    /// The close check.
    void Update() override;

    /// The layer below the keyboard with this name, shown or not; null when it has none.
    platform::GameObject* Layer(const char* name) const;
    /// Shows exactly one layer.
    void ShowLayer(const char* name) const;

    static void Reflect(platform::Fields<VirtualKeyboard>& f) {
        using C = VirtualKeyboard;
        f.field("currentWord", &C::currentWord)
            .secretWhile([](const C& k) {
                const platform::InputField* field = k.current.Get();
                return field != nullptr && field->masked();
            })
            .field("current", &C::current)
            .field("q", &C::q)
            .field("Q", &C::Q)
            .field("circumflex", &C::circumflex)
            .field("alreadyA", &C::alreadyA)
            .method("pressKey", &C::pressKey);
    }
};
