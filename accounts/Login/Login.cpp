#include "accounts/Login/Login.h"

#include "frontend/Menu/MenuScreen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

using namespace platform;

CARCOMBAT_COMPONENT(Login);
CARCOMBAT_COMPONENT(LoginManager);

void LoginForm::Start() {
    error->text.clear();
}

void LoginForm::Update() {
    if (!Input::GetKeyDown(KeyCode::kTab)) return;
    if (!accounts::Hub().tutorial || !username->isFocused()) return;
    MenuScreen::Focus(&password->gameObject());
}

void LoginForm::LogginButton() {
    if (calling()) return;
    Username = username->text();
    Password = password->text();
    if (Username.empty() || Password.empty()) {
        error->text = kEmptyFields;
        return;
    }
    if (!Application::internetReachable()) {
        error->text = kNoNetwork;
        return;
    }
    call_.Start(*this, LoadUser(Username, Password), "LoadUser");
}

Routine LoginForm::LoadUser(std::string name, std::string secret) {
    WebRequest www = SendWebFormCall(WebService::Loggin, loadUserURL, {name, secret});
    co_await www;
    const AccountReply reply = ReadAccountReply(www);
    switch (reply.kind) {
        case AccountReplyKind::Failed:
            error->text = accounts::kServerNotReachable;
            break;
        case AccountReplyKind::Empty:
            accounts::ApplyLogIn(accounts::Hub(), accounts::LowerInvariant(name));
            break;
        case AccountReplyKind::Message:
            if (reply.text.starts_with("ok")) {
                const std::optional<int> bonus = accounts::LoginBonus(reply.text);
                if (!bonus) break;  // no readable bonus: the call has no effect
                accounts::ApplyLogIn(accounts::Hub(), accounts::LowerInvariant(name), *bonus);
            }
            error->text = reply.text;
            break;
    }
}
