#pragma once
// The account menu "Canvas"/"Login Menu", and its controller twin `LoginMenuManager`: one menu
// under two names; the twin also gives `XBOXLogin` the focus when it starts.
//
// - Every frame it shows the panels that fit the profile and the device: logged in, only
//   `welcome`; logged out on a console or desktop, `local` and `XBOXLiveSignUp`; logged out on
//   any other device (an unknown one too), `loggin`, `signup` and `local`. So a log-in or log-out
//   shows on the menu in the next frame.
// - It carries the keyboard exchange of its fields (KeyboardExchange): B closes the keyboard or
//   leaves, A opens the keyboard for the field being edited, and consoles get the field highlight,
//   found under "Login Menu"/"Login", then "Login Menu"/"SignUp". The fields are those active
//   when the menu starts, which is why the form panels stay on in the scene.
// - Back() returns to the main menu, and to the tutorial's page four when it was opened from
//   there. Local() leaves without an account: the name and the log-in flag are cleared and the
//   profile saved (nothing is written before the hub's start-up has completed), so a restart does
//   not bring the account back.
#include "accounts/Login/KeyboardExchange.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class SelectionMenuManager;
class VirtualKeyboard;

class AccountMenu : public MenuScreen {
public:
    platform::Ref<platform::GameObject> loggin;
    bool alreadyBack = false;
    platform::Ref<platform::GameObject> signup;
    platform::Ref<platform::GameObject> local;
    platform::Ref<platform::GameObject> welcome;
    platform::Ref<platform::GameObject> XBOXLiveSignUp;
    bool fromTutorial = false;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<VirtualKeyboard> vk;
    platform::Ref<platform::Button> login;

    static constexpr const char* kKeyboard = "VirtualKeyboard";
    static constexpr const char* kTutorial = "TutorialImage";
    static constexpr int kTutorialAccountPage = 4;

    /// Finds the hub and the keyboard, collects the fields and clears the latch.
    void Start() override;
    /// The panel table, then the keyboard exchange.
    void Update() override;

    /// Leaves the account menu.
    void Back();
    /// Plays without an account.
    void Local();
    void setFromTutorial(bool fT) { fromTutorial = fT; }

    /// The fields collected at the start.
    const std::vector<platform::Ref<platform::InputField>>& ifs() const { return exchange_.fields(); }

protected:
    template <class T>
    static void ReflectMenu(platform::Fields<T>& f) {
        f.field("loggin", &T::loggin)
            .field("alreadyBack", &T::alreadyBack)
            .field("signup", &T::signup)
            .field("local", &T::local)
            .field("welcome", &T::welcome)
            .field("XBOXLiveSignUp", &T::XBOXLiveSignUp)
            .field("fromTutorial", &T::fromTutorial)
            .field("SM", &T::SM)
            .field("vk", &T::vk)
            .property("ifs", [](const T& t) { return t.ifs(); })
            .field("login", &T::login)
            .method("Back", &T::Back)
            .method("Local", &T::Local)
            .method("setFromTutorial", &T::setFromTutorial);
    }

    /// The panels for the profile and the device.
    void ShowPanels();

private:
    accounts::KeyboardExchange exchange_;
};

class LoginMenu final : public AccountMenu {
public:
    static void Reflect(platform::Fields<LoginMenu>& f) { ReflectMenu(f); }
};

class LoginMenuManager final : public AccountMenu {
public:
    platform::Ref<platform::Button> XBOXLogin;

    void Start() override;

    static void Reflect(platform::Fields<LoginMenuManager>& f) {
        ReflectMenu(f);
        f.field("XBOXLogin", &LoginMenuManager::XBOXLogin);
    }
};
