// The password recovery against the loopback account service and the SMTP stand-in: the recovery
// passwords, the send table of typed addresses and replies, the mail failures, address safety, one
// call in flight, the keyboard's differences from the account menu, and no secret in a dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "accounts/Login/ForgotPassword.h"
#include "accounts/Login/LoginMenu.h"
#include "frontend/Menu/VirtualKeyboard.h"
#include "platform/data/Json.h"
#include "tests/game/accounts/Login/AccountFormFixture.h"
#include "tests/support/webservice/LoopbackSockets.h"
#include "tests/support/webservice/TestSmtpServer.h"

namespace accounttest {
namespace {

constexpr const char* kForgot = "/PHP/Forgot.php";
constexpr const char* kPasswordVariable = "CARCOMBAT_TEST_RECOVERY_MAIL_PASSWORD";
constexpr const char* kMailPassword = "mail-s3cret-for-tests";
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

/// Four letters a-z, a number 1000 to 9998, two letters A-Z.
bool HasTheFormat(const std::string& password) {
    static const std::regex format("[a-z]{4}[0-9]{4}[A-Z]{2}");
    if (!std::regex_match(password, format)) return false;
    const int number = std::stoi(password.substr(4, 4));
    return number >= 1000 && number <= 9998;
}

class ForgotPasswordTest : public AccountFormFixture {
protected:
    void SetUp() override {
        AccountFormFixture::SetUp();
        ASSERT_EQ(setenv(kPasswordVariable, kMailPassword, 1), 0);
        service->AddAccount({"racerone", "Racer.One@example.com", "password1", 0});
    }
    void TearDown() override {
        unsetenv(kPasswordVariable);
        AccountFormFixture::TearDown();
    }

    /// The SMTP stand-in (STARTTLS with a certificate of the suite's authority, unless `plain`)
    /// and the mail settings that point at it.
    testsupport::TestSmtpServer& StartMail(bool plain = false) {
        testsupport::TestSmtpServer::Options options;
        if (!plain) options.certificate = authority_->IssueServer();
        options.user = "mailer";
        options.password = kMailPassword;
        smtp = std::make_unique<testsupport::TestSmtpServer>(options);
        MailAt(smtp->Port());
        return *smtp;
    }
    static void MailAt(int port, float timeout = 20.0f) {
        Settings::Put("mail.host", Value("127.0.0.1"));
        Settings::Put("mail.port", Value(static_cast<double>(port)));
        Settings::Put("mail.sender", Value("noreply@carcombat.test"));
        Settings::Put("mail.user", Value("mailer"));
        Settings::Put("mail.passwordEnv", Value(kPasswordVariable));
        Settings::Put("mail.caFile", Value(authority_->CaFile()));
        Settings::Put("mail.timeoutSeconds", Value(static_cast<double>(timeout)));
    }

    ForgotPassword& BuildScreen() {
        GameObject& screen = Screen("ForgotPassword");
        GameObject& message = Panel(screen, "Message");
        Panel(message, "ForgotEmailBg").SetActive(false);
        ForgotPassword& form = screen.AddComponent<ForgotPassword>();
        form.email = &Field(message, "ForgotEmail");
        form.error = &FormLabel(screen, "Error");
        screen.SetActive(true);
        Frames(1);
        return form;
    }
    void Send(ForgotPassword& form, const std::string& typed) {
        form.email->SetText(typed);
        form.SendButton();
        ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    }

    std::unique_ptr<testsupport::TestSmtpServer> smtp;
};

// ---- recovery passwords -------------------------------------------------------------------------

TEST_F(ForgotPasswordTest, EveryRecoveryPasswordHasTheFormat) {
    ForgotPassword& form = BuildScreen();
    std::set<std::string> drawn;
    std::set<int> numbers;
    for (int i = 0; i < 10000; ++i) {
        const std::string password = form.generateRandom();
        ASSERT_EQ(password.size(), 10u);
        ASSERT_TRUE(HasTheFormat(password)) << password;
        drawn.insert(password);
        numbers.insert(std::stoi(password.substr(4, 4)));
    }
    EXPECT_GT(drawn.size(), 9990u);
    EXPECT_GT(numbers.size(), 5000u) << "the numbers spread over the range";
    EXPECT_EQ(form.RandomNumber(5, 5), 5);
    EXPECT_EQ(form.RandomNumber(7, 8), 7);
    EXPECT_EQ(form.RandomString(0, true), "");
}

TEST_F(ForgotPasswordTest, TheSameSeedDrawsDifferentPasswords) {
    ForgotPassword& form = BuildScreen();
    world.random().Seed(5);
    Random::InitState(5);
    const std::string first = form.generateRandom();
    world.random().Seed(5);
    Random::InitState(5);
    EXPECT_NE(form.generateRandom(), first);
}

// ---- the send table -----------------------------------------------------------------------------

struct SendRow {
    const char* name;
    std::string typed;
    std::optional<std::string> reply;  // none: the store answers
    std::string label;
    Color colour;
    int posts;
    bool mailed;
};

class SendTable : public ForgotPasswordTest, public ::testing::WithParamInterface<SendRow> {};

TEST_P(SendTable, LabelColourAndMailFollowTheReply) {
    const SendRow& row = GetParam();
    testsupport::TestSmtpServer& mail = StartMail();
    ForgotPassword& form = BuildScreen();
    if (row.reply) service->SetReply(kForgot, 200, *row.reply);
    Send(form, row.typed);

    EXPECT_EQ(form.error->text, row.label);
    EXPECT_EQ(form.error->color, row.colour);
    const auto posts = RequestsTo(kForgot);
    ASSERT_EQ(static_cast<int>(posts.size()), row.posts);
    const auto messages = mail.Events("message");
    ASSERT_EQ(messages.size(), row.mailed ? 1u : 0u);
    if (row.posts == 1) {
        EXPECT_EQ(posts[0].FieldNames(), (std::vector<std::string>{"emailPost", "passwordPost"}));
        EXPECT_EQ(posts[0].Field("emailPost"), form.email->text()) << "the address goes as typed";
        EXPECT_EQ(posts[0].Field("emailPost")->find_first_of("\r\n,"), std::string::npos);
        EXPECT_TRUE(HasTheFormat(posts[0].Field("passwordPost").value_or("")));
        EXPECT_EQ(posts[0].Field("passwordPost"), form.rndPw);
    }
    if (row.mailed) {
        EXPECT_EQ(messages[0]["from"], "noreply@carcombat.test");
        EXPECT_EQ(messages[0]["to"], nlohmann::json::array({row.typed}));
        const std::string data = messages[0]["data"];
        EXPECT_NE(data.find("Subject: Password changed\r\n"), std::string::npos) << data;
        EXPECT_NE(data.find("Dear racerone your password has been setted to " + form.rndPw +
                            ". Please change it as soon as possible"),
                  std::string::npos)
            << data;
        EXPECT_EQ(data.find(kMailPassword), std::string::npos);
    }
}

const SendRow kSendRows[] = {
    {"NotAnAddress", "nobody", std::nullopt, "Email not valid", kRed, 0, false},
    {"NotFound", "someone@example.com", std::nullopt, "Email not found", kRed, 1, false},
    {"EmptyReply", "Racer.One@example.com", std::string(), "Email not found", kRed, 1, false},
    {"Sent", "Racer.One@example.com", std::nullopt, "Email sent", kGreen, 1, true},
    {"SentWithAnEmptyEntry", "Racer.One@example.com", std::string("racerone;;Racer.One@example.com"),
     "Email sent", kGreen, 1, true},
    {"LetterCaseDiffers", "Racer.One@example.com", std::string("racerone;racer.one@example.com"),
     "Something went wrong", kRed, 1, false},
    {"NameAlone", "Racer.One@example.com", std::string("racerone"), "Something went wrong", kRed, 1, false},
    // The field drops control characters, so no line break reaches the check or the service (the
    // check refuses one on its own: EmailAddressTest).
    {"TrailingLineBreak", "racer@example.com\n", std::nullopt, "Email not found", kRed, 1, false},
    {"AddedHeader", "racer@example.com\r\nBcc: x@example.com", std::nullopt, "Email not valid", kRed, 0,
     false},
    {"TwoAddresses", "racer@example.com,x@example.com", std::nullopt, "Email not valid", kRed, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, SendTable, ::testing::ValuesIn(kSendRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForgotPasswordTest, TheMailGreetsTheNameTheServiceReturned) {
    testsupport::TestSmtpServer& mail = StartMail();
    ForgotPassword& form = BuildScreen();
    service->SetReply(kForgot, 200, "Racer One;Racer.One@example.com;extra");
    Send(form, "Racer.One@example.com");
    ASSERT_EQ(mail.Events("message").size(), 1u);
    const std::string data = mail.Events("message")[0]["data"];
    EXPECT_NE(data.find("Dear Racer One your password"), std::string::npos) << data;
}

TEST_F(ForgotPasswordTest, AFailedCallChangesNothing) {
    testsupport::TestSmtpServer& mail = StartMail();
    ForgotPassword& form = BuildScreen();
    testsupport::LoopbackSocket refusing(testsupport::LoopbackSocket::Mode::Refusing);
    form.forgotURL = "https://127.0.0.1:" + std::to_string(refusing.Port()) + kForgot;
    Send(form, "Racer.One@example.com");
    EXPECT_EQ(form.error->text, accounts::kServerNotReachable);
    EXPECT_EQ(form.error->color, kRed);
    EXPECT_TRUE(mail.Events().empty());
    EXPECT_EQ(service->FindAccount("racerone")->password, "password1");
}

// ---- mail failures ------------------------------------------------------------------------------

TEST_F(ForgotPasswordTest, AMailThatCannotBeSentSaysSo) {
    struct Case {
        const char* name;
        bool plain;
        const char* mailPassword;
    };
    for (const Case c : {Case{"NoStartTls", true, kMailPassword}, Case{"WrongPassword", false, "wrong"}}) {
        world.Clear();
        service->ClearRequests();
        Build(hubtest::SmallCatalogue());
        testsupport::TestSmtpServer& mail = StartMail(c.plain);
        ASSERT_EQ(setenv(kPasswordVariable, c.mailPassword, 1), 0);
        ForgotPassword& form = BuildScreen();
        Send(form, "Racer.One@example.com");
        EXPECT_EQ(form.error->text, "Email not sent") << c.name;
        EXPECT_EQ(form.error->color, kRed) << c.name;
        EXPECT_TRUE(mail.Events("message").empty()) << c.name;
        if (c.plain) {
            EXPECT_TRUE(mail.Events("auth").empty()) << "no credentials without TLS";
        }
    }
}

TEST_F(ForgotPasswordTest, ASilentMailServerEndsAtTheTimeOut) {
    testsupport::LoopbackSocket silent(testsupport::LoopbackSocket::Mode::Silent);
    MailAt(silent.Port(), 0.5f);
    ForgotPassword& form = BuildScreen();
    Send(form, "Racer.One@example.com");
    EXPECT_EQ(form.error->text, "Email not sent");
    EXPECT_EQ(form.error->color, kRed);
}

// ---- one call in flight -------------------------------------------------------------------------

TEST_F(ForgotPasswordTest, TwoPressesSendOneRequest) {
    StartMail();
    ForgotPassword& form = BuildScreen();
    form.email->SetText("Racer.One@example.com");
    service->HoldReplies(kForgot);
    form.SendButton();
    ASSERT_TRUE(FramesUntil([&] { return service->HeldCount() == 1; }));
    const std::string first = form.rndPw;
    form.SendButton();
    Frames(3);
    EXPECT_EQ(form.rndPw, first) << "no second recovery password";
    service->ReleaseReplies(kForgot);
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    EXPECT_EQ(RequestsTo(kForgot).size(), 1u);
    EXPECT_EQ(form.error->text, "Email sent");
}

// ---- the keyboard's differences -----------------------------------------------------------------

TEST_F(ForgotPasswordTest, HeldBReRunsTheCloseAndBackSetsTheMenusLatch) {
    GameObject& keyboardScreen = Screen("VirtualKeyboard");
    VirtualKeyboard& keyboard = keyboardScreen.AddComponent<VirtualKeyboard>();
    for (const char* name : {"layer1", "layer1 MAIUSC", "layer2"}) {
        GameObject& layer = GameObject::Create(name, &keyboardScreen.transform());
        layer.SetActive(std::string(name) == "layer1");
        ButtonUnder(layer, "q");
    }
    keyboard.q = Under(keyboardScreen, "layer1/q")->GetComponent<Button>();
    GameObject& menuScreen = Screen("Login Menu");
    LoginMenu& menu = menuScreen.AddComponent<LoginMenu>();
    StartHub();
    menuScreen.SetActive(true);  // the menu has started before its "Forgot" opens the recovery
    Frames(1);
    menuScreen.SetActive(false);
    ForgotPassword& form = BuildScreen();

    // A on the edited field opens the keyboard; B closes it, and while B stays held the closing
    // steps run again: the field keeps the focus, no layer but "layer1" shows, nothing is left.
    MenuScreen::Focus(&form.email->gameObject());
    Frames(1);
    input->SetControl("pad1:a", 1.0f);
    Frames(1);
    input->SetControl("pad1:a", 0.0f);
    ASSERT_TRUE(keyboardScreen.activeSelf());
    input->SetControl("pad1:b", 1.0f);
    Frames(1);
    EXPECT_FALSE(keyboardScreen.activeSelf());
    EXPECT_TRUE(form.alreadyBack);
    MenuScreen::Focus(Under(keyboardScreen, "layer1/q"));
    Frames(1);
    EXPECT_TRUE(form.email->isFocused()) << "the close ran again";
    EXPECT_TRUE(form.gameObject().activeSelf()) << "the held B does not leave";
    EXPECT_FALSE(keyboardScreen.activeSelf());

    // Released and pressed again, B leaves through Back(): "Login Menu" is shown with its latch
    // set, so the same press does not also leave the menu.
    input->SetControl("pad1:b", 0.0f);
    Frames(1);
    input->SetControl("pad1:b", 1.0f);
    Frames(1);
    EXPECT_FALSE(form.gameObject().activeSelf());
    EXPECT_TRUE(menuScreen.activeSelf());
    EXPECT_TRUE(menu.alreadyBack);
    Frames(3);
    EXPECT_TRUE(menuScreen.activeSelf()) << "the menu stays while B is held";
}

TEST_F(ForgotPasswordTest, OnAConsoleTheEditedAddressIsHighlighted) {
    Application::SetDeviceType(DeviceType::Console);
    StartHub();
    ForgotPassword& form = BuildScreen();
    MenuScreen::Focus(&form.email->gameObject());
    Frames(1);
    EXPECT_TRUE(Under(*canvas, "ForgotPassword/Message/ForgotEmailBg")->activeSelf());
    EXPECT_TRUE(form.email->readOnly);
}

// ---- secrets ------------------------------------------------------------------------------------

TEST_F(ForgotPasswordTest, TheDumpAndTheLogHoldNeitherPassword) {
    std::string logged;
    const LogSink previous = SetLogSink([&](LogLevel, const std::string& line) { logged += line + "\n"; });
    SetLogVerbose(true);
    StartMail();
    ForgotPassword& form = BuildScreen();
    Send(form, "Racer.One@example.com");
    SetLogSink(previous);
    SetLogVerbose(false);
    ASSERT_EQ(form.error->text, "Email sent");
    ASSERT_TRUE(HasTheFormat(form.rndPw));
    const std::string dump = platform::ToJson(world.DumpState());
    EXPECT_EQ(dump.find(form.rndPw), std::string::npos);
    EXPECT_EQ(dump.find(kMailPassword), std::string::npos);
    EXPECT_EQ(logged.find(form.rndPw), std::string::npos) << logged;
    EXPECT_EQ(logged.find(kMailPassword), std::string::npos) << logged;
    EXPECT_NE(logged.find("Fin qui tutto bene"), std::string::npos) << logged;
}

}  // namespace
}  // namespace accounttest
