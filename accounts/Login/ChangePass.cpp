#include "accounts/Login/ChangePass.h"

#include "frontend/Menu/MenuScreen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

using namespace platform;

CARCOMBAT_COMPONENT(ChangePass);

void ChangePass::Start() {
    error->text.clear();
    error->color = kRed;
}

void ChangePass::Update() {
    if (!Input::GetKeyDown(KeyCode::kTab)) return;
    if (oldpass->isFocused()) {
        MenuScreen::Focus(&password->gameObject());
    } else if (password->isFocused()) {
        MenuScreen::Focus(&confPassword->gameObject());
    }
}

void ChangePass::ChangeButton() {
    if (calling()) return;
    OldPass = oldpass->text();
    Password = password->text();
    ConfPassword = confPassword->text();
    if (OldPass.empty() || Password.empty() || ConfPassword.empty()) {
        error->text = kMissing;
        return;
    }
    if (Password != ConfPassword) {
        error->text = kWrongConfirm;
        return;
    }
    call_.Start(*this, UpdatePass(OldPass, Password), "UpdatePass");
}

Routine ChangePass::UpdatePass(std::string oldPass, std::string newPass) {
    WebRequest www =
        SendWebFormCall(WebService::Change, ChangepwURL, {accounts::Hub().username, oldPass, newPass});
    co_await www;
    const AccountReply reply = ReadAccountReply(www);
    switch (reply.kind) {
        case AccountReplyKind::Failed:
            error->text = accounts::kServerNotReachable;
            error->color = kRed;
            break;
        case AccountReplyKind::Empty:
            error->text = kChanged;
            error->color = kGreen;
            break;
        case AccountReplyKind::Message:
            error->text = reply.text;
            error->color = kRed;
            break;
    }
}
