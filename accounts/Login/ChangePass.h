#pragma once
// The password change "Login Menu"/"Welcome"/"ChangePassword", for the logged-in account.
//
// - ChangeButton takes the three texts as typed and refuses an empty one ("Missing
//   informations") or a confirmation that differs ("Wrong Confirm Password"), leaving the label's
//   colour as it is; otherwise it starts UpdatePass.
// - UpdatePass sends "/PHP/Change.php" with the hub's `username` as it is when the call goes
//   out. The empty reply shows "Succesful change" in green, any other reply shows in red, and a
//   call that failed shows kServerNotReachable in red. Nothing on the device changes.
// - One call in flight: presses while it runs are ignored. The routine stops with the panel.
// - Tab, in the frame it is pressed, moves current -> new -> confirmation.
// - No password is stored on the device: the copies live in memory and state dumps mask them.
#include <string>

#include "accounts/Login/AccountForms.h"
#include "accounts/Login/WebService.h"
#include "platform/core/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class ChangePass final : public platform::Component {
public:
    platform::Ref<platform::InputField> oldpass;
    platform::Ref<platform::InputField> password;
    platform::Ref<platform::InputField> confPassword;
    platform::Ref<platform::Text> error;
    std::string OldPass;
    std::string Password;
    std::string ConfPassword;
    std::string ChangepwURL = WebService::Address(WebService::Change);

    static constexpr const char* kMissing = "Missing informations";
    static constexpr const char* kWrongConfirm = "Wrong Confirm Password";
    static constexpr const char* kChanged = "Succesful change";
    static constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    /// Clears the label and turns it red at the form's first start.
    void Start() override;
    /// The Tab rule.
    void Update() override;
    /// The change button.
    void ChangeButton();
    /// The change routine: one call to "/PHP/Change.php" and its reply.
    platform::Routine UpdatePass(std::string oldPass, std::string password);
    bool calling() const { return call_.Busy(); }

    static void Reflect(platform::Fields<ChangePass>& f) {
        using C = ChangePass;
        f.field("oldpass", &C::oldpass)
            .field("password", &C::password)
            .field("confPassword", &C::confPassword)
            .field("error", &C::error)
            .field("OldPass", &C::OldPass)
            .secret()
            .field("Password", &C::Password)
            .secret()
            .field("ConfPassword", &C::ConfPassword)
            .secret()
            .field("ChangepwURL", &C::ChangepwURL)
            .property("calling", [](const C& c) { return c.calling(); })
            .method("ChangeButton", &C::ChangeButton);
    }

private:
    accounts::FormCall call_;
};
