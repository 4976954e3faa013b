// The log-in form, its controller twin and the gamertag sign-in against the loopback account
// service: one table per form of what the player typed and what the service answered, then the
// mends (one call in flight, the bonus held at the int bounds, the save guard) and the Tab rule.
#include <gtest/gtest.h>

#include <climits>

#include "accounts/Login/AccountForms.h"
#include "accounts/Login/Login.h"
#include "accounts/Login/SignUpXbox.h"
#include "platform/data/Json.h"
#include "platform/input/KeyCode.h"
#include "tests/game/accounts/Login/AccountFormFixture.h"
#include "tests/support/webservice/LoopbackSockets.h"

namespace accounttest {
namespace {

constexpr const char* kLoggin = "/PHP/Loggin.php";
constexpr const char* kLogginXbox = "/PHP/LogginXbox.php";
constexpr const char* kEarlier = "earlier text";

enum class Reply { Store, Fixed, Refused, HttpError };

struct Outcome {
    std::string label;
    std::string username;
    bool logged = false;
    int money = 1000;
    bool saved = false;
    int sent = 1;
};

// ---- the log-in form ------------------------------------------------------------------------------

struct LoginRow {
    const char* name;
    std::string typedName;
    std::string typedPassword;
    Reply reply = Reply::Fixed;
    std::string body;
    bool reachable = true;
    int money = 1000;
    Outcome want;
};

class LoginFormTest : public AccountFormFixture {
protected:
    /// "Login Menu"/"Login" with its two fields and label, on the component T.
    template <class T>
    T& BuildLogin() {
        GameObject& menu = Panel(*canvas, "Login Menu");
        GameObject& panel = Panel(menu, "Login");
        InputField& name = Field(panel, "LoginUsername");
        InputField& password = Field(panel, "LoginPassword", true);
        Text& error = FormLabel(panel, "Error");
        T& form = panel.AddComponent<T>();
        form.username = &name;
        form.password = &password;
        form.error = &error;
        return form;
    }
};

class LoginTable : public LoginFormTest, public ::testing::WithParamInterface<LoginRow> {};

TEST_P(LoginTable, LabelProfileAndSaveFollowTheReply) {
    const LoginRow& row = GetParam();
    StartHub();
    hub->Money = row.money;
    service->AddAccount({"racerone", "racer.one@example.com", "password1", 0});
    Login& form = BuildLogin<Login>();
    Frames(1);
    EXPECT_EQ(form.error->text, "") << "the first start clears the label";
    form.error->text = kEarlier;

    form.username->SetText(row.typedName);
    form.password->SetText(row.typedPassword);
    std::unique_ptr<testsupport::LoopbackSocket> refusing;
    if (row.reply == Reply::Fixed) service->SetReply(kLoggin, 200, row.body);
    if (row.reply == Reply::HttpError) service->SetReply(kLoggin, 500, row.body);
    if (row.reply == Reply::Refused) {
        refusing = std::make_unique<testsupport::LoopbackSocket>(testsupport::LoopbackSocket::Mode::Refusing);
        form.loadUserURL = "https://127.0.0.1:" + std::to_string(refusing->Port()) + kLoggin;
    }
    Application::SetInternetReachable(row.reachable);

    form.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    Frames(1);

    const Outcome& want = row.want;
    EXPECT_EQ(form.error->text, want.label == kEarlier ? std::string(kEarlier) : want.label);
    EXPECT_EQ(hub->username, want.username);
    EXPECT_EQ(hub->logged, want.logged);
    EXPECT_EQ(hub->Money, want.money);
    EXPECT_EQ(SaveWritten(), want.saved);
    if (want.money != row.money) {
        EXPECT_EQ(Label("Money")->text, MenuScreen::Credits(want.money)) << "the credits label follows";
    }
    if (want.saved) {
        const DataSave saved = Saved();
        EXPECT_EQ(saved.username, want.username);
        EXPECT_EQ(saved.logged, want.logged);
        EXPECT_EQ(saved.Money, want.money);
    }
    const auto sent = RequestsTo(kLoggin);
    ASSERT_EQ(static_cast<int>(sent.size()), row.reply == Reply::Refused ? 0 : want.sent);
    if (!sent.empty()) {
        EXPECT_EQ(sent[0].Field("usernamePost"), row.typedName) << "the name goes as typed";
        EXPECT_EQ(sent[0].Field("passwordPost"), row.typedPassword);
    }
}

const LoginRow kLoginRows[] = {
    {"EmptyName",
     "",
     "password1",
     Reply::Store,
     "",
     true,
     1000,
     {"Empty Username or Passwords", "", false, 1000, false, 0}},
    {"EmptyPassword",
     "RacerOne",
     "",
     Reply::Store,
     "",
     true,
     1000,
     {"Empty Username or Passwords", "", false, 1000, false, 0}},
    {"NoNetwork",
     "RacerOne",
     "password1",
     Reply::Store,
     "",
     false,
     1000,
     {"No network available", "", false, 1000, false, 0}},
    {"EmptyReplyStoresTheNameInLowerCase",
     "RacerOne",
     "password1",
     Reply::Store,
     "",
     true,
     1000,
     {kEarlier, "racerone", true, 1000, true, 1}},
    {"NameLowerCasedBeyondAscii",
     "ÄRGER",
     "password1",
     Reply::Fixed,
     "",
     true,
     1000,
     {kEarlier, "ärger", true, 1000, true, 1}},
    {"BonusIsAddedAndShown",
     "RacerOne",
     "password1",
     Reply::Fixed,
     "ok|50;",
     true,
     1000,
     {"ok|50;", "racerone", true, 1050, true, 1}},
    {"BonusWithoutSemicolon",
     "RacerOne",
     "password1",
     Reply::Fixed,
     "ok|7",
     true,
     1000,
     {"ok|7", "racerone", true, 1007, true, 1}},
    {"BonusThatIsNoNumberHasNoEffect",
     "RacerOne",
     "password1",
     Reply::Fixed,
     "ok|x;",
     true,
     1000,
     {kEarlier, "", false, 1000, false, 1}},
    {"OkWithoutBonusHasNoEffect",
     "RacerOne",
     "password1",
     Reply::Fixed,
     "ok",
     true,
     1000,
     {kEarlier, "", false, 1000, false, 1}},
    {"BonusOutsideIntHasNoEffect",
     "RacerOne",
     "password1",
     Reply::Fixed,
     "ok|99999999999;",
     true,
     1000,
     {kEarlier, "", false, 1000, false, 1}},
    {"BonusIsHeldAtIntMax",
     "RacerOne",
     "password1",
     Reply::Fixed,
     "ok|2147483000;",
     true,
     1000,
     {"ok|2147483000;", "racerone", true, INT_MAX, true, 1}},
    {"MessageIsShown",
     "RacerOne",
     "password1",
     Reply::Fixed,
     "Wrong password",
     true,
     1000,
     {"Wrong password", "", false, 1000, false, 1}},
    {"HttpErrorFailsWhateverItsBody",
     "RacerOne",
     "password1",
     Reply::HttpError,
     "",
     true,
     1000,
     {accounts::kServerNotReachable, "", false, 1000, false, 1}},
    {"RefusedConnection",
     "RacerOne",
     "password1",
     Reply::Refused,
     "",
     true,
     1000,
     {accounts::kServerNotReachable, "", false, 1000, false, 0}},
    {"PasswordOfBlanksIsSent",
     "RacerOne",
     "   ",
     Reply::Fixed,
     "",
     true,
     1000,
     {kEarlier, "racerone", true, 1000, true, 1}},
    {"AmpersandAndEqualsArriveIntact",
     "a&b=c",
     "p&w=1",
     Reply::Fixed,
     "",
     true,
     1000,
     {kEarlier, "a&b=c", true, 1000, true, 1}},
};

INSTANTIATE_TEST_SUITE_P(Rows, LoginTable, ::testing::ValuesIn(kLoginRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the gamertag sign-in -----------------------------------------------------------------------

struct GamertagRow {
    const char* name;
    std::string gamertag;
    Reply reply = Reply::Store;
    std::string body;
    bool reachable = true;
    Outcome want;
    bool autenticatoBefore = false;
    bool autenticato = false;
};

class GamertagTable : public AccountFormFixture, public ::testing::WithParamInterface<GamertagRow> {
protected:
    SignUpXbox& BuildSignIn(const std::string& gamertag) {
        GameObject& menu = Panel(*canvas, "Login Menu");
        GameObject& panel = Panel(menu, "ConsoleSignIn");
        Text& tagged = FormLabel(panel, "Gamertag");
        tagged.gameObject().SetTag(SignUpXbox::kGamertagTag);
        tagged.text = gamertag;
        Text& error = FormLabel(panel, "Error");
        SignUpXbox& form = panel.AddComponent<SignUpXbox>();
        form.error = &error;
        return form;
    }
};

TEST_P(GamertagTable, LabelProfileAndSaveFollowTheReply) {
    const GamertagRow& row = GetParam();
    StartHub();
    hub->Money = 1000;
    SignUpXbox& form = BuildSignIn(row.gamertag);
    Frames(1);
    form.error->text = kEarlier;
    form.autenticato = row.autenticatoBefore;
    if (row.reply == Reply::Fixed) service->SetReply(kLogginXbox, 200, row.body);
    Application::SetInternetReachable(row.reachable);

    form.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));

    const Outcome& want = row.want;
    EXPECT_EQ(form.error->text, want.label == kEarlier ? std::string(kEarlier) : want.label);
    EXPECT_EQ(hub->username, want.username);
    EXPECT_EQ(hub->logged, want.logged);
    EXPECT_EQ(hub->Money, want.money);
    EXPECT_EQ(SaveWritten(), want.saved);
    EXPECT_EQ(form.autenticato, row.autenticato);
    const auto sent = RequestsTo(kLogginXbox);
    ASSERT_EQ(static_cast<int>(sent.size()), want.sent);
    if (!sent.empty()) {
        EXPECT_EQ(sent[0].Field("usernamePost"), row.gamertag);
        EXPECT_EQ(sent[0].Field("emailPost"), "BigPlayer7@gamertag.invalid");
    }
}

const GamertagRow kGamertagRows[] = {
    {"EmptyReplyStoresTheGamertagAsRead",
     "Big Player 7",
     Reply::Store,
     "",
     true,
     {kEarlier, "Big Player 7", true, 1000, true, 1},
     false,
     true},
    {"BonusLeavesAutenticato",
     "Big Player 7",
     Reply::Fixed,
     "ok|25;",
     true,
     {"ok|25;", "Big Player 7", true, 1025, true, 1},
     false,
     false},
    {"MessageIsShown",
     "Big Player 7",
     Reply::Fixed,
     "Banned",
     true,
     {"Banned", "", false, 1000, false, 1},
     true,
     true},
    {"EmptyGamertagIsRefused",
     "",
     Reply::Store,
     "",
     true,
     {"Empty Username or Passwords", "", false, 1000, false, 0},
     true,
     false},
    {"NoNetwork",
     "Big Player 7",
     Reply::Store,
     "",
     false,
     {"No network available", "", false, 1000, false, 0},
     true,
     false},
};

INSTANTIATE_TEST_SUITE_P(Rows, GamertagTable, ::testing::ValuesIn(kGamertagRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamertagTable, DevGamertagFillsAnEmptyLabelAtTheStart) {
    Settings::Put("dev.gamertag", Value("Big Player 7"));
    SignUpXbox& form = BuildSignIn("");
    Frames(1);
    EXPECT_EQ(GameObject::FindWithTag(SignUpXbox::kGamertagTag)->GetComponent<Text>()->text, "Big Player 7");
    EXPECT_EQ(form.error->text, "");
}

// ---- the mends ----------------------------------------------------------------------------------

TEST_F(LoginFormTest, ADoublePressSendsOneCallOnEveryForm) {
    StartHub();
    hub->Money = 1000;
    service->AddAccount({"racerone", "racer.one@example.com", "password1", 50});
    Login& login = BuildLogin<Login>();
    GameObject& console = Panel(*canvas, "ConsoleSignIn");
    Text& tagged = FormLabel(console, "Gamertag");
    tagged.gameObject().SetTag(SignUpXbox::kGamertagTag);
    tagged.text = "racerone";
    SignUpXbox& signIn = console.AddComponent<SignUpXbox>();
    signIn.error = &FormLabel(console, "Error");
    Frames(1);
    login.username->SetText("RacerOne");
    login.password->SetText("password1");

    service->HoldReplies(kLoggin);
    service->HoldReplies(kLogginXbox);
    login.LogginButton();
    signIn.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return service->HeldCount() == 2; }));
    login.LogginButton();
    signIn.LogginButton();
    Frames(3);
    service->ReleaseReplies(kLoggin);
    service->ReleaseReplies(kLogginXbox);
    ASSERT_TRUE(FramesUntil([&] { return !login.calling() && !signIn.calling(); }));
    EXPECT_EQ(RequestsTo(kLoggin).size(), 1u);
    EXPECT_EQ(RequestsTo(kLogginXbox).size(), 1u);
    EXPECT_EQ(hub->Money, 1050) << "the bonus is applied once";

    login.LogginButton();  // once the call has ended, the button sends again
    ASSERT_TRUE(FramesUntil([&] { return !login.calling(); }));
    EXPECT_EQ(RequestsTo(kLoggin).size(), 2u);
}

TEST_F(LoginFormTest, TheTwinIsTheSameForm) {
    StartHub();
    LoginManager& form = BuildLogin<LoginManager>();
    Frames(1);
    form.username->SetText("RacerOne");
    form.password->SetText("password1");
    service->SetReply(kLoggin, 200, "ok|5;");
    service->HoldReplies(kLoggin);
    form.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return service->HeldCount() == 1; }));
    form.LogginButton();
    service->ReleaseReplies(kLoggin);
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    EXPECT_EQ(RequestsTo(kLoggin).size(), 1u);
    EXPECT_EQ(hub->username, "racerone");
    EXPECT_EQ(form.error->text, "ok|5;");
}

TEST_F(LoginFormTest, AStalledCallEndsAtTheTimeOutAndChangesNothing) {
    StartHub();
    WebSettings web = WebClient::Instance().Settings();
    web.timeoutSeconds = 0.3f;
    WebClient::Instance().Configure(web);
    testsupport::LoopbackSocket silent(testsupport::LoopbackSocket::Mode::Silent);
    Login& form = BuildLogin<Login>();
    Frames(1);
    form.loadUserURL = "https://127.0.0.1:" + std::to_string(silent.Port()) + kLoggin;
    form.username->SetText("RacerOne");
    form.password->SetText("password1");
    form.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    EXPECT_EQ(form.error->text, accounts::kServerNotReachable);
    EXPECT_FALSE(hub->logged);
    EXPECT_FALSE(SaveWritten());
}

TEST_F(LoginFormTest, ALogInBeforeTheHubStartUpWritesNoFile) {
    Login& form = BuildLogin<Login>();
    Frames(1);
    form.username->SetText("RacerOne");
    form.password->SetText("password1");
    service->SetReply(kLoggin, 200, "ok|50;");
    form.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    EXPECT_EQ(RequestsTo(kLoggin).size(), 1u);
    EXPECT_FALSE(SaveWritten());
}

TEST_F(LoginFormTest, ClosingTheMenuDropsTheReply) {
    StartHub();
    Login& form = BuildLogin<Login>();
    Frames(1);
    form.username->SetText("RacerOne");
    form.password->SetText("password1");
    service->SetReply(kLoggin, 200, "ok|50;");
    service->HoldReplies(kLoggin);
    form.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return service->HeldCount() == 1; }));
    GameObject* menu = MenuScreen::FindScreen("Login Menu");
    menu->SetActive(false);
    Frames(1);
    service->ReleaseReplies(kLoggin);
    menu->SetActive(true);
    Frames(10);
    EXPECT_FALSE(hub->logged);
    EXPECT_FALSE(SaveWritten());
    EXPECT_FALSE(form.calling()) << "a new press may send again";
}

TEST_F(LoginFormTest, TabMovesToThePasswordOnlyDuringTheTutorial) {
    StartHub();
    Login& form = BuildLogin<Login>();
    Frames(1);
    for (const bool tutorial : {false, true}) {
        hub->tutorial = tutorial;
        MenuScreen::Focus(&form.username->gameObject());
        Frames(1);
        ASSERT_TRUE(form.username->isFocused());
        input->SetControl("key:tab", 1.0f);
        Frames(1);
        input->SetControl("key:tab", 0.0f);
        Frames(1);
        EXPECT_EQ(form.password->isFocused(), tutorial) << "tutorial " << tutorial;
        EXPECT_EQ(form.username->isFocused(), !tutorial) << "tutorial " << tutorial;
    }
}

TEST_F(LoginFormTest, DumpsShowNoPassword) {
    StartHub();
    Login& form = BuildLogin<Login>();
    Frames(1);
    form.username->SetText("RacerOne");
    form.password->SetText("hunter2hunter2");
    service->SetReply(kLoggin, 200, "Wrong password");
    form.LogginButton();
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    EXPECT_EQ(form.Password, "hunter2hunter2");
    EXPECT_EQ(platform::ToJson(world.DumpState()).find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace accounttest
