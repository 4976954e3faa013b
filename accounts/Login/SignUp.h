#pragma once
// The sign-up form "Login Menu"/"SignUp" (`SignUp`), and its controller twin `SignUpManager`:
// one form under two names.
//
// - RegisterButton takes the name in lower case (invariant culture) and the other three texts as
//   typed, and checks them in this order, the first failure winning and nothing being sent: a
//   text empty, a ";" or "|" in the name (the ranking list's separators), the confirmation
//   differing, an address outside the e-mail pattern (EmailAddress.h), a password of 8
//   characters or fewer. It tests no network reachability.
// - CreateUser sends "/PHP/InsertUser.php". The empty reply clears the label, logs the profile in
//   under the lower-cased name and saves it (nothing is written before the hub's start-up has
//   completed); the account menu then shows the welcome panel. Any other reply is shown and
//   changes nothing, and so does a call that failed (kServerNotReachable is shown).
// - One call in flight: presses while it runs are ignored. The routine stops with the panel.
// - Tab, in the frame it is pressed, moves name -> e-mail -> password -> confirmation.
// - No password is stored on the device: the copies live in memory and state dumps mask them.
#include <string>

#include "accounts/Login/AccountForms.h"
#include "accounts/Login/EmailAddress.h"
#include "accounts/Login/WebService.h"
#include "platform/core/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class SignUpForm : public platform::Component {
public:
    platform::Ref<platform::InputField> username;
    platform::Ref<platform::InputField> email;
    platform::Ref<platform::InputField> password;
    platform::Ref<platform::InputField> confPassword;
    platform::Ref<platform::Text> error;
    std::string Username;
    std::string Email;
    std::string Password;
    std::string ConfPassword;
    std::string form;
    static constexpr const char* MatchEmailPattern = accounts::kEmailPattern;
    std::string createUserURL = WebService::Address(WebService::InsertUser);

    static constexpr const char* kMissing = "Missing informations";
    static constexpr const char* kInvalidCharacters = "Invalid characters";
    static constexpr const char* kWrongConfirm = "Wrong Confirm Password";
    static constexpr const char* kEmailNotValid = "Email not valid";
    static constexpr const char* kTooShort = "Password too short. Minimum 9 characters";
    static constexpr std::size_t kMinimumPassword = 9;

    /// Clears the label at the form's first start.
    void Start() override;
    /// The Tab rule.
    void Update() override;
    /// The register button.
    void RegisterButton();
    /// The registration routine: one call to "/PHP/InsertUser.php" and its reply.
    platform::Routine CreateUser(std::string username, std::string email, std::string password);
    bool calling() const { return call_.Busy(); }

    /// The message of the first check that fails; empty when all pass.
    std::string Check() const;

protected:
    template <class T>
    static void ReflectSignUp(platform::Fields<T>& f) {
        f.field("username", &T::username)
            .field("email", &T::email)
            .field("password", &T::password)
            .field("confPassword", &T::confPassword)
            .field("error", &T::error)
            .field("Username", &T::Username)
            .field("Email", &T::Email)
            .field("Password", &T::Password)
            .secret()
            .field("ConfPassword", &T::ConfPassword)
            .secret()
            .field("form", &T::form)
            .property("MatchEmailPattern", [](const T&) { return std::string(MatchEmailPattern); })
            .field("createUserURL", &T::createUserURL)
            .property("calling", [](const T& t) { return t.calling(); })
            .method("RegisterButton", &T::RegisterButton);
    }

private:
    accounts::FormCall call_;
};

class SignUp final : public SignUpForm {
public:
    static void Reflect(platform::Fields<SignUp>& f) { ReflectSignUp(f); }
};

class SignUpManager final : public SignUpForm {
public:
    static void Reflect(platform::Fields<SignUpManager>& f) { ReflectSignUp(f); }
};
