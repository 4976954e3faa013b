#pragma once
// The welcome panel "Login Menu"/"Welcome" shown while logged in, and its controller twin
// `WelcomeBackManager`: one panel under two names, differing only in the greeting ("Welcome
// back,\n" + name against "Welcome back, " + name + "!") and in the twin giving
// `logOutButtonXBOXePC` the focus every frame.
//
// - At its start on a console or desktop it hides the handheld buttons (`changePasswordButton`,
//   `logOutButton`) and shows `logOutButtonXBOXePC`; on other devices the scene's buttons stay.
// - logOut() clears the profile's name and log-in flag and the gamertag sign-in's `autenticato`,
//   asks for a restart, and saves the profile (nothing is written before the hub's start-up has
//   completed), so the restart the message asks for does not bring the log-in back.
#include <string>

#include "frontend/Menu/MenuScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class SelectionMenuManager;

class WelcomePanel : public MenuScreen {
public:
    platform::Ref<platform::Text> welcome;
    platform::Ref<platform::GameObject> changePasswordButton;
    platform::Ref<platform::GameObject> logOutButton;
    platform::Ref<platform::GameObject> SignUpXBOXLive;
    platform::Ref<platform::Button> loginXBOXLive;
    platform::Ref<SelectionMenuManager> SM;
    bool XBOXLiveCheck = false;
    platform::Ref<platform::GameObject> logOutButtonXBOXePC;
    platform::Ref<platform::GameObject> xboxLiveService;
    platform::Ref<platform::GameObject> XBOXLiveAuth;
    platform::Ref<platform::Text> loginError;

    static constexpr const char* kLogOutMessage = "Logout requested. Please Restart the game!";

    void Start() override;
    /// The greeting (and, for the twin, the focus).
    void Update() override;
    void logOut();

protected:
    /// The greeting for the profile's name.
    virtual std::string Greeting(const std::string& name) const = 0;
    /// The twin keeps the focus on `logOutButtonXBOXePC`.
    virtual bool HoldsFocus() const = 0;

    template <class T>
    static void ReflectPanel(platform::Fields<T>& f) {
        f.field("welcome", &T::welcome)
            .field("changePasswordButton", &T::changePasswordButton)
            .field("logOutButton", &T::logOutButton)
            .field("SignUpXBOXLive", &T::SignUpXBOXLive)
            .field("loginXBOXLive", &T::loginXBOXLive)
            .field("SM", &T::SM)
            .field("XBOXLiveCheck", &T::XBOXLiveCheck)
            .field("logOutButtonXBOXePC", &T::logOutButtonXBOXePC)
            .field("xboxLiveService", &T::xboxLiveService)
            .field("XBOXLiveAuth", &T::XBOXLiveAuth)
            .field("loginError", &T::loginError)
            .method("logOut", &T::logOut);
    }
};

class WelcomeBack final : public WelcomePanel {
public:
    static void Reflect(platform::Fields<WelcomeBack>& f) { ReflectPanel(f); }

protected:
    std::string Greeting(const std::string& name) const override { return "Welcome back,\n" + name; }
    bool HoldsFocus() const override { return false; }
};

class WelcomeBackManager final : public WelcomePanel {
public:
    static void Reflect(platform::Fields<WelcomeBackManager>& f) { ReflectPanel(f); }

protected:
    std::string Greeting(const std::string& name) const override { return "Welcome back, " + name + "!"; }
    bool HoldsFocus() const override { return true; }
};
