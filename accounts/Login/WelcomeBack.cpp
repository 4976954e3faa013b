/*
 * Keeps the welcome panel in step with the hub's profile: the greeting is rebuilt from the hub's
 * name each frame, and logging out wipes that name and saves. Update() and logOut() both use the
 * hub that Start() finds, so Start() has to run first.
 */
#include "accounts/Login/WelcomeBack.h"

#include "accounts/Login/SignUpXbox.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Application.h"

using namespace platform;

CARCOMBAT_COMPONENT(WelcomeBack);
CARCOMBAT_COMPONENT(WelcomeBackManager);

void WelcomePanel::Start() {
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    const DeviceType device = Application::deviceType();
    if (device != DeviceType::Console && device != DeviceType::Desktop) return;
    XBOXLiveCheck = true;
    Show(changePasswordButton, false);
    Show(logOutButton, false);
    Show(logOutButtonXBOXePC, true);
}

void WelcomePanel::Update() {
    welcome->text = Greeting(SM->username);
    if (HoldsFocus()) FocusQuietly(logOutButtonXBOXePC.Get());
}

void WelcomePanel::logOut() {
    SM->logged = false;
    SM->username.clear();
    // The sign-in component is optional here, so the log-out goes on without it.
    if (SignUpXbox* signIn = SignUpXBOXLive->GetComponent<SignUpXbox>()) signIn->autenticato = false;
    loginError->text = kLogOutMessage;
    // Saving comes after the name and flag are cleared, since the save reads them from the hub.
    SaveSystem::SavePlayer(*SM);
}
