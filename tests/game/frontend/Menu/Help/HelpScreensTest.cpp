// The help and information screens on the hub fixture's menu scene: a three-page stand-in
// tutorial, the picture guide with three pictures, the credits, and the two links with a captured
// launcher.
#include <optional>

#include "frontend/Menu/CreditsMenu.h"
#include "frontend/Menu/TutMen.h"
#include "frontend/Menu/UrlOpener.h"
#include "frontend/Menu/WikiManager.h"
#include "platform/core/Reflection.h"
#include "platform/net/Browser.h"
#include "platform/ui/Selectable.h"
#include "tests/support/HubFixture.h"

namespace {

using namespace hubtest;

/// Counts the select events a control receives.
class SelectCounter : public Component, public ISelectHandler {
public:
    // A count rather than a flag, so that a test can tell one select event from two.
    int selects = 0;
    void OnSelect(BaseEventData*) override { ++selects; }
};

class HelpScreensTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Build(SmallCatalogue());
        mainMenu = &Screen("MainMenu");
        // Links are recorded in opened instead of starting a browser, and true reports a
        // successful launch. The earlier launcher is kept for TearDown.
        previousLauncher = SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The recording launcher captures this fixture, so it must be taken out before the fixture
        // is gone.
        SetUrlLauncher(previousLauncher);
        HubFixture::TearDown();
    }

    // Lets the hub run its start-up in one shown frame and then hides it. The guide tests that
    // expect a save call this first.
    void StartHub() {
        OpenHub();
        world.Step(kDt);
        hub->gameObject().SetActive(false);
    }

    // ---- the tutorial: pages 1 to 3, each with its "Next"; page 17's button for the focus case ----
    TutMen& BuildTutorial() {
        GameObject& screen = Screen("TutorialImage");
        tutorial = &screen.AddComponent<TutMen>();
        // Pages are numbered from 1 and slots from 0: "Page01" has its button in slot 0, "Page03"
        // in slot 2. The single leading zero in the name limits this loop to 9 pages.
        for (int n = 1; n <= 3; ++n) {
            GameObject& page = GameObject::Create("Page0" + std::to_string(n), &screen.transform());
            GameObject& next = ButtonUnder(page, "Next");
            next.AddComponent<SelectCounter>();
            tutorial->pageButtons[static_cast<std::size_t>(n - 1)] = &next;
        }
        tutorial->t1 = Under(screen, "Page01");
        GameObject& later = GameObject::Create("Page17", &screen.transform());
        // Slot 16 belongs to page 17; the slots between stay unset, so a test must not send their
        // focus operations.
        tutorial->pageButtons[16] = &ButtonUnder(later, "Next");
        tutorial->pageButtons[16]->AddComponent<SelectCounter>();
        tutorial->loginBackButton = &ButtonUnder(later, "LoginBack");
        tutorial->playButton = &ButtonUnder(later, "Play");
        tutorial->backIm = &ButtonUnder(screen, "Back");
        return *tutorial;
    }
    // Works only for a control that was given a SelectCounter, here the "Next" buttons.
    // "LoginBack" and "Play" have none and would end in a null pointer.
    static int Selects(GameObject& control) { return control.GetComponent<SelectCounter>()->selects; }
    static GameObject* Focused() { return EventSystem::current()->currentSelectedGameObject(); }
    /// What a page's "Next" does in the scene: its page off, the next on, the focus operation.
    void PressNext(int page) {
        Under(tutorial->gameObject(), "Page0" + std::to_string(page))->SetActive(false);
        Under(tutorial->gameObject(), "Page0" + std::to_string(page + 1))->SetActive(true);
        // The operation is called by name, and a false result means that nothing took the message.
        ASSERT_TRUE(tutorial->SendMessage("t" + std::to_string(page + 1)));
    }

    // ---- the guide with three pictures ----
    WikiManager& BuildGuide() {
        GameObject& screen = Screen("Wiki");
        screen.AddComponent<EventSystem>();
        guide = &screen.AddComponent<WikiManager>();
        guide->welcomeText = &GameObject::Create("Welcome", &screen.transform());
        guide->imageSpace = &GameObject::Create("Picture", &screen.transform()).AddComponent<Image>();
        for (int k = 0; k < 3; ++k) {
            auto sprite = std::make_shared<Sprite>();
            // Names count from 1, so the picture shown after the k-th press is "picture k".
            sprite->name = "picture " + std::to_string(k + 1);
            guide->images.push_back(sprite);
        }
        guide->nextButton = &ButtonUnder(screen, "Next");
        return *guide;
    }
    // The step lets the guide's first frame run before a test looks at it.
    void OpenGuide() {
        guide->gameObject().SetActive(true);
        world.Step(kDt);
    }
    std::string Picture() const {
        // Before the first Next no sprite may be set, so this answers "none" instead of reading
        // through a null pointer.
        return guide->imageSpace->sprite ? guide->imageSpace->sprite->name : std::string("none");
    }

    void HoldB(bool held) { input->SetControl("pad1:b", held ? 1.0f : 0.0f); }

    GameObject* mainMenu = nullptr;
    // Null until BuildTutorial runs, as guide is until BuildGuide; the helpers that use them must
    // come after.
    TutMen* tutorial = nullptr;
    WikiManager* guide = nullptr;
    std::vector<std::string> opened;
    UrlLauncher previousLauncher;
};

// ---- tutorial --------------------------------------------------------------------------------------

TEST_F(HelpScreensTest, TheTutorialStartsOnPageOneWithItsFocusAndTheBackControlOnlyWithTheFlag) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "tutorial flag set" : "tutorial flag clear");
        // Each round needs a fresh scene. This ends the set-up made by GoogleTest or by the round
        // before, and the last SetUp is matched by GoogleTest's own TearDown.
        TearDown();
        SetUp();
        // The flag must be in place before the screen is shown, because the start decides about
        // the back control.
        hub->tutorial = flag;
        BuildTutorial();
        tutorial->gameObject().SetActive(true);
        world.Step(kDt);
        EXPECT_TRUE(Under(tutorial->gameObject(), "Page01")->activeSelf());
        // BuildTutorial does not switch the later pages off, so the tutorial itself has to.
        EXPECT_FALSE(Under(tutorial->gameObject(), "Page02")->activeSelf());
        EXPECT_FALSE(Under(tutorial->gameObject(), "Page17")->activeSelf());
        EXPECT_EQ(tutorial->backIm->activeSelf(), flag);
        EXPECT_EQ(Focused(), tutorial->pageButtons[0].Get());
        EXPECT_GE(Selects(*tutorial->pageButtons[0]), 1) << "the first start raises the select event";
    }
}

TEST_F(HelpScreensTest, AReopenedTutorialKeepsItsPage) {
    BuildTutorial();
    tutorial->gameObject().SetActive(true);
    world.Step(kDt);
    // Two presses lead from page 1 to page 3, whose button is in slot 2.
    PressNext(1);
    PressNext(2);
    tutorial->gameObject().SetActive(false);
    world.Step(kDt);
    tutorial->gameObject().SetActive(true);
    world.Step(kDt);
    // Showing the screen again must not repeat the first start, which would put page 1 back.
    EXPECT_TRUE(Under(tutorial->gameObject(), "Page03")->activeSelf());
    EXPECT_FALSE(Under(tutorial->gameObject(), "Page01")->activeSelf());
    EXPECT_EQ(Focused(), tutorial->pageButtons[2].Get());
}

TEST_F(HelpScreensTest, TheFocusOperationsMoveTheFocusWithoutASecondSelectEvent) {
    BuildTutorial();
    tutorial->gameObject().SetActive(true);
    world.Step(kDt);
    GameObject& page17 = *tutorial->pageButtons[16];
    Under(tutorial->gameObject(), "Page17")->SetActive(true);
    ASSERT_TRUE(tutorial->SendMessage("t17"));
    EXPECT_EQ(Focused(), &page17);
    // Moving the focus already raises one event. An operation that also raised it by hand would
    // count 2.
    EXPECT_EQ(Selects(page17), 1) << "selected once, by the move itself";
    ASSERT_TRUE(tutorial->SendMessage("loginBack"));
    EXPECT_EQ(Focused(), tutorial->loginBackButton.Get());
    ASSERT_TRUE(tutorial->SendMessage("playButtonf"));
    EXPECT_EQ(Focused(), tutorial->playButton.Get());
    // Callers name these operations in strings, so a renamed or missing method would not show up
    // when compiling. Page 1 has no operation in this check.
    for (int n = 2; n <= TutMen::kPages; ++n)
        EXPECT_NE(tutorial->typeInfo().FindMethod("t" + std::to_string(n)), nullptr) << n;
    EXPECT_NE(tutorial->typeInfo().FindField("t29b"), nullptr);
}

// ---- picture guide ---------------------------------------------------------------------------------

TEST_F(HelpScreensTest, TheGuideShowsItsPicturesAtFullBrightnessThenLeavesMarkedCompleted) {
    // Without the hub's start-up the guide would not write the flag that Saved() is asked for
    // below.
    StartHub();
    BuildGuide();
    OpenGuide();
    // Until the first Next the picture area is dimmed behind the welcome text.
    EXPECT_EQ(guide->imageSpace->color, WikiManager::kDimmed);
    EXPECT_EQ(Focused(), guide->nextButton.Get());
    for (int k = 1; k <= 3; ++k) {
        guide->Next();
        EXPECT_EQ(Picture(), "picture " + std::to_string(k));
        EXPECT_EQ(guide->imageSpace->color, WikiManager::kLit);
        EXPECT_FALSE(guide->welcomeText->activeSelf());
        EXPECT_TRUE(guide->gameObject().activeSelf());
    }
    // With three pictures the fourth press finds none left, so it closes the guide and marks it
    // completed.
    guide->Next();
    EXPECT_FALSE(guide->gameObject().activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_TRUE(Saved().wiki);

    // Reopened after every picture was shown: the first Next leaves.
    mainMenu->SetActive(false);
    OpenGuide();
    // The position in the pictures survives closing, so the guide does not start over from the
    // first one.
    guide->Next();
    EXPECT_FALSE(guide->gameObject().activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
}

TEST_F(HelpScreensTest, HoldingBLeavesTheGuideAtOnceMarkedCompleted) {
    StartHub();
    BuildGuide();
    OpenGuide();
    // No picture has been shown yet: leaving early counts as completed too, both in the hub and in
    // the save.
    HoldB(true);
    world.Step(kDt);
    EXPECT_FALSE(guide->gameObject().activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_TRUE(hub->wikiCompleted);
    EXPECT_TRUE(Saved().wiki);
}

TEST_F(HelpScreensTest, TheGuideWritesNoFileBeforeTheHubsStartUp) {
    // StartHub is left out on purpose. Completed may then set the guide's own flag, but must not
    // create a player file.
    BuildGuide();
    OpenGuide();
    guide->Completed();
    EXPECT_TRUE(guide->wikiCompleted);
    EXPECT_FALSE(File::Exists(PlayerPath()));
}

// ---- credits ---------------------------------------------------------------------------------------

TEST_F(HelpScreensTest, HoldingBOnTheCreditsPressesItsBackButton) {
    GameObject& screen = Screen("Credits");
    screen.AddComponent<CreditsMenu>();
    // This listener alone closes the screen in the test, so the screen going away proves that the
    // button was pressed.
    ButtonUnder(screen, "FluentBack").GetComponent<Button>()->onClick.AddListener([&] {
        mainMenu->SetActive(true);
        screen.SetActive(false);
    });
    screen.SetActive(true);
    world.Step(kDt);
    // A frame without B must leave the credits open.
    EXPECT_TRUE(screen.activeSelf());
    HoldB(true);
    world.Step(kDt);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
}

// ---- links -----------------------------------------------------------------------------------------

struct LinkCase {
    DeviceType device;
    // The address used for both the Desktop and the Console device type.
    const char* desktopConsole;
    const char* handheld;
    const char* opened;  // "" for none
};

TEST_F(HelpScreensTest, TheStoreLinkFollowsTheDeviceAndOpensOnlyHttps) {
    // The first three rows choose an address by device. In the last four nothing may open: an
    // unknown device, an empty address, plain http and a javascript address.
    const LinkCase cases[] = {
        {DeviceType::Desktop, "https://store.example/pc", "https://play.example/app",
         "https://store.example/pc"},
        {DeviceType::Console, "https://store.example/pc", "https://play.example/app",
         "https://store.example/pc"},
        {DeviceType::Handheld, "https://store.example/pc", "https://play.example/app",
         "https://play.example/app"},
        {DeviceType::Unknown, "https://store.example/pc", "https://play.example/app", ""},
        {DeviceType::Desktop, "", "https://play.example/app", ""},
        {DeviceType::Desktop, "http://store.example/pc", "https://play.example/app", ""},
        {DeviceType::Handheld, "https://store.example/pc", "javascript:alert(1)", ""},
    };
    GameObject& button = ButtonUnder(*mainMenu, "Store");
    UrlOpener& store = button.AddComponent<UrlOpener>();
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.desktopConsole) + " / " + c.handheld);
        opened.clear();
        Application::SetDeviceType(c.device);
        // The component already exists when the settings change, so Open has to read them at every
        // call.
        Settings::Put("store.desktopConsoleUrl", Value(c.desktopConsole));
        Settings::Put("store.handheldUrl", Value(c.handheld));
        store.Open();
        // The field takes the address even when it is refused; only the launch is held back.
        EXPECT_EQ(store.microsoftStoreUrl, c.desktopConsole) << "the fields come from the settings";
        EXPECT_EQ(store.googlePlayUrl, c.handheld);
        if (*c.opened == '\0') {
            EXPECT_TRUE(opened.empty());
        } else {
            // One entry exactly, so a second launch would fail as well.
            EXPECT_EQ(opened, std::vector<std::string>{c.opened});
        }
    }
}

TEST_F(HelpScreensTest, TheMakersPageComesFromTheSettings) {
    WikiUrlOpener& about = ButtonUnder(*mainMenu, "About").AddComponent<WikiUrlOpener>();
    for (const char* url : {"https://maker.example/game", "ftp://maker.example/game", ""}) {
        opened.clear();
        Settings::Put("maker.gameInfoUrl", Value(url));
        about.Open();
        EXPECT_EQ(about.wikiUrl, url);
        EXPECT_EQ(opened.size(), std::string(url).rfind("https://", 0) == 0 ? 1u : 0u) << url;
    }
}

}  // namespace
