#pragma once
// The name panel "Canvas"/"NameSelection", on which a player without an account types a name
// for the profile.
//
// - `Username` follows the field's text every frame.
// - Button() starts the routine Confirm: an empty name does nothing. Otherwise the hub is shown
//   (its enable, not a new start-up), takes the name and saves the profile (nothing is written
//   before the hub's start-up has completed), so a Play that rebuilds the hub from the file keeps
//   it. One second later (scaled) the hub makes way for the main menu and the credits label, and
//   the loading image and this panel are hidden. The log-in flag is not touched.
#include <string>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/Routine.h"
#include "platform/ui/InputField.h"

class NameSelection final : public MenuScreen {
public:
    platform::Ref<platform::InputField> username;
    std::string Username;

    static constexpr float kConfirmSeconds = 1.0f;

    void Update() override;
    /// The confirm button.
    void Button();
    platform::Routine Confirm();

    static void Reflect(platform::Fields<NameSelection>& f) {
        f.field("username", &NameSelection::username)
            .field("Username", &NameSelection::Username)
            .method("Button", &NameSelection::Button)
            .method("Confirm", &NameSelection::Confirm);
    }
};
