// The sign-up form, its twin and the password change against the loopback account service: the
// checks before anything is sent, the replies, one call in flight, Tab, and no password in a dump.
#include <gtest/gtest.h>

#include "accounts/Login/ChangePass.h"
#include "accounts/Login/SignUp.h"
#include "platform/data/Json.h"
#include "tests/game/accounts/Login/AccountFormFixture.h"
#include "tests/support/webservice/LoopbackSockets.h"

namespace accounttest {
namespace {

// Paths as the loopback service records them, without host or port. SetReply, HoldReplies and
// RequestsTo are all given these same strings, and the refused case below appends kInsertUser to
// an address of its own.
constexpr const char* kInsertUser = "/PHP/InsertUser.php";
constexpr const char* kChange = "/PHP/Change.php";
// The password change test compares the label's colour with these values. White is neither of the
// expected colours, so a label that starts white and is red a frame later must have been set by
// the form.
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Builders and input helpers for both forms. Each test starts the hub, builds its form, and runs
// one frame before it types or presses anything; the red label of the password change, for one, is
// checked right after that frame.
class RegistrationTest : public AccountFormFixture {
protected:
    // T is the form component to build. It needs no shared base class, just the same five public
    // pointers, which are wired here by hand to the fields of a new panel.
    template <class T = SignUp>
    T& BuildSignUp() {
        GameObject& menu = Panel(*canvas, "Login Menu");
        GameObject& panel = Panel(menu, "SignUp");
        T& form = panel.AddComponent<T>();
        form.username = &Field(panel, "SignUpUsername");
        form.email = &Field(panel, "SignUpEmail");
        // The third argument is true for the fields that hold a password and left out for the name
        // and the address. The dump test at the end expects the address to show and the passwords
        // not to.
        form.password = &Field(panel, "SignUpPassword", true);
        form.confPassword = &Field(panel, "SignUpConfirm", true);
        form.error = &FormLabel(panel, "Error");
        return form;
    }
    ChangePass& BuildChange() {
        GameObject& menu = Panel(*canvas, "Login Menu");
        GameObject& panel = Panel(Panel(menu, "Welcome"), "ChangePassword");
        ChangePass& form = panel.AddComponent<ChangePass>();
        form.oldpass = &Field(panel, "OldPass", true);
        form.password = &Field(panel, "NewPass", true);
        form.confPassword = &Field(panel, "ConfirmPass", true);
        form.error = &FormLabel(panel, "Error");
        return form;
    }
    // Works for SignUp and SignUpManager alike, as it relies on nothing but the four member names.
    // It just types; the test presses the button itself.
    template <class T>
    static void Fill(T& form, const std::string& name, const std::string& mail, const std::string& password,
                     const std::string& confirm) {
        form.username->SetText(name);
        form.email->SetText(mail);
        form.password->SetText(password);
        form.confPassword->SetText(confirm);
    }
    // Holds the key for one frame and releases it for the next, so that a second PressTab is a new
    // press and not a key still held down. Checks made after it therefore see the focus one frame
    // after the press.
    void PressTab() {
        input->SetControl("key:tab", 1.0f);
        Frames(1);
        input->SetControl("key:tab", 0.0f);
        Frames(1);
    }
};

// ---- registration checks ------------------------------------------------------------------------

struct CheckRow {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    std::string username, email, password, confirm;
    std::string message;  // empty: the call goes out
};

// Joins the form builders with GetParam. Each row runs as a test of its own with a fresh fixture,
// so no text, login or recorded request carries over from one row to the next.
class RegistrationChecks : public RegistrationTest, public ::testing::WithParamInterface<CheckRow> {};

// The message decides all three expectations. EightCharacters expects its message, 0 requests and
// a hub that is not logged in; NineCharactersPass has an empty message and so expects an empty
// label, 1 request and a logged-in hub.
TEST_P(RegistrationChecks, TheFirstFailingCheckIsShownAndNothingIsSent) {
    const CheckRow& row = GetParam();
    StartHub();
    SignUp& form = BuildSignUp();
    Frames(1);
    Fill(form, row.username, row.email, row.password, row.confirm);
    form.RegisterButton();
    // For the rows that pass the checks this waits until the call has ended; the label and the
    // login state are not settled before that.
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    EXPECT_EQ(form.error->text, row.message);
    EXPECT_EQ(RequestsTo(kInsertUser).size(), row.message.empty() ? 1u : 0u);
    EXPECT_EQ(hub->logged, row.message.empty());
}

// The rows pin the order of the checks as well as the checks: empty fields, separators,
// confirmation, address, length. A row named "Beats" breaks two rules at once and expects the
// message of the earlier one. The length limit lies between the 8 and 9 character rows. Eight
// times "ä" takes 16 bytes in UTF-8, so a check that counted bytes would let that row through.
const CheckRow kCheckRows[] = {
    {"EmptyName", "", "racer@example.com", "password12", "password12", "Missing informations"},
    {"EmptyEmail", "racer", "", "password12", "password12", "Missing informations"},
    {"EmptyPassword", "racer", "racer@example.com", "", "password12", "Missing informations"},
    {"EmptyConfirm", "racer", "racer@example.com", "password12", "", "Missing informations"},
    {"SeparatorBeatsTheConfirmation", "ra;cer", "racer@example.com", "password12", "other12345",
     "Invalid characters"},
    {"BarInTheName", "ra|cer", "racer@example.com", "password12", "password12", "Invalid characters"},
    {"ConfirmationDiffers", "racer", "racer@example.com", "password12", "password13",
     "Wrong Confirm Password"},
    {"ConfirmationBeatsTheAddress", "racer", "nobody", "password12", "password13", "Wrong Confirm Password"},
    {"FiveLetterTopLabel", "racer", "racer@example.abcde", "password12", "password12", "Email not valid"},
    {"PlusBeforeTheAt", "racer", "a+b@example.com", "password12", "password12", "Email not valid"},
    {"AddressBeatsTheLength", "racer", "nobody", "short", "short", "Email not valid"},
    {"EightCharacters", "racer", "racer@example.com", "12345678", "12345678",
     "Password too short. Minimum 9 characters"},
    {"EightCharactersBeyondAscii", "racer", "racer@example.com", "ääääääää", "ääääääää",
     "Password too short. Minimum 9 characters"},
    {"NineCharactersPass", "racer", "racer@example.com", "123456789", "123456789", ""},
    {"NumericHostPasses", "racer", "racer@10.0.0.255", "123456789", "123456789", ""},
};

// Names each test after its row instead of its index, so a failure shows at once which input
// broke.
INSTANTIATE_TEST_SUITE_P(Rows, RegistrationChecks, ::testing::ValuesIn(kCheckRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- registration replies -----------------------------------------------------------------------

TEST_F(RegistrationTest, TheEmptyReplyRegistersTheLowerCasedNameAndSaves) {
    StartHub();
    SignUp& form = BuildSignUp();
    Frames(1);
    // An old message is put in the label so that the empty label expected below proves the form
    // cleared it.
    form.error->text = "earlier";
    // Capitals in both the name and the address: the name must reach the service, the hub and the
    // save as "racertwo", while the address keeps its capitals.
    Fill(form, "RacerTwo", "Racer.Two@example.com", "password12", "password12");
    form.RegisterButton();
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    const auto sent = RequestsTo(kInsertUser);
    ASSERT_EQ(sent.size(), 1u);
    // Comparing whole vectors checks the order of the fields too, and that no extra field such as
    // the confirmation is sent.
    EXPECT_EQ(sent[0].FieldNames(), (std::vector<std::string>{"usernamePost", "emailPost", "passwordPost"}));
    EXPECT_EQ(sent[0].Field("usernamePost"), "racertwo");
    EXPECT_EQ(sent[0].Field("emailPost"), "Racer.Two@example.com") << "the address goes as typed";
    EXPECT_EQ(sent[0].Field("passwordPost"), "password12");
    EXPECT_EQ(form.error->text, "");
    EXPECT_EQ(hub->username, "racertwo");
    EXPECT_TRUE(hub->logged);
    // Asserted rather than expected, so that Saved is not read when there is no save.
    ASSERT_TRUE(SaveWritten());
    EXPECT_EQ(Saved().username, "racertwo");
    EXPECT_TRUE(Saved().logged);
    // No fixed reply was set, so the service handled the registration itself, and the account must
    // now exist under the lower-cased name.
    ASSERT_TRUE(service->FindAccount("racertwo").has_value());
}

TEST_F(RegistrationTest, AMessageOrAFailedCallLeavesTheProfileLoggedOut) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool refused;
        std::string label;
    };
    // All cases press the same form in turn. A message from the service is shown word for word,
    // while an error status and a refused connection share one fixed text. The status of the
    // refused case is unused, since that call does not reach the service.
    const Case cases[] = {
        {"Message", 200, "Username already taken", false, "Username already taken"},
        {"HttpError", 500, "", false, accounts::kServerNotReachable},
        {"Refused", 0, "", true, accounts::kServerNotReachable},
    };
    StartHub();
    SignUp& form = BuildSignUp();
    Frames(1);
    for (const Case& c : cases) {
        // Lives until the end of the loop body, so the port keeps refusing for as long as the call
        // runs.
        testsupport::LoopbackSocket refusing(testsupport::LoopbackSocket::Mode::Refusing);
        // Set in every round, so that the refusing address of one case cannot leak into the next.
        form.createUserURL = c.refused ? "https://127.0.0.1:" + std::to_string(refusing.Port()) + kInsertUser
                                       : WebService::Address(WebService::InsertUser);
        if (!c.refused) service->SetReply(kInsertUser, c.status, c.body);
        Fill(form, "RacerTwo", "racer.two@example.com", "password12", "password12");
        form.RegisterButton();
        ASSERT_TRUE(FramesUntil([&] { return !form.calling(); })) << c.name;
        EXPECT_EQ(form.error->text, c.label) << c.name;
        EXPECT_FALSE(hub->logged) << c.name;
        // The name was typed into the form but must not reach the hub, because the profile changes
        // on an empty reply alone.
        EXPECT_EQ(hub->username, "") << c.name;
        EXPECT_FALSE(SaveWritten()) << c.name;
    }
}

TEST_F(RegistrationTest, ADoublePressSendsOneRequestOnBothTwins) {
    StartHub();
    SignUp& form = BuildSignUp<SignUp>();
    // The twin sits on a panel of its own, so the two forms share no field and no label.
    GameObject& other = Panel(*canvas, "Twin");
    SignUpManager& twin = other.AddComponent<SignUpManager>();
    twin.username = &Field(other, "U");
    twin.email = &Field(other, "E");
    twin.password = &Field(other, "P", true);
    twin.confPassword = &Field(other, "C", true);
    twin.error = &FormLabel(other, "Error");
    Frames(1);
    Fill(form, "RacerTwo", "racer.two@example.com", "password12", "password12");
    Fill(twin, "RacerThree", "racer.three@example.com", "password12", "password12");
    // Holding the replies keeps both calls in flight. If a reply came back early, the second press
    // would be a valid new call and the count at the end would be wrong.
    service->HoldReplies(kInsertUser);
    form.RegisterButton();
    twin.RegisterButton();
    // Two held replies mean that both first calls have reached the service, so the presses that
    // follow really come during a call.
    ASSERT_TRUE(FramesUntil([&] { return service->HeldCount() == 2; }));
    form.RegisterButton();
    twin.RegisterButton();
    // Gives a request wrongly sent by the second press some frames to get under way before the
    // replies are released.
    Frames(3);
    service->ReleaseReplies(kInsertUser);
    ASSERT_TRUE(FramesUntil([&] { return !form.calling() && !twin.calling(); }));
    // Two requests also show that the forms do not block each other: the twin's call went out
    // while the first form's was still open.
    EXPECT_EQ(RequestsTo(kInsertUser).size(), 2u) << "one per form";
}

TEST_F(RegistrationTest, TabMovesThroughTheSignUpFields) {
    StartHub();
    SignUp& form = BuildSignUp();
    Frames(1);
    MenuScreen::Focus(&form.username->gameObject());
    Frames(1);
    PressTab();
    EXPECT_TRUE(form.email->isFocused());
    PressTab();
    EXPECT_TRUE(form.password->isFocused());
    PressTab();
    EXPECT_TRUE(form.confPassword->isFocused());
    PressTab();
    EXPECT_TRUE(form.confPassword->isFocused()) << "from the confirmation nothing happens";
    Frames(3);
    EXPECT_TRUE(form.confPassword->isFocused()) << "only in the frame Tab is pressed";
}

// ---- password change ----------------------------------------------------------------------------

TEST_F(RegistrationTest, ThePasswordChangeMessagesAndColours) {
    // A status of 0 is no HTTP status here but means that no reply is fixed and the service
    // answers from its own accounts. The label and the colour are those expected after the press.
    struct Case {
        const char* name;
        std::string oldPass, newPass, confirm;
        int status = 200;
        std::string body;
        bool sent;
        std::string label;
        Color colour;
    };
    StartHub();
    hub->username = "racerone";
    hub->logged = true;
    service->AddAccount({"racerone", "racer.one@example.com", "password1", 0});
    ChangePass& form = BuildChange();
    form.error->color = kWhite;
    Frames(1);
    EXPECT_EQ(form.error->text, "");
    EXPECT_EQ(form.error->color, kRed) << "red from the first start";

    // The order matters, because all rows share one form and one account. EmptyReply changes the
    // password for real and turns the label green; the next row shows that a failed local check
    // changes the text but not the colour; HttpError then brings the red back. HttpError also
    // sends the one-character password "x", so this form does not apply the sign-up's minimum
    // length.
    const Case cases[] = {
        {"EmptyField", "password1", "", "newpass12", 200, "", false, "Missing informations", kRed},
        {"ConfirmationDiffers", "password1", "newpass12", "newpass13", 200, "", false,
         "Wrong Confirm Password", kRed},
        {"ServiceMessage", "wrong", "newpass12", "newpass12", 200, "Wrong password", true, "Wrong password",
         kRed},
        {"EmptyReply", "password1", "newpass12", "newpass12", 0, "", true, "Succesful change", kGreen},
        {"EmptyFieldKeepsTheGreen", "", "newpass12", "newpass12", 200, "", false, "Missing informations",
         kGreen},
        {"HttpError", "password1", "x", "x", 500, "", true, accounts::kServerNotReachable, kRed},
    };
    std::size_t requests = 0;
    for (const Case& c : cases) {
        if (c.status == 0) {
            service->ClearReply(kChange);
        } else {
            service->SetReply(kChange, c.status, c.body);
        }
        form.oldpass->SetText(c.oldPass);
        form.password->SetText(c.newPass);
        form.confPassword->SetText(c.confirm);
        form.ChangeButton();
        ASSERT_TRUE(FramesUntil([&] { return !form.calling(); })) << c.name;
        // The service keeps every request, so this is a running total: 0, 0, 1, 2, 2, 3 over the
        // six rows.
        requests += c.sent ? 1 : 0;
        EXPECT_EQ(RequestsTo(kChange).size(), requests) << c.name;
        EXPECT_EQ(form.error->text, c.label) << c.name;
        EXPECT_EQ(form.error->color, c.colour) << c.name;
        EXPECT_TRUE(hub->logged) << c.name;
        EXPECT_FALSE(SaveWritten()) << c.name << ": nothing on the device changes";
    }
    // Left by the EmptyReply row. HttpError was sent later, but its fixed reply must not change
    // the account to "x".
    EXPECT_EQ(service->FindAccount("racerone")->password, "newpass12");
}

TEST_F(RegistrationTest, TheChangeNamesTheHubsUsernameAtTheSend) {
    StartHub();
    hub->username = "racerone";
    ChangePass& form = BuildChange();
    Frames(1);
    form.oldpass->SetText("password1");
    form.password->SetText("newpass12");
    form.confPassword->SetText("newpass12");
    // Renamed after the form has started and been filled in, so a name that the form had stored
    // earlier would show up in the request as "racerone".
    hub->username = "renamed";
    form.ChangeButton();
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    // No account was added, so the service's answer is not looked at; the test is about the
    // request alone.
    const auto sent = RequestsTo(kChange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FieldNames(),
              (std::vector<std::string>{"usernamePost", "oldPassPost", "passwordPost"}));
    EXPECT_EQ(sent[0].Field("usernamePost"), "renamed");
    EXPECT_EQ(sent[0].Field("oldPassPost"), "password1");
    EXPECT_EQ(sent[0].Field("passwordPost"), "newpass12");
}

TEST_F(RegistrationTest, ADoublePressOfChangeSendsOneRequest) {
    StartHub();
    hub->username = "racerone";
    ChangePass& form = BuildChange();
    Frames(1);
    form.oldpass->SetText("password1");
    form.password->SetText("newpass12");
    form.confPassword->SetText("newpass12");
    service->HoldReplies(kChange);
    form.ChangeButton();
    // The second press has to come while the first call is open, so wait until the service holds
    // that call's reply.
    ASSERT_TRUE(FramesUntil([&] { return service->HeldCount() == 1; }));
    form.ChangeButton();
    Frames(3);
    service->ReleaseReplies(kChange);
    ASSERT_TRUE(FramesUntil([&] { return !form.calling(); }));
    EXPECT_EQ(RequestsTo(kChange).size(), 1u);
}

TEST_F(RegistrationTest, TabMovesThroughThePasswordChangeFields) {
    StartHub();
    ChangePass& form = BuildChange();
    Frames(1);
    MenuScreen::Focus(&form.oldpass->gameObject());
    Frames(1);
    PressTab();
    EXPECT_TRUE(form.password->isFocused());
    PressTab();
    EXPECT_TRUE(form.confPassword->isFocused());
}

TEST_F(RegistrationTest, ADumpTakenWhilePasswordsAreTypedShowsNoneOfThem) {
    StartHub();
    SignUp& signUp = BuildSignUp();
    ChangePass& change = BuildChange();
    Frames(1);
    // The two passwords differ on purpose: the form takes over the texts but refuses them, so no
    // call is under way while the dump is taken.
    Fill(signUp, "RacerTwo", "racer.two@example.com", "firstsecret1", "firstsecret2");
    change.oldpass->SetText("oldsecret1");
    change.password->SetText("newsecret1");
    change.confPassword->SetText("newsecret2");
    signUp.RegisterButton();  // copies the texts (and refuses the confirmation)
    change.ChangeButton();
    Frames(1);
    // Makes sure the component really holds the password when the dump is taken. Otherwise the
    // search below would pass simply because there was nothing to find.
    ASSERT_EQ(change.OldPass, "oldsecret1");
    const std::string dump = platform::ToJson(world.DumpState());
    // The stems cover both numbered variants: "firstsecret" finds firstsecret1 as well as
    // firstsecret2.
    for (const char* secret : {"firstsecret", "oldsecret", "newsecret"}) {
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
    }
    // Without this, an empty dump or one that left out the forms would pass the search above.
    EXPECT_NE(dump.find("racer.two@example.com"), std::string::npos) << "the other fields are still dumped";
}

}  // namespace
}  // namespace accounttest
