#include "accounts/Login/SignUp.h"

#include "accounts/Login/Utf8.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

using namespace platform;

CARCOMBAT_COMPONENT(SignUp);
CARCOMBAT_COMPONENT(SignUpManager);

void SignUpForm::Start() {
    error->text.clear();
}

void SignUpForm::Update() {
    if (!Input::GetKeyDown(KeyCode::kTab)) return;
    if (username->isFocused()) {
        MenuScreen::Focus(&email->gameObject());
    } else if (email->isFocused()) {
        MenuScreen::Focus(&password->gameObject());
    } else if (password->isFocused()) {
        MenuScreen::Focus(&confPassword->gameObject());
    }
}

std::string SignUpForm::Check() const {
    if (Username.empty() || Email.empty() || Password.empty() || ConfPassword.empty()) return kMissing;
    if (Username.find_first_of(";|") != std::string::npos) return kInvalidCharacters;
    if (Password != ConfPassword) return kWrongConfirm;
    if (!accounts::MatchesEmailPattern(Email)) return kEmailNotValid;
    if (accounts::utf8::Length(Password) < kMinimumPassword) return kTooShort;
    return {};
}

void SignUpForm::RegisterButton() {
    if (calling()) return;
    Username = accounts::LowerInvariant(username->text());
    Email = email->text();
    Password = password->text();
    ConfPassword = confPassword->text();
    const std::string failed = Check();
    if (!failed.empty()) {
        error->text = failed;
        return;
    }
    call_.Start(*this, CreateUser(Username, Email, Password), "CreateUser");
}

Routine SignUpForm::CreateUser(std::string name, std::string address, std::string secret) {
    WebRequest www = SendWebFormCall(WebService::InsertUser, createUserURL, {name, address, secret});
    co_await www;
    const AccountReply reply = ReadAccountReply(www);
    switch (reply.kind) {
        case AccountReplyKind::Failed:
            error->text = accounts::kServerNotReachable;
            break;
        case AccountReplyKind::Empty:
            error->text.clear();
            accounts::ApplyLogIn(accounts::Hub(), name);
            break;
        case AccountReplyKind::Message:
            error->text = reply.text;
            break;
    }
}
