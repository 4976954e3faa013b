#include "accounts/Login/SignUpXbox.h"

#include "accounts/Login/Login.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/data/Content.h"

using namespace platform;

CARCOMBAT_COMPONENT(SignUpXbox);

namespace {

Text* GamertagLabel() {
    GameObject* tagged = GameObject::FindWithTag(SignUpXbox::kGamertagTag);
    return tagged != nullptr ? tagged->GetComponent<Text>() : nullptr;
}

}  // namespace

std::string SignUpXbox::MailTag(const std::string& gamertag, const std::string& suffix) {
    std::string tag;
    for (const char c : gamertag) {
        if (c != ' ') tag.push_back(c);
    }
    return tag + suffix;
}

void SignUpXbox::Start() {
    error->text.clear();
    Text* label = GamertagLabel();
    if (label != nullptr && label->text.empty()) label->text = Settings::GetString("dev.gamertag");
}

void SignUpXbox::LogginButton() {
    if (calling()) return;
    const Text* label = GamertagLabel();
    Username = label != nullptr ? label->text : std::string();
    Email = Username.empty() ? std::string() : MailTag(Username, Settings::GetString("gamertag.mailSuffix"));
    if (Username.empty() || Email.empty()) {
        error->text = LoginForm::kEmptyFields;
        autenticato = false;
        return;
    }
    if (!Application::internetReachable()) {
        error->text = LoginForm::kNoNetwork;
        autenticato = false;
        return;
    }
    call_.Start(*this, LoadUser(Username, Email), "LoadUser");
}

Routine SignUpXbox::LoadUser(std::string username, std::string email) {
    WebRequest www = SendWebFormCall(WebService::LogginXbox, loadUserURL, {username, email});
    co_await www;
    const AccountReply reply = ReadAccountReply(www);
    switch (reply.kind) {
        case AccountReplyKind::Failed:
            error->text = accounts::kServerNotReachable;
            break;
        case AccountReplyKind::Empty:
            accounts::ApplyLogIn(accounts::Hub(), username);
            autenticato = true;
            break;
        case AccountReplyKind::Message:
            if (reply.text.starts_with("ok")) {
                const std::optional<int> bonus = accounts::LoginBonus(reply.text);
                if (!bonus) break;
                accounts::ApplyLogIn(accounts::Hub(), username, *bonus);
            }
            error->text = reply.text;
            break;
    }
}
