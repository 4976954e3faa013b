#pragma once
// The password recovery "Canvas"/"ForgotPassword".
//
// - SendButton takes the address as typed. One that is not a single address of the e-mail
//   pattern, as a whole string (EmailAddress.h), shows "Email not valid" in red and sends
//   nothing; so no line break or "," can reach the mail's headers.
// - sendEmail makes a new recovery password (four letters a-z, a number 1000 to 9998, two letters
//   A-Z), drawn from the operating system's cryptographic source without bias: --seed does not
//   reach it. It sends "/PHP/Forgot.php". The empty reply shows "Email not found". Otherwise the
//   reply's entries (split at ";", empty ones dropped) name the account (entry 0) and its address
//   (entry 1): only when entry 1 is the typed address exactly does the label turn green and the
//   password go out by mail to that address; then "Email sent", or "Email not sent" in red when
//   the mail could not be sent (no STARTTLS, a certificate or log-in refused, the mail
//   time-out). Anything else shows "Something went wrong" in red; a call that failed shows
//   kServerNotReachable in red. The mail is sent by a blocking call, as the service expects.
// - One call in flight, from the press until the mail is done: presses meanwhile are ignored.
//   The routine stops with the screen.
// - The mail account comes from the settings "mail.*"; its password only from the environment
//   variable named by "mail.passwordEnv". Neither password is logged, shown or saved, and state
//   dumps mask `rndPw`.
// - The keyboard exchange is the account menu's (KeyboardExchange), with the highlight objects
//   under "ForgotPassword"/"Message", the closing steps run again while B stays held, and B
//   leaving through Back(), which returns to "Login Menu" with its back latch set.
#include <string>

#include "accounts/Login/AccountForms.h"
#include "accounts/Login/EmailAddress.h"
#include "accounts/Login/KeyboardExchange.h"
#include "accounts/Login/WebService.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/net/Mail.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class SelectionMenuManager;
class VirtualKeyboard;

class ForgotPassword final : public MenuScreen {
public:
    platform::Ref<platform::InputField> email;
    platform::Ref<platform::Text> error;
    std::string Email;
    std::string rndPw;
    static constexpr const char* MatchEmailPattern = accounts::kEmailPattern;
    std::string forgotURL = WebService::Address(WebService::Forgot);
    platform::Ref<VirtualKeyboard> vk;
    platform::Ref<SelectionMenuManager> SM;
    bool alreadyBack = false;

    static constexpr const char* kNotValid = "Email not valid";
    static constexpr const char* kNotFound = "Email not found";
    static constexpr const char* kSent = "Email sent";
    static constexpr const char* kNotSent = "Email not sent";
    static constexpr const char* kWrong = "Something went wrong";
    static constexpr const char* kSubject = "Password changed";
    static constexpr const char* kLogLine = "Fin qui tutto bene";
    static constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    /// Clears the label and turns it red, finds the keyboard, the fields and the hub, clears the
    /// latch.
    void Start() override;
    /// The keyboard exchange.
    void Update() override;

    /// The send button.
    void SendButton();
    /// The recovery routine: one call to "/PHP/Forgot.php", then the mail.
    platform::Routine sendEmail(std::string email);
    /// A new recovery password.
    std::string generateRandom() const;
    /// `size` letters A-Z, lower-cased when `lowerCase` is set.
    std::string RandomString(int size, bool lowerCase) const;
    /// An integer from min up to but not including max (min when max <= min).
    int RandomNumber(int min, int max) const;
    /// Back to "Login Menu".
    void Back();

    /// The mail body for the account's name and the new password.
    static std::string MailBody(const std::string& account, const std::string& password);
    /// The mail account from the settings "mail.*".
    static platform::MailSettings MailSettingsFromSettings();

    bool calling() const { return call_.Busy(); }
    const std::vector<platform::Ref<platform::InputField>>& ifs() const { return exchange_.fields(); }

    static void Reflect(platform::Fields<ForgotPassword>& f) {
        using C = ForgotPassword;
        f.field("email", &C::email)
            .field("error", &C::error)
            .field("Email", &C::Email)
            .field("rndPw", &C::rndPw)
            .secret()
            .property("MatchEmailPattern", [](const C&) { return std::string(MatchEmailPattern); })
            .field("forgotURL", &C::forgotURL)
            .field("vk", &C::vk)
            .property("ifs", [](const C& c) { return c.ifs(); })
            .field("SM", &C::SM)
            .field("alreadyBack", &C::alreadyBack)
            .property("calling", [](const C& c) { return c.calling(); })
            .method("SendButton", &C::SendButton)
            .method("Back", &C::Back);
    }

private:
    accounts::FormCall call_;
    accounts::KeyboardExchange exchange_;
};
