#include "accounts/Login/NameSelection.h"

#include "accounts/Login/AccountForms.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/SelectionMenuManager.h"

using namespace platform;

CARCOMBAT_COMPONENT(NameSelection);

void NameSelection::Update() {
    Username = username->text();
}

void NameSelection::Button() {
    StartCoroutine("Confirm");
}

Routine NameSelection::Confirm() {
    if (Username.empty()) co_return;
    Show(FindScreen("Selection Menu"), true);
    SelectionMenuManager& hub = accounts::Hub();
    hub.username = Username;
    SaveSystem::SavePlayer(hub);
    co_await Seconds(kConfirmSeconds);
    Show(FindScreen("Selection Menu"), false);
    Show(FindScreen("MainMenu"), true);
    Show(FindScreen("Money"), true);
    Show(FindScreen("LoadingImage"), false);
    gameObject().SetActive(false);
}
