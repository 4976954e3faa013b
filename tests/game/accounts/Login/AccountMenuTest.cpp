// The account menu, the welcome panel and the name panel on one menu fixture: the hub, the main
// menu, a tutorial with its page-four button, the on-screen keyboard and "Login Menu" with its
// five panels, a few fields and their highlight objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/Login/LoginMenu.h"
#include "accounts/Login/NameSelection.h"
#include "accounts/Login/SignUpXbox.h"
#include "accounts/Login/WelcomeBack.h"
#include "frontend/Menu/TutMen.h"
#include "frontend/Menu/VirtualKeyboard.h"
#include "tests/game/accounts/Login/AccountFormFixture.h"

namespace accounttest {
namespace {

// Builds the account menu's scene in code and drives it with world frames, pad input and direct
// calls, then checks which panels show, where the focus is and what was saved. SetUp adds the main
// menu, tutorial and keyboard for every test; each test builds the menu it needs with BuildMenu,
// and Open shows it. Most tests set the device first, run StartHub, and write the hub's log-in
// fields only after that. The raw pointers kept here belong to the current scene, so a test that
// clears the world runs Build, SetUpScreens and BuildMenu again before using them.
class AccountMenuTest : public AccountFormFixture {
protected:
    void SetUp() override {
        AccountFormFixture::SetUp();
        SetUpScreens();
    }

    void BuildTutorial() {
        GameObject& screen = Screen("TutorialImage");
        tutorial = &screen.AddComponent<TutMen>();
        for (int n = 1; n <= 4; ++n) {
            GameObject& page = GameObject::Create("Page0" + std::to_string(n), &screen.transform());
            // The array counts from 0 and the pages from 1, so page four's button lands in
            // pageButtons[3], where the tutorial test looks for it.
            tutorial->pageButtons[static_cast<std::size_t>(n - 1)] = &ButtonUnder(page, "Next");
        }
        tutorial->t1 = Under(screen, "Page01");
    }

    void BuildKeyboard() {
        GameObject& screen = Screen("VirtualKeyboard");
        keyboard = &screen.AddComponent<VirtualKeyboard>();
        for (const char* name : {"layer1", "layer1 MAIUSC", "layer2"}) {
            GameObject& layer = GameObject::Create(name, &screen.transform());
            // All three layers carry the same four key names, so a key is found through its layer;
            // only "layer1" starts active.
            layer.SetActive(std::string(name) == "layer1");
            for (const std::string k : {"a", "exit", "sym", "maiusc"}) {
                Button* key = ButtonUnder(layer, k.c_str()).GetComponent<Button>();
                VirtualKeyboard* kb = keyboard;
                // The listener outlives this loop pass, so it holds its own copies of the pointer
                // and the key name; a reference to k would dangle once the pass ends.
                key->onClick.AddListener([kb, k] { kb->pressKey(k); });
            }
        }
        // Key looks the button up through the keyboard member, so these lines must follow its
        // assignment and the building of the layers.
        keyboard->q = Key("layer1", "a");
        keyboard->Q = Key("layer1 MAIUSC", "a");
        keyboard->circumflex = Key("layer2", "a");
    }
    /// The main menu, the tutorial and the keyboard beside the hub fixture's screens.
    void SetUpScreens() {
        mainMenu = &Screen("MainMenu");
        ButtonUnder(*mainMenu, "Account");
        // Starts inactive so that the name panel test can tell that the way to the main menu
        // switched it on.
        Under(*canvas, "Money")->SetActive(false);
        BuildTutorial();
        BuildKeyboard();
    }
    static std::vector<std::string> ifsNames(const AccountMenu& menu) {
        std::vector<std::string> names;
        // Keeps the order of ifs(), so a comparison checks the order of collection as well as the
        // set of fields.
        for (const auto& field : menu.ifs()) names.push_back(field->gameObject().name());
        return names;
    }
    Button* Key(const std::string& layer, const std::string& k) const {
        return Under(*keyboard->Layer(layer.c_str()), k)->GetComponent<Button>();
    }

    /// "Login Menu" with its panels. Fields: "LoginUsername" (highlight under "Login"),
    /// "LoginPassword" (masked, no highlight), "SignUpUsername" (highlight under "SignUp"), and
    /// "Extra" directly under the menu, which stays shown on every device, with its highlight under
    /// "SignUp".
    template <class Menu = LoginMenu, class Welcome = WelcomeBack>
    Menu& BuildMenu() {
        GameObject& screen = Screen("Login Menu");
        GameObject& login = Panel(screen, "Login");
        loginName = &Field(login, "LoginUsername");
        // A highlight shares its field's name plus "Bg" and starts hidden. "LoginPassword" and
        // "NoHighlight" get none, which gives the tests fields without a match.
        Panel(login, "LoginUsernameBg").SetActive(false);
        Field(login, "LoginPassword", true);
        GameObject& signup = Panel(screen, "SignUp");
        Field(signup, "SignUpUsername");
        Panel(signup, "SignUpUsernameBg").SetActive(false);
        Panel(signup, "ExtraBg").SetActive(false);
        extra = &Field(screen, "Extra");
        noHighlight = &Field(screen, "NoHighlight");
        GameObject& local = Panel(screen, "Local");

        GameObject& console = Panel(screen, "ConsoleSignIn");
        Text& tag = FormLabel(console, "Gamertag");
        // Unlike the error label below, this one is not handed to the component; the tag is the
        // only mark set on it here.
        tag.gameObject().SetTag(SignUpXbox::kGamertagTag);
        signIn = &console.AddComponent<SignUpXbox>();
        signIn->error = &FormLabel(console, "Error");

        GameObject& welcomePanel = Panel(screen, "Welcome");
        Welcome& panel = welcomePanel.AddComponent<Welcome>();
        panel.welcome = &FormLabel(welcomePanel, "Greeting");
        panel.loginError = &FormLabel(welcomePanel, "Error");
        panel.changePasswordButton = &ButtonUnder(welcomePanel, "ChangePasswordButton");
        panel.logOutButton = &ButtonUnder(welcomePanel, "LogOut");
        GameObject& consoleLogOut = ButtonUnder(welcomePanel, "LogOutConsole");
        // The two log-out buttons start in opposite states, this one hidden and "LogOut" active,
        // so a test can tell a swap from a panel that leaves them alone.
        consoleLogOut.SetActive(false);
        panel.logOutButtonXBOXePC = &consoleLogOut;
        // The menu gets the same object as XBOXLiveSignUp below. It carries signIn, whose
        // autenticato flag the log-out test expects to be cleared.
        panel.SignUpXBOXLive = &console;
        welcome = &panel;

        // Added once all fields and panels exist, so the menu finds the whole tree when it
        // collects its fields.
        Menu& menu = screen.AddComponent<Menu>();
        menu.loggin = &login;
        menu.signup = &signup;
        menu.local = &local;
        menu.welcome = &welcomePanel;
        menu.XBOXLiveSignUp = &console;
        return menu;
    }

    /// Shows the menu and runs its first frame.
    void Open(AccountMenu& menu) {
        menu.gameObject().SetActive(true);
        Frames(2);
    }

    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> shown;
        for (const char* name : {"Welcome", "Login", "SignUp", "Local", "ConsoleSignIn"}) {
            // Reads the panel's own flag, which does not depend on its parents. Names come out in
            // the fixed order of the list above, so expected lists must use that order too.
            if (Under(*canvas, std::string("Login Menu/") + name)->activeSelf()) shown.push_back(name);
        }
        return shown;
    }
    std::string Focused() const {
        // Needs a current event system, as the result is dereferenced unchecked; with nothing
        // selected the answer is an empty path.
        GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        return selected != nullptr ? selected->Path() : std::string();
    }
    void Pad(const char* button, bool held) {
        // The value stays until the next call, so a button counts as held over all frames stepped
        // in between. Pad("a", true) sets "pad1:a" to 1.
        input->SetControl(std::string("pad1:") + button, held ? 1.0f : 0.0f);
    }
    bool KeyboardShown() const { return keyboard->gameObject().activeSelf(); }

    /// Edits the field and opens the keyboard for it with pad A, then lets A go.
    void OpenKeyboardOn(InputField& field) {
        MenuScreen::Focus(&field.gameObject());
        Frames(1);
        // A failed ASSERT leaves only this helper and the calling test runs on, so a test that
        // depends on the keyboard should check KeyboardShown itself.
        ASSERT_TRUE(field.isFocused());
        Pad("a", true);
        Frames(1);
        Pad("a", false);
        Frames(1);
    }

    GameObject* mainMenu = nullptr;
    TutMen* tutorial = nullptr;
    VirtualKeyboard* keyboard = nullptr;
    InputField* loginName = nullptr;
    InputField* extra = nullptr;
    InputField* noHighlight = nullptr;
    SignUpXbox* signIn = nullptr;
    // Held by the base type, so the same checks serve either welcome class BuildMenu is
    // instantiated with.
    WelcomePanel* welcome = nullptr;
};

// ---- the panels ---------------------------------------------------------------------------------

struct PanelRow {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    bool logged;
    DeviceType device;
    std::vector<std::string> shown;
};

class PanelTable : public AccountMenuTest, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(PanelTable, ThePanelsFollowTheLogInAndTheDevice) {
    const PanelRow& row = GetParam();
    Application::SetDeviceType(row.device);
    StartHub();
    // Written after the start-up, so this value stands when the menu runs its first frame,
    // whatever the start-up left there.
    hub->logged = row.logged;
    Open(BuildMenu());
    EXPECT_EQ(ShownPanels(), row.shown);
}

// The log-in decides first: a logged-in player sees Welcome alone on either device tried. Logged
// out, desktop and console get the console sign-in, while a handheld or unknown device gets the
// two forms; Local shows in all four cases.
const PanelRow kPanelRows[] = {
    {"LoggedInHandheld", true, DeviceType::Handheld, {"Welcome"}},
    {"LoggedInDesktop", true, DeviceType::Desktop, {"Welcome"}},
    {"Desktop", false, DeviceType::Desktop, {"Local", "ConsoleSignIn"}},
    {"Console", false, DeviceType::Console, {"Local", "ConsoleSignIn"}},
    {"Handheld", false, DeviceType::Handheld, {"Login", "SignUp", "Local"}},
    {"UnknownDevice", false, DeviceType::Unknown, {"Login", "SignUp", "Local"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, PanelTable, ::testing::ValuesIn(kPanelRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountMenuTest, ALogInOrOutShowsOnTheMenuInTheNextFrame) {
    Application::SetDeviceType(DeviceType::Handheld);
    StartHub();
    LoginMenu& menu = BuildMenu();
    Open(menu);
    EXPECT_EQ(ifsNames(menu), (std::vector<std::string>{"LoginUsername", "LoginPassword", "SignUpUsername",
                                                        "Extra", "NoHighlight"}))
        << "the fields are collected before the first frame hides a panel";
    // Only the hub's flag changes and nothing is called on the menu, so the menu has to pick it up
    // by itself within one frame.
    hub->logged = true;
    Frames(1);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Welcome"});
    hub->logged = false;
    Frames(1);
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Login", "SignUp", "Local"}));
}

// ---- B and the keyboard -------------------------------------------------------------------------

TEST_F(AccountMenuTest, BClosesTheKeyboardAndOnlyASecondPressLeaves) {
    Application::SetDeviceType(DeviceType::Handheld);
    StartHub();
    LoginMenu& menu = BuildMenu();
    Open(menu);
    OpenKeyboardOn(*loginName);
    ASSERT_TRUE(KeyboardShown());
    // Moves off the starting layer. Without this the two layer checks below would hold from the
    // start, since "layer1" is built active and "layer2" hidden.
    keyboard->pressKey("sym");

    Pad("b", true);
    Frames(1);
    EXPECT_FALSE(KeyboardShown());
    // Set by the press that closed the keyboard and cleared once B is up; until then the same
    // press must not count again as leaving the menu.
    EXPECT_TRUE(menu.alreadyBack);
    EXPECT_TRUE(loginName->readOnly);
    EXPECT_EQ(Focused(), loginName->gameObject().Path());
    EXPECT_TRUE(keyboard->Layer("layer1")->activeSelf());
    EXPECT_FALSE(keyboard->Layer("layer2")->activeSelf());
    Frames(10);  // still held
    EXPECT_TRUE(menu.gameObject().activeSelf()) << "the held button does not also leave";
    EXPECT_FALSE(mainMenu->activeSelf());

    // One frame has to pass with B up, or the next press would look like the same hold.
    Pad("b", false);
    Frames(1);
    EXPECT_FALSE(menu.alreadyBack);
    Pad("b", true);
    Frames(1);
    EXPECT_FALSE(menu.gameObject().activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
}

TEST_F(AccountMenuTest, TheMenusCloseLeavesTheUpperCaseLayerAsItIs) {
    Application::SetDeviceType(DeviceType::Handheld);
    StartHub();
    Open(BuildMenu());
    OpenKeyboardOn(*loginName);
    keyboard->pressKey("maiusc");
    Pad("b", true);
    Frames(1);
    EXPECT_FALSE(KeyboardShown());
    // Closing with B brings "layer1" back but does not hide this layer, so both are active at
    // once; "layer2" is hidden in the same situation, as the test above shows.
    EXPECT_TRUE(keyboard->Layer("layer1 MAIUSC")->activeSelf());
    EXPECT_TRUE(keyboard->Layer("layer1")->activeSelf());
}

TEST_F(AccountMenuTest, BackFromTheTutorialReturnsToPageFour) {
    StartHub();
    LoginMenu& menu = BuildMenu();
    tutorial->gameObject().SetActive(true);  // the tutorial has started before its page four opens the menu
    Frames(1);
    for (const bool fromTutorial : {false, true}) {
        // The first pass ends with the main menu active, so both screens are hidden again to let
        // the second pass show what Back does.
        Under(*canvas, "TutorialImage")->SetActive(false);
        mainMenu->SetActive(false);
        menu.setFromTutorial(fromTutorial);
        Open(menu);
        // Opened by hand, so the check below proves that Back closes it.
        keyboard->gameObject().SetActive(true);
        menu.Back();
        Frames(1);
        EXPECT_FALSE(menu.gameObject().activeSelf());
        EXPECT_TRUE(mainMenu->activeSelf());
        EXPECT_FALSE(KeyboardShown());
        // The main menu comes up in both passes; the tutorial joins it, with the focus on its
        // page-four button, only when the flag was set.
        EXPECT_EQ(Under(*canvas, "TutorialImage")->activeSelf(), fromTutorial);
        if (fromTutorial) {
            EXPECT_EQ(Focused(), tutorial->pageButtons[3]->Path());
        }
    }
}

TEST_F(AccountMenuTest, AOpensTheKeyboardForTheEditedFieldAndExitDoesNotReopenIt) {
    Application::SetDeviceType(DeviceType::Handheld);
    StartHub();
    Open(BuildMenu());
    loginName->SetText("race");
    MenuScreen::Focus(&loginName->gameObject());
    // Put at the start so that the later value of 4, the length of "race", can only come from the
    // keyboard's opening.
    loginName->SetCaretPosition(0);
    Frames(1);
    Pad("a", true);
    Frames(1);
    EXPECT_TRUE(KeyboardShown());
    EXPECT_EQ(keyboard->current.Get(), loginName);
    EXPECT_EQ(keyboard->currentWord, "race");
    EXPECT_EQ(loginName->caretPosition(), 4) << "the caret goes to the end";
    EXPECT_EQ(Focused(), keyboard->q->gameObject().Path());
    // The focus has moved to a key while A is still down; if the hold counted as a new press, the
    // word would no longer be "race".
    Frames(5);  // A still held on the keyboard's key
    EXPECT_EQ(keyboard->currentWord, "race");
    Pad("a", false);
    Frames(1);

    // "exit" pressed with A: the keyboard waits for A's release, and the field that takes the focus
    // back is not reopened.
    MenuScreen::Focus(Under(*keyboard->Layer("layer1"), "exit"));
    Frames(1);
    Pad("a", true);
    Frames(1);
    // Marks the hold that pressed "exit". The keyboard closes in the frame after A is let go, so
    // that A is no longer down when the field gets the focus back.
    EXPECT_TRUE(keyboard->alreadyA);
    Frames(3);
    EXPECT_TRUE(KeyboardShown()) << "open for every frame of the hold";
    Pad("a", false);
    Frames(1);
    EXPECT_FALSE(KeyboardShown());
    EXPECT_TRUE(loginName->isFocused());
    Frames(5);
    EXPECT_FALSE(KeyboardShown());
    EXPECT_TRUE(loginName->readOnly);
}

// ---- the console highlight ----------------------------------------------------------------------

TEST_F(AccountMenuTest, OnConsolesTheEditedFieldIsHighlightedAndReadOnly) {
    struct Case {
        DeviceType device;
        bool logged;
        bool highlighted;
    };
    // The highlight needs both a console and a logged-out player; the second and third cases each
    // change one of the two.
    for (const Case c : {Case{DeviceType::Console, false, true}, Case{DeviceType::Desktop, false, false},
                         Case{DeviceType::Console, true, false}}) {
        // Each case starts from an empty scene and repeats the scene-building part of SetUp, so no
        // flag or highlight carries over.
        world.Clear();
        Build(hubtest::SmallCatalogue());
        SetUpScreens();
        Application::SetDeviceType(c.device);
        StartHub();
        hub->logged = c.logged;
        Open(BuildMenu());
        GameObject* highlight = Under(*canvas, "Login Menu/SignUp/ExtraBg");
        // "Extra" sits directly under the menu and can be edited on a console, where Login and
        // SignUp are hidden. Its highlight lies under the hidden SignUp, which is why the check
        // reads activeSelf.
        MenuScreen::Focus(&extra->gameObject());
        Frames(1);
        ASSERT_TRUE(extra->isFocused());
        EXPECT_EQ(highlight->activeSelf(), c.highlighted);
        EXPECT_EQ(extra->readOnly, c.highlighted);
        MenuScreen::Focus(&noHighlight->gameObject());
        Frames(1);
        EXPECT_FALSE(highlight->activeSelf()) << "hidden once the field is no longer edited";
        EXPECT_FALSE(noHighlight->readOnly) << "a field without a highlight object is skipped";
    }
}

// ---- the welcome panel --------------------------------------------------------------------------

TEST_F(AccountMenuTest, TheGreetingsOfBothTwins) {
    StartHub();
    hub->logged = true;
    hub->username = "racerone";
    Open(BuildMenu<LoginMenu, WelcomeBack>());
    EXPECT_EQ(welcome->welcome->text, "Welcome back,\nracerone");
    EXPECT_FALSE(welcome->logOutButton->activeSelf()) << "on a desktop";
    EXPECT_TRUE(welcome->logOutButtonXBOXePC->activeSelf());
    EXPECT_TRUE(welcome->XBOXLiveCheck);

    // The second pair of classes gets a scene of its own; BuildMenu then points welcome at the new
    // panel.
    world.Clear();
    Build(hubtest::SmallCatalogue());
    SetUpScreens();
    StartHub();
    hub->logged = true;
    hub->username = "racerone";
    Open(BuildMenu<LoginMenuManager, WelcomeBackManager>());
    EXPECT_EQ(welcome->welcome->text, "Welcome back, racerone!");
    EXPECT_EQ(Focused(), welcome->logOutButtonXBOXePC->Path());
    // Moves the focus away by hand; one frame later it must be back on the console log-out button.
    MenuScreen::Focus(welcome->changePasswordButton.Get());
    Frames(1);
    EXPECT_EQ(Focused(), welcome->logOutButtonXBOXePC->Path()) << "the twin keeps the focus";
}

TEST_F(AccountMenuTest, OnAHandheldTheWelcomePanelKeepsTheScenesButtons) {
    Application::SetDeviceType(DeviceType::Handheld);
    StartHub();
    hub->logged = true;
    Open(BuildMenu());
    // These are the states BuildMenu left, so on a handheld the panel has switched none of the
    // three buttons.
    EXPECT_TRUE(welcome->changePasswordButton->activeSelf());
    EXPECT_TRUE(welcome->logOutButton->activeSelf());
    EXPECT_FALSE(welcome->logOutButtonXBOXePC->activeSelf());
    EXPECT_FALSE(welcome->XBOXLiveCheck);
}

TEST_F(AccountMenuTest, LogOutAsksForARestartAndSavesTheLoggedOutProfile) {
    StartHub();
    hub->logged = true;
    hub->username = "racerone";
    Open(BuildMenu());
    // Set by hand so that the check after logOut can see it cleared.
    signIn->autenticato = true;
    welcome->logOut();
    EXPECT_EQ(welcome->loginError->text, "Logout requested. Please Restart the game!");
    EXPECT_FALSE(signIn->autenticato);
    EXPECT_FALSE(hub->logged);
    EXPECT_EQ(hub->username, "");
    // StartHub deleted the file the start-up wrote, so one that exists now was written since.
    ASSERT_TRUE(SaveWritten()) << "so the restart does not bring the log-in back";
    const DataSave saved = Saved();
    EXPECT_FALSE(saved.logged);
    EXPECT_EQ(saved.username, "");
    Frames(1);
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Local", "ConsoleSignIn"}));
}

TEST_F(AccountMenuTest, LocalSavesTheLoggedOutProfileAndShowsTheMainMenu) {
    StartHub();
    hub->logged = true;
    hub->username = "racerone";
    LoginMenu& menu = BuildMenu();
    Open(menu);
    // Playing locally also logs the player out: the hub held true and "racerone", and the file
    // must hold false and an empty name.
    menu.Local();
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_FALSE(menu.gameObject().activeSelf());
    ASSERT_TRUE(SaveWritten());
    const DataSave saved = Saved();
    EXPECT_FALSE(saved.logged);
    EXPECT_EQ(saved.username, "");
}

TEST_F(AccountMenuTest, BeforeTheHubStartUpNeitherLocalNorLogOutWrites) {
    LoginMenu& menu = BuildMenu();
    Open(menu);
    // Nobody is logged in, so the menu would not show this panel; it is activated by hand to reach
    // logOut.
    welcome->gameObject().SetActive(true);
    Frames(1);
    welcome->logOut();
    menu.Local();
    EXPECT_FALSE(SaveWritten());
    // Without a started hub only the saving is left out; Local still leads to the main menu.
    EXPECT_TRUE(mainMenu->activeSelf());
}

// ---- the name panel -----------------------------------------------------------------------------

TEST_F(AccountMenuTest, ANameIsTakenAtOnceAndTheMainMenuFollowsASecondLater) {
    StartHub();
    hub->username = "";
    GameObject& panel = Screen("NameSelection");
    NameSelection& names = panel.AddComponent<NameSelection>();
    names.username = &Field(panel, "NameField");
    GameObject& loading = Screen("LoadingImage");
    // Switched on so that the last check can see it hidden along with the name panel.
    loading.SetActive(true);
    panel.SetActive(true);
    Frames(1);

    names.Button();  // an empty name does nothing
    // Longer than the 55 frames after which a valid name has closed the panel below, so a delay
    // started by the empty name would show.
    Frames(60);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(hub->gameObject().activeSelf());
    EXPECT_FALSE(SaveWritten());

    names.username->SetText("Ace");
    Frames(1);
    names.Button();
    EXPECT_EQ(hub->username, "Ace");
    // StartHub had hidden the hub; taking the name activates it at once, and it is hidden again
    // when the main menu appears.
    EXPECT_TRUE(hub->gameObject().activeSelf());
    EXPECT_FALSE(hub->logged) << "the log-in flag is not touched";
    ASSERT_TRUE(SaveWritten()) << "a Play that rebuilds the hub from the file keeps the name";
    EXPECT_EQ(Saved().username, "Ace");
    // The two waits bracket the delay: nothing may change by frame 45, and the switch must be done
    // by frame 55.
    Frames(45);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(mainMenu->activeSelf());
    Frames(10);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(hub->gameObject().activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_TRUE(Under(*canvas, "Money")->activeSelf());
    EXPECT_FALSE(loading.activeSelf());
}

}  // namespace
}  // namespace accounttest
