// The settings screen on the hub fixture's menu scene: the controls page by scheme and device, a
// scheme chosen into the showroom car, the shop and the save, the rank reset, and B back.
#include <array>
#include <functional>

#include "frontend/Menu/OptionMenuManager.h"
#include "tests/support/HubFixture.h"

namespace {

using namespace hubtest;

// Wires the settings screen by hand, since its references are plain fields that a test has to
// fill. A test normally calls StartHubWith to put a known profile in place, then Open to show the
// screen, and then calls the menu's own methods. The helpers below turn five objects into a string
// of digits, so a whole row can be compared at once.
class OptionMenuTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Build(SmallCatalogue());
        GameObject& screen = Screen("OptionMenu");
        screen.AddComponent<EventSystem>();
        options = &screen.AddComponent<OptionMenuManager>();
        options->controls = &ButtonUnder(screen, "Controls");
        options->graphics = &ButtonUnder(screen, "Graphics");
        options->audioSettings = &ButtonUnder(screen, "Audio");
        options->ranks = &ButtonUnder(screen, "ResetRank");
        options->settingsText = &GameObject::Create("Title", &screen.transform());
        options->settingsText->AddComponent<Text>();
        // The three arrays run in step: index k holds the button, mark and picture of scheme k +
        // 1. For example, k = 3 ties Input4, c4 and XBOXinputsImage to scheme 4. Reordering one
        // array alone would pair a scheme with another's picture.
        const std::array<Ref<GameObject> OptionMenuManager::*, 5> buttons = {
            &OptionMenuManager::Input1, &OptionMenuManager::Input2, &OptionMenuManager::Input3,
            &OptionMenuManager::Input4, &OptionMenuManager::Input5};
        const std::array<Ref<GameObject> OptionMenuManager::*, 5> marks = {
            &OptionMenuManager::c1, &OptionMenuManager::c2, &OptionMenuManager::c3, &OptionMenuManager::c4,
            &OptionMenuManager::c5};
        const std::array<Ref<GameObject> OptionMenuManager::*, 5> pictures = {
            &OptionMenuManager::InputVJoystick, &OptionMenuManager::InputTilt,
            &OptionMenuManager::InputSlider, &OptionMenuManager::XBOXinputsImage,
            &OptionMenuManager::InputButtons};
        for (int k = 0; k < 5; ++k) {
            options->*buttons[static_cast<std::size_t>(k)] =
                &ButtonUnder(screen, ("Input" + std::to_string(k + 1)).c_str());
            // Marks are switched off here but the pictures below are not, so a later "00000" for
            // the pictures is not this loop's doing.
            options->*marks[static_cast<std::size_t>(k)] =
                &GameObject::Create("c" + std::to_string(k + 1), &screen.transform());
            (options->*marks[static_cast<std::size_t>(k)])->SetActive(false);
            options->*pictures[static_cast<std::size_t>(k)] =
                &GameObject::Create("picture" + std::to_string(k + 1), &screen.transform());
        }
        GameObject& back = ButtonUnder(screen, "FluentBack");
        // Both screens are looked up by name at click time, which is why "MainMenu" can be built
        // after this listener is added.
        back.GetComponent<Button>()->onClick.AddListener([] {
            MenuScreen::FindScreen("MainMenu")->SetActive(true);
            MenuScreen::FindScreen("OptionMenu")->SetActive(false);
        });
        Screen("MainMenu");
    }

    // The record is saved before OpenHub so that the hub starts up from it. The default rating of
    // 1100 and 3 placement games both differ from the reset values of 1000 and 10, so a reset
    // can't go unnoticed.
    void StartHubWith(int scheme, float elo = 1100.0f, int gameToRank = 3) {
        DataSave record = RecordFor(SmallCatalogue());
        record.Control = scheme;
        record.ELO = elo;
        record.GameToRank = gameToRank;
        SaveSystem::SavePlayer(record);
        OpenHub();
        world.Step(kDt);
        hub->gameObject().SetActive(false);
    }
    void Open() {
        options->gameObject().SetActive(true);
        world.Step(kDt);
    }
    /// Which of the five (marks or pictures) are shown, as "10000".
    std::string ShownOf(std::array<GameObject*, 5> objects) const {
        // The leftmost digit stands for scheme 1. It reads each object's own flag, so a hidden
        // parent screen does not turn a digit to 0.
        std::string shown;
        for (GameObject* o : objects) shown += o->activeSelf() ? '1' : '0';
        return shown;
    }
    std::string Marks() const {
        return ShownOf(
            {options->c1.Get(), options->c2.Get(), options->c3.Get(), options->c4.Get(), options->c5.Get()});
    }
    std::string Pictures() const {
        return ShownOf({options->InputVJoystick.Get(), options->InputTilt.Get(), options->InputSlider.Get(),
                        options->XBOXinputsImage.Get(), options->InputButtons.Get()});
    }
    // Tells whether the buttons can be pressed, not whether they are visible; on a console they
    // differ in this only.
    std::string Interactable() const {
        std::string usable;
        for (GameObject* b : {options->Input1.Get(), options->Input2.Get(), options->Input3.Get(),
                              options->Input4.Get(), options->Input5.Get()})
            usable += b->GetComponent<Button>()->interactable() ? '1' : '0';
        return usable;
    }
    std::string Title() const { return options->settingsText->GetComponent<Text>()->text; }

    OptionMenuManager* options = nullptr;
};

struct ControlsCase {
    int scheme;
    DeviceType device;
    const char* marks;
    const char* pictures;
    const char* interactable;
};

TEST_F(OptionMenuTest, TheControlsPageShowsTheStoredSchemeAndOnAConsoleOnlyTheGamePad) {
    // Schemes 3 and 4 replace whatever the page showed, while 0 and 7 lie outside 1 to 5 and match
    // no button, so the leftovers set further down must survive.
    const ControlsCase cases[] = {
        {3, DeviceType::Desktop, "00100", "00100", "11111"},
        {4, DeviceType::Console, "00010", "00010", "00010"},
        {0, DeviceType::Desktop, "11000", "01000", "11111"},  // left as they were
        {7, DeviceType::Desktop, "11000", "01000", "11111"},
    };
    for (const ControlsCase& c : cases) {
        SCOPED_TRACE(c.scheme);
        // The loop rebuilds the scene by hand. googletest has already run SetUp once and will run
        // TearDown once more at the end, so this order keeps the calls paired.
        TearDown();
        SetUp();
        Application::SetDeviceType(c.device);
        StartHubWith(c.scheme);
        Open();
        EXPECT_EQ(Title(), "--- Settings ---");
        EXPECT_EQ(Pictures(), "00000");
        // What an earlier visit left on the page.
        options->c1->SetActive(true);
        options->c2->SetActive(true);
        options->InputTilt->SetActive(true);
        // With scheme 3, Controls must clear c1, c2 and the tilt picture set just above and show
        // the third of each, giving "00100" twice. With scheme 0 the same leftovers stay, as
        // "11000" and "01000".
        options->Controls();
        EXPECT_EQ(Title(), "--- Controls ---");
        EXPECT_FALSE(options->controls->activeSelf());
        EXPECT_TRUE(options->Input5->activeSelf());
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(Pictures(), c.pictures);
        EXPECT_EQ(Interactable(), c.interactable);
    }
}

TEST_F(OptionMenuTest, ChoosingASchemeReachesTheShowroomCarTheShopAndTheSave) {
    StartHubWith(4);
    Open();
    options->Controls();
    // Sends the click by method name. The assertion stops the test if nothing receives it, before
    // the checks below fail for a misleading reason. The profile started on scheme 4, so a 2 in
    // any of them comes from this click.
    ASSERT_TRUE(options->SendMessage("click2"));
    EXPECT_EQ(hub->car->GetComponent<TevosCarController>()->Control, 2);
    EXPECT_EQ(shop->CarControl, 2);
    EXPECT_EQ(Saved().Control, 2);
    EXPECT_EQ(Marks(), "01000");
    EXPECT_EQ(Pictures(), "01000");
    EXPECT_EQ(options->selected, 2);
    // A car built from now on carries it too.
    GameObject& next = shop->CreatePlayer(1);
    EXPECT_EQ(next.GetComponent<TevosCarController>()->Control, 2);
}

TEST_F(OptionMenuTest, TheRankResetRestoresTheRatingAndPlacementGamesAtOnce) {
    for (bool withSave : {true, false}) {
        SCOPED_TRACE(withSave ? "with a save" : "with the save gone");
        TearDown();
        SetUp();
        StartHubWith(4, 1250.0f, 0);
        // Deleted only after the hub has started, so the hub keeps the values it loaded while the
        // reset finds no file on disk.
        if (!withSave) File::Delete(PlayerPath());
        Open();
        options->Ranks();
        // No frame is stepped after Ranks, so the hub, the save and the title must all have
        // changed within the call itself.
        EXPECT_FLOAT_EQ(hub->ELO, 1000.0f);
        EXPECT_EQ(hub->GameToRank, 10);
        EXPECT_FLOAT_EQ(Saved().ELO, 1000.0f);
        EXPECT_EQ(Saved().GameToRank, 10);
        EXPECT_EQ(Title(), "Rank restored!");
        EXPECT_FALSE(options->ranks->activeSelf());
    }
}

TEST_F(OptionMenuTest, HoldingBOnAnyPageShowsTheMainMenu) {
    StartHubWith(4);
    // Lambdas, not member pointers: GCC's UBSan misreads a call through one as a misaligned `this`.
    const std::function<void(OptionMenuManager&)> pages[] = {[](OptionMenuManager& o) { o.Controls(); },
                                                             [](OptionMenuManager& o) { o.Graphics(); },
                                                             [](OptionMenuManager& o) { o.Audio(); }};
    for (const auto& page : pages) {
        // The previous pass left the screen hidden, so it has to be opened again for the next
        // page.
        Open();
        page(*options);
        input->SetControl("pad1:b", 1.0f);
        world.Step(kDt);
        EXPECT_FALSE(options->gameObject().activeSelf());
        EXPECT_TRUE(MenuScreen::FindScreen("MainMenu")->activeSelf());
        EXPECT_EQ(options->eventSystem->firstSelectedGameObject.Get(), options->controls.Get());
        // B is released and the main menu hidden before the next pass. Otherwise the step inside
        // Open would see B still held, and the main menu would count as shown without the page
        // having done it.
        input->SetControl("pad1:b", 0.0f);
        MenuScreen::FindScreen("MainMenu")->SetActive(false);
    }
}

// StartHubWith is left out on purpose: the scheme choice and the rank reset run with no profile
// loaded, and neither may create a save file.
TEST_F(OptionMenuTest, NothingIsWrittenBeforeTheHubsStartUp) {
    Open();
    options->ChooseScheme(3);
    options->Ranks();
    EXPECT_FALSE(File::Exists(PlayerPath()));
}

}  // namespace
