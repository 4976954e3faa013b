#include "accounts/Login/ForgotPassword.h"

#include <vector>

#include "accounts/Login/LoginMenu.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/VirtualKeyboard.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SecureRandom.h"
#include "platform/data/Content.h"

using namespace platform;

CARCOMBAT_COMPONENT(ForgotPassword);

namespace {

constexpr int kAlphabet = 26;

/// The reply's entries: split at ";", empty entries dropped.
std::vector<std::string> Entries(const std::string& reply) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = reply.find(';', start);
        std::string entry = reply.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!entry.empty()) entries.push_back(std::move(entry));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return entries;
}

}  // namespace

void ForgotPassword::Start() {
    error->text.clear();
    error->color = kRed;
    vk = FindScreenComponent<VirtualKeyboard>(AccountMenu::kKeyboard);
    exchange_.Collect(gameObject(), {{"ForgotPassword/Message"}, true});
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    alreadyBack = false;
}

void ForgotPassword::Update() {
    const bool highlight = Application::deviceType() == DeviceType::Console && !SM->logged;
    exchange_.Update(vk.Get(), alreadyBack, highlight, [this] { Back(); });
}

void ForgotPassword::SendButton() {
    if (calling()) return;
    Email = email->text();
    if (!accounts::MatchesEmailPattern(Email) || !IsSingleMailAddress(Email)) {
        error->text = kNotValid;
        error->color = kRed;
        return;
    }
    LogInfo(kLogLine);
    call_.Start(*this, sendEmail(Email), "sendEmail");
}

Routine ForgotPassword::sendEmail(std::string address) {
    rndPw = generateRandom();
    WebRequest www = SendWebFormCall(WebService::Forgot, forgotURL, {address, rndPw});
    co_await www;
    const AccountReply reply = ReadAccountReply(www);
    if (reply.kind == AccountReplyKind::Failed) {
        error->text = accounts::kServerNotReachable;
        error->color = kRed;
        co_return;
    }
    if (reply.kind == AccountReplyKind::Empty) {
        error->text = kNotFound;
        error->color = kRed;
        co_return;
    }
    const std::vector<std::string> entries = Entries(reply.text);
    if (entries.size() < 2 || entries[1] != address) {
        error->text = kWrong;
        error->color = kRed;
        co_return;
    }
    error->color = kGreen;
    const MailResult mail =
        SendMail(MailSettingsFromSettings(), {address, kSubject, MailBody(entries[0], rndPw)});
    if (!mail.sent) {
        LogWarning("password recovery: " + mail.error);
        error->text = kNotSent;
        error->color = kRed;
        co_return;
    }
    error->text = kSent;
}

std::string ForgotPassword::generateRandom() const {
    return RandomString(4, true) + std::to_string(RandomNumber(1000, 9999)) + RandomString(2, false);
}

std::string ForgotPassword::RandomString(int size, bool lowerCase) const {
    std::string letters;
    for (int i = 0; i < size; ++i) {
        const char letter = static_cast<char>('A' + UniformBelow(kAlphabet));
        letters.push_back(lowerCase ? static_cast<char>(letter - 'A' + 'a') : letter);
    }
    return letters;
}

int ForgotPassword::RandomNumber(int min, int max) const {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + UniformBelow(span));
}

void ForgotPassword::Back() {
    GameObject* menu = FindScreen("Login Menu");
    Show(menu, true);
    if (AccountMenu* account = menu != nullptr ? menu->GetComponent<AccountMenu>() : nullptr)
        account->alreadyBack = true;
    gameObject().SetActive(false);
    if (VirtualKeyboard* keyboard = vk.Get()) Show(&keyboard->gameObject(), false);
}

std::string ForgotPassword::MailBody(const std::string& account, const std::string& password) {
    return "Dear " + account + " your password has been setted to " + password +
           ". Please change it as soon as possible";
}

MailSettings ForgotPassword::MailSettingsFromSettings() {
    MailSettings mail;
    mail.host = Settings::GetString("mail.host");
    mail.port = static_cast<int>(Settings::GetNumber("mail.port", mail.port));
    mail.sender = Settings::GetString("mail.sender");
    mail.user = Settings::GetString("mail.user");
    mail.passwordEnv = Settings::GetString("mail.passwordEnv");
    mail.caFile = Settings::GetString("mail.caFile");
    mail.timeoutSeconds = static_cast<float>(Settings::GetNumber("mail.timeoutSeconds", mail.timeoutSeconds));
    return mail;
}
