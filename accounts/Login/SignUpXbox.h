#pragma once
// The gamertag sign-in on "Login Menu"/"ConsoleSignIn".
//
// - The gamertag is the text of the label tagged "XBOXLiveGametarg", read by tag, so only while
//   the panel is shown. Where no console service fills it, the setting "dev.gamertag" does when
//   the form starts.
// - LogginButton sends "/PHP/LogginXbox.php" with the gamertag as read and the derived mail tag:
//   the gamertag without blanks followed by the setting "gamertag.mailSuffix". The sign-in proves
//   nothing beyond the name it sends; the service's protocol asks for no more.
// - The replies are read as the log-in form reads them, but the name is stored exactly as read
//   (no lower-casing), and the empty reply also sets `autenticato`, which nothing reads.
// - One call in flight; the routine stops with the panel.
#include <string>

#include "accounts/Login/AccountForms.h"
#include "accounts/Login/EmailAddress.h"
#include "accounts/Login/WebService.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class SignUpXbox final : public platform::Component {
public:
    platform::Ref<platform::Text> error;
    std::string Username;
    std::string Email;
    std::string Password;
    std::string ConfPassword;
    std::string form;
    int randomNumber = 0;
    bool autenticato = false;
    bool registrato = false;
    static constexpr const char* MatchEmailPattern = accounts::kEmailPattern;
    std::string createUserURL = WebService::Address(WebService::InsertUser);
    std::string loadUserURL = WebService::Address(WebService::LogginXbox);

    static constexpr const char* kGamertagTag = "XBOXLiveGametarg";

    /// The derived mail tag: the gamertag without blanks, then the mail suffix.
    static std::string MailTag(const std::string& gamertag, const std::string& suffix);

    /// Clears the label at the first start; fills an empty gamertag label from "dev.gamertag".
    void Start() override;
    /// The sign-in button.
    void LogginButton();
    /// The sign-in routine: one call to "/PHP/LogginXbox.php" and its reply.
    platform::Routine LoadUser(std::string username, std::string email);
    bool calling() const { return call_.Busy(); }

    static void Reflect(platform::Fields<SignUpXbox>& f) {
        using C = SignUpXbox;
        f.field("error", &C::error)
            .field("Username", &C::Username)
            .field("Email", &C::Email)
            .field("Password", &C::Password)
            .secret()
            .field("ConfPassword", &C::ConfPassword)
            .secret()
            .field("form", &C::form)
            .field("randomNumber", &C::randomNumber)
            .field("autenticato", &C::autenticato)
            .field("registrato", &C::registrato)
            .property("MatchEmailPattern", [](const C&) { return std::string(MatchEmailPattern); })
            .field("createUserURL", &C::createUserURL)
            .field("loadUserURL", &C::loadUserURL)
            .property("calling", [](const C& c) { return c.calling(); })
            .method("LogginButton", &C::LogginButton);
    }

private:
    accounts::FormCall call_;
};
