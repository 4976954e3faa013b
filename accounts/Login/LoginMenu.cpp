#include "accounts/Login/LoginMenu.h"

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/TutMen.h"
#include "frontend/Menu/VirtualKeyboard.h"
#include "platform/core/Application.h"

using namespace platform;

CARCOMBAT_COMPONENT(LoginMenu);
CARCOMBAT_COMPONENT(LoginMenuManager);

namespace {

bool ConsoleOrDesktop() {
    const DeviceType device = Application::deviceType();
    return device == DeviceType::Console || device == DeviceType::Desktop;
}

}  // namespace

void AccountMenu::Start() {
    alreadyBack = false;
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    vk = FindScreenComponent<VirtualKeyboard>(kKeyboard);
    exchange_.Collect(gameObject(), {{"Login Menu/Login", "Login Menu/SignUp"}, false});
}

void LoginMenuManager::Start() {
    AccountMenu::Start();
    Button* button = XBOXLogin.Get();
    Focus(button != nullptr ? &button->gameObject() : nullptr);
}

void AccountMenu::ShowPanels() {
    const bool logged = SM->logged;
    const bool consoleOrDesktop = ConsoleOrDesktop();
    Show(welcome, logged);
    Show(loggin, !logged && !consoleOrDesktop);
    Show(signup, !logged && !consoleOrDesktop);
    Show(local, !logged);
    Show(XBOXLiveSignUp, !logged && consoleOrDesktop);
}

void AccountMenu::Update() {
    ShowPanels();
    const bool highlight = Application::deviceType() == DeviceType::Console && !SM->logged;
    exchange_.Update(vk.Get(), alreadyBack, highlight, [this] { Back(); });
}

void AccountMenu::Back() {
    Switch(FindScreen("MainMenu"), &gameObject());
    if (fromTutorial) {
        GameObject* tutorial = FindScreen(kTutorial);
        Show(tutorial, true);
        if (TutMen* pages = tutorial != nullptr ? tutorial->GetComponent<TutMen>() : nullptr)
            pages->FocusPage(kTutorialAccountPage);
    }
    if (VirtualKeyboard* keyboard = vk.Get()) Show(&keyboard->gameObject(), false);
}

void AccountMenu::Local() {
    SM->username.clear();
    SM->logged = false;
    SaveSystem::SavePlayer(*SM);
    Back();
}
