#pragma once
// The log-in form: `Login` on "Login Menu"/"Login", and its controller twin `LoginManager`, one
// form under two names.
//
// - LogginButton takes the two fields as typed (no trimming: a password of blanks is sent),
//   refuses an empty one or a device without network with a message, and otherwise starts the
//   routine LoadUser. While that call is under way further presses are ignored.
// - LoadUser sends "/PHP/Loggin.php". The empty reply logs the profile in under the typed name in
//   lower case and saves it. A reply starting with "ok" does the same and adds its log-in bonus,
//   then shows the reply; without a readable bonus it changes nothing. Any other reply is shown
//   and changes nothing, and so does a call that failed (kServerNotReachable is shown).
// - The routine runs on the form's object, so closing the account menu drops the reply.
// - Tab moves from the name field to the password field, only while the hub's `tutorial` is set.
// - No password is stored on the device: `Password` lives in memory and state dumps mask it.
#include <string>

#include "accounts/Login/AccountForms.h"
#include "accounts/Login/WebService.h"
#include "platform/core/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class LoginForm : public platform::Component {
public:
    platform::Ref<platform::InputField> username;
    platform::Ref<platform::InputField> password;
    platform::Ref<platform::Text> error;
    std::string Username;
    std::string Password;
    std::string loadUserURL = WebService::Address(WebService::Loggin);

    static constexpr const char* kEmptyFields = "Empty Username or Passwords";
    static constexpr const char* kNoNetwork = "No network available";

    /// Clears the label at the form's first start.
    void Start() override;
    /// The Tab rule.
    void Update() override;
    /// The log-in button.
    void LogginButton();
    /// The log-in routine: one call to "/PHP/Loggin.php" and its reply.
    platform::Routine LoadUser(std::string username, std::string password);
    /// The form's call is under way.
    bool calling() const { return call_.Busy(); }

protected:
    template <class T>
    static void ReflectLogin(platform::Fields<T>& f) {
        f.field("username", &T::username)
            .field("password", &T::password)
            .field("error", &T::error)
            .field("Username", &T::Username)
            .field("Password", &T::Password)
            .secret()
            .field("loadUserURL", &T::loadUserURL)
            .property("calling", [](const T& t) { return t.calling(); })
            .method("LogginButton", &T::LogginButton);
    }

private:
    accounts::FormCall call_;
};

class Login final : public LoginForm {
public:
    static void Reflect(platform::Fields<Login>& f) { ReflectLogin(f); }
};

class LoginManager final : public LoginForm {
public:
    static void Reflect(platform::Fields<LoginManager>& f) { ReflectLogin(f); }
};
