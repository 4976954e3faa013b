// The two-player setup on the launch fixture's menu scene: player two's car screen and level
// screen, the car shop opened for player one, and the launch followed into the two-player scene.
#include <string>
#include <vector>

#include "cars/Driving/P2_TevosCarController.h"
#include "cars/PlayerScript/P2_Health.h"
#include "frontend/Menu/CustomizationMenuManager.h"
#include "frontend/Menu/GarageMultiplayerMenu.h"
#include "frontend/Menu/LevelMultiplayerMenu.h"
#include "frontend/Menu/SelMulMen.h"
#include "frontend/Menu/SelectionMultiplayerManager.h"
#include "tests/game/frontend/Menu/Launch/LaunchFixture.h"

namespace launchtest {
namespace {

// The position in this list is the level number. A deathmatch launch expects the same name with
// "_DeathMatch" added, so level 1 gives "City_MP" or "City_MP_DeathMatch".
const std::vector<std::string> kTwoPlayerScenes = {"Desert_MP", "City_MP", "Roundabout_MP"};

class TwoPlayerSetupTest : public LaunchFixture {
protected:
    void SetUp() override {
        // The base set-up and the menu come before the hub's start. The two-player screens are
        // left to each test, because their types and the number of cars vary.
        LaunchFixture::SetUp();
        BuildMenu();
        StartHub();
    }

    /// The two-player screens; player two's catalogue has `p2Cars` cars (the car shop has two).
    template <class Hub = SelectionMultiplayerManager, class Cars = GarageMultiplayerMenu,
              class Levels = LevelMultiplayerMenu>
    void BuildTwoPlayer(int p2Cars = 3) {
        GameObject& hubScreen = *ScreenNamed("Selection Menu Multiplayer");
        twoHub = &hubScreen.AddComponent<Hub>();
        // The rank buttons are members of SelectionMultiplayerManager, so a hub of another type
        // skips this step.
        if (auto* current = dynamic_cast<SelectionMultiplayerManager*>(twoHub)) {
            current->ranks = &ButtonUnder(hubScreen, "Ranks");
            current->ranksDM = &ButtonUnder(hubScreen, "RanksDM");
        }

        GameObject& carScreen = Screen("Garage Menu Multiplayer");
        cars = &carScreen.AddComponent<Cars>();
        // "CONFIRM" and "Confirm" are two separate children whose names differ in case alone.
        for (const char* name : {"Left", "Right", "CONFIRM", "Confirm", "Back"}) ButtonUnder(carScreen, name);
        cars->checkMark = &GameObject::Create("CheckMark", &carScreen.transform());
        cars->look = Under(*GameObject::Find("Piattaforma"), "Look");
        cars->startLook = GameObject::Find("StartLook");
        // The count is stored apart from the list, so it must match the number of templates pushed
        // below.
        cars->nPrefabs = p2Cars;
        for (int i = 0; i < p2Cars; ++i)
            cars->Prefabs.push_back(PlayerTwoTemplate("P2Car" + std::to_string(i)));

        GameObject& levelScreen = Screen("Level Menu Multiplayer");
        levelList = &levelScreen.AddComponent<Levels>();
        // nArenas, Scenes, names and Images go together: three entries each, read with the same
        // level index.
        levelList->nArenas = 3;
        levelList->Scenes = kTwoPlayerScenes;
        levelList->names = {"Desert", "City", "Roundabout"};
        levelList->Box = &GameObject::Create("Picture", &levelScreen.transform()).AddComponent<Image>();
        levelList->checkMark =
            &GameObject::Create("CheckMark", &levelScreen.transform()).AddComponent<Image>();
        levelList->select = &ButtonUnder(levelScreen, "Select");
        for (int i = 0; i < 3; ++i) {
            auto sprite = std::make_shared<Sprite>();
            // The sprite carries the scene's name so that a test can tell which picture is on
            // display.
            sprite->name = kTwoPlayerScenes[static_cast<std::size_t>(i)];
            levelList->Images.push_back(sprite);
        }
        GameObject& label = GameObject::Create("MapName", &levelScreen.transform());
        label.AddComponent<Text>();
        // The first cast succeeds for a LevMulMen as well, since levelList already has the base
        // type. The second one is what leaves mapName unset on that twin.
        if (auto* current = dynamic_cast<LevelMultiplayerMenu*>(levelList);
            current && !dynamic_cast<LevMulMen*>(levelList))
            current->mapName = &label;
        Screen("DMRankings");
        Screen("Gameplay Menu Multiplayer");
        // Added when absent, so a screen that already has the component does not get a second one.
        if (!MenuScreen::FindScreen("Customization Menu")->GetComponent<CustomizationMenuManager>())
            MenuScreen::FindScreen("Customization Menu")->AddComponent<CustomizationMenuManager>();
    }

    TemplateRef PlayerTwoTemplate(const std::string& name) {
        // No add-ons, a dark grey body with three material slots, and paint on slot 0. The grey is
        // compared again in the test of the unpainted car.
        TemplateRef tmpl = CarTemplate(name, {0, {0.2f, 0.2f, 0.2f, 1.0f}, 3, {0}});
        // The tag and scripts go on the prototype, so the cars made from this template carry them
        // too.
        GameObject& root = *tmpl->prototype;
        root.SetTag("Player2");
        root.AddComponent<P2_TevosCarController>();
        root.AddComponent<P2_Health>();
        return tmpl;
    }

    /// Menu Play2PlayerGame: the two-player hub on, its start run.
    void OpenTwoPlayerHub() {
        // The one-player hub goes off first, so that the two hubs are not active together.
        hub->gameObject().SetActive(false);
        MainMenuManager::OpenTwoPlayerHub(nullptr);
        world.Step(kDt);
    }
    void Hold(const char* control, bool held) { input->SetControl(control, held ? 1.0f : 0.0f); }
    // The button is still down when this returns. A test can therefore run another frame on the
    // same press and check that the next screen does not act on it too; ReleaseB ends the press.
    void TapB() {
        Hold("pad1:b", true);
        world.Step(kDt);
    }
    void ReleaseB() {
        Hold("pad1:b", false);
        world.Step(kDt);
    }

    SelectionMultiplayerManager* Current() const {
        // Null when the hub was built as a type that is not a SelectionMultiplayerManager.
        return dynamic_cast<SelectionMultiplayerManager*>(twoHub);
    }
    /// The cars tagged "Player2" left standing (destroyed ones gone after a frame).
    static std::vector<GameObject*> PlayerTwoCars() {
        std::vector<GameObject*> found;
        // Inactive cars are not found by tag, so a hidden car counts as none even while the hub
        // still holds it. Cars already marked for destruction are dropped by the check inside the
        // loop.
        for (GameObject* car : GameObject::FindGameObjectsWithTag("Player2")) {
            if (!car->destroyPending()) found.push_back(car);
        }
        return found;
    }
    /// The catalogue index of a player-two car, read from its name.
    static int IndexOf(const GameObject* car) { return car != nullptr ? car->name().back() - '0' : -1; }

    // Set by BuildTwoPlayer and null before it. The base types let the same members hold the
    // current screens or their older twins.
    TwoPlayerHub* twoHub = nullptr;
    GarageMultiplayerMenu* cars = nullptr;
    LevelMultiplayerMenu* levelList = nullptr;
};

// ---- player two's car ------------------------------------------------------------------------------

TEST_F(TwoPlayerSetupTest, PlayerTwoBrowsesWithWrapAroundAndConfirmsAnyCarForFree) {
    BuildTwoPlayer();
    OpenTwoPlayerHub();
    Current()->MultiGarage();
    world.Step(kDt);
    EXPECT_FALSE(hub->car->activeSelf()) << "player one's car is hidden while player two chooses";
    ASSERT_EQ(PlayerTwoCars().size(), 1u);
    GameObject* shown = PlayerTwoCars().front();
    EXPECT_EQ(IndexOf(shown), 0);
    EXPECT_NEAR(shown->transform().position().x, 0.5f, 1e-4f);
    // The car on show is just a display: its driving and health scripts must be off.
    EXPECT_FALSE(shown->GetComponent<P2_TevosCarController>()->enabled());
    EXPECT_FALSE(shown->GetComponent<P2_Health>()->enabled());

    // Each row goes on from the one before, starting at car 0: 2, 0, 1, 2, 0, 2. That crosses the
    // end of the three-car list in both directions.
    const struct {
        void (GarageMultiplayerMenu::*step)();
        int expected;
    } steps[] = {{&GarageMultiplayerMenu::Left, 2},  {&GarageMultiplayerMenu::Right, 0},
                 {&GarageMultiplayerMenu::Right, 1}, {&GarageMultiplayerMenu::Right, 2},
                 {&GarageMultiplayerMenu::Right, 0}, {&GarageMultiplayerMenu::Left, 2}};
    for (const auto& s : steps) {
        (cars->*s.step)();
        world.Step(kDt);
        EXPECT_EQ(cars->current, s.expected);
        ASSERT_EQ(PlayerTwoCars().size(), 1u) << "one car of player two on the turntable";
        EXPECT_EQ(IndexOf(PlayerTwoCars().front()), s.expected);
        // The mark belongs to the confirmed car, which is still car 0 during browsing, and not to
        // the car on display.
        EXPECT_EQ(cars->checkMark->activeSelf(), s.expected == 0);
    }
    const int credits = hub->Money;
    cars->Confirm();
    world.Step(kDt);
    EXPECT_EQ(twoHub->selectedP2car, 2);
    EXPECT_EQ(hub->Money, credits);
    EXPECT_TRUE(twoHub->gameObject().activeSelf());
    EXPECT_FALSE(cars->gameObject().activeSelf());
    EXPECT_TRUE(hub->car->activeSelf()) << "player one's car is back";
    ASSERT_EQ(PlayerTwoCars().size(), 0u) << "player two's car stands hidden";
    // The chosen car exists but is inactive, so it is reached through the hub's reference; the tag
    // search above finds none.
    EXPECT_EQ(IndexOf(twoHub->P2car.Get()), 2);
    EXPECT_FALSE(twoHub->P2car->activeSelf());
}

TEST_F(TwoPlayerSetupTest, BAfterBrowsingRebuildsTheConfirmedCarAndLeavesOnlyTheCarScreen) {
    BuildTwoPlayer();
    OpenTwoPlayerHub();
    Current()->MultiGarage();
    world.Step(kDt);
    // Browses to car 1 without confirming, so leaving has to discard it.
    cars->Right();
    world.Step(kDt);
    TapB();
    EXPECT_FALSE(cars->gameObject().activeSelf());
    EXPECT_TRUE(twoHub->gameObject().activeSelf());
    EXPECT_EQ(IndexOf(twoHub->P2car.Get()), 0) << "the confirmed car, not the one browsed to";
    // B is still held in this frame. The hub must wait for a new press before it takes B as its
    // own back button.
    world.Step(kDt);
    EXPECT_TRUE(twoHub->gameObject().activeSelf()) << "the same press does not leave the hub";
    ReleaseB();
    TapB();
    EXPECT_FALSE(twoHub->gameObject().activeSelf());
    EXPECT_TRUE(MenuScreen::FindScreen("MainMenu")->activeSelf());
}

TEST_F(TwoPlayerSetupTest, PlayerTwosBumpersBrowseBothScreens) {
    BuildTwoPlayer();
    OpenTwoPlayerHub();
    Current()->MultiGarage();
    world.Step(kDt);
    // The bumpers are read by a timed repeat, so the button is held for a whole period and not for
    // a single frame. One period moves one car.
    Hold("pad2:rb", true);
    Run(0.16f);  // one bumper period
    Hold("pad2:rb", false);
    EXPECT_EQ(cars->current, 1);
    cars->Back();
    Current()->MultiArena();
    world.Step(kDt);
    // Left from level 0 wraps to level 2, the last of the three.
    Hold("pad2:lb", true);
    Run(0.16f);
    Hold("pad2:lb", false);
    EXPECT_EQ(levelList->current, 2);
}

// ---- levels ----------------------------------------------------------------------------------------

TEST_F(TwoPlayerSetupTest, LevelsWrapConfirmWithoutCreditsAndSetTheSceneOnTheWayBack) {
    BuildTwoPlayer();
    OpenTwoPlayerHub();
    Current()->MultiArena();
    world.Step(kDt);
    // The levels visited are 2, 0 and 1, so Confirm below acts on level 1.
    const struct {
        void (LevelMultiplayerMenu::*step)();
        int expected;
        const char* label;
    } steps[] = {{&LevelMultiplayerMenu::Left, 2, "ROUNDABOUT"},
                 {&LevelMultiplayerMenu::Right, 0, "DESERT"},
                 {&LevelMultiplayerMenu::Right, 1, "CITY"}};
    for (const auto& s : steps) {
        (levelList->*s.step)();
        world.Step(kDt);
        EXPECT_EQ(levelList->current, s.expected);
        EXPECT_EQ(levelList->Box->sprite->name, kTwoPlayerScenes[static_cast<std::size_t>(s.expected)]);
        // The label shows the entry of `names` in capitals: "Roundabout" reads "ROUNDABOUT".
        EXPECT_EQ(Label("Level Menu Multiplayer/MapName")->text, s.label);
        // Level 0 stays the confirmed one until Confirm is called, so the mark shows there alone.
        EXPECT_EQ(levelList->checkMark->gameObject().activeSelf(), s.expected == 0);
    }
    const int credits = hub->Money;
    levelList->Confirm();
    world.Step(kDt);
    EXPECT_EQ(twoHub->selectedMPArena, 1);
    EXPECT_EQ(twoHub->startScene, "City_MP");
    EXPECT_EQ(hub->Money, credits);
    EXPECT_TRUE(twoHub->gameObject().activeSelf());

    // Browsed away and left with B: the confirmed level stays, and `current` goes back to it.
    Current()->MultiArena();
    world.Step(kDt);
    // Moves to level 2 and leaves at once; neither the scene nor `current` may keep that step.
    levelList->Right();
    TapB();
    EXPECT_EQ(twoHub->startScene, "City_MP");
    EXPECT_EQ(levelList->current, 1);
    // This latch is set because the B that closed the level screen is still down. The frame after
    // it shows that the hub stays open.
    EXPECT_TRUE(twoHub->alreadyBack);
    world.Step(kDt);
    EXPECT_TRUE(twoHub->gameObject().activeSelf());
}

// ---- player one's car ------------------------------------------------------------------------------

TEST_F(TwoPlayerSetupTest, TheCarShopOpenedForPlayerOneReturnsToTheTwoPlayerHub) {
    BuildTwoPlayer();
    OpenTwoPlayerHub();
    Current()->SingleGarage();
    world.Step(kDt);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    // Marks that the car shop was opened from the two-player hub. It must be set while the shop is
    // open and cleared once B has led back there instead of to the one-player hub.
    EXPECT_TRUE(Current()->multiplayerStandby);
    // Browses away without confirming, so the return has to clear up the browsed car and leave
    // hub->car on the one that remains.
    shop->Right();
    world.Step(kDt);
    TapB();
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_TRUE(twoHub->gameObject().activeSelf());
    EXPECT_FALSE(hub->gameObject().activeSelf());
    EXPECT_FALSE(Current()->multiplayerStandby);
    EXPECT_TRUE(twoHub->alreadyBack);
    world.Step(kDt);
    EXPECT_TRUE(twoHub->gameObject().activeSelf()) << "the same press does not leave the two-player hub";
    ASSERT_EQ(ShowroomCars().size(), 1u) << "one car of player one on the turntable";
    EXPECT_EQ(hub->car.Get(), ShowroomCars().front());
}

// ---- the launch ------------------------------------------------------------------------------------

struct LaunchCase {
    const char* mode;
    int level;
    const char* scene;
    // Whether both cars arrive in the last palette colour.
    bool deathMatchPaint;
};

class TwoPlayerLaunchTest : public TwoPlayerSetupTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(TwoPlayerLaunchTest, CarriesBothCarsIntoTheSceneOfTheModeAndLevelAndSavesNothing) {
    const LaunchCase& c = GetParam();
    BuildTwoPlayer();
    // Puts a resume file in place, so there is something for the launch to leave unchanged.
    WriteResume(0, 3);
    OpenTwoPlayerHub();
    // Both files are read after the hubs have started and before the launch, so that the byte
    // comparison at the end covers the launch alone.
    const std::vector<std::uint8_t> profile = File::ReadAllBytes(PlayerPath());
    const std::vector<std::uint8_t> resume = File::ReadAllBytes(GamePath());
    Current()->currentGameMode = c.mode;
    twoHub->selectedP2car = 1;
    // The level is set on the level screen and nowhere else, so the launch has to take it from
    // there.
    levelList->current = c.level;
    const Color ownColour = BodyColourOf(*hub->car);
    const auto ownControl = hub->Control;  // the hub goes with the menu scene

    Current()->MultiStartButton();
    EXPECT_FALSE(twoHub->gameObject().activeSelf()) << "the launch runs in one frame";
    EXPECT_TRUE(loading->gameObject().activeSelf());
    ASSERT_TRUE(RunUntilScene(c.scene));

    GameObject* car1 = GameObject::FindWithTag("Player");
    GameObject* car2 = GameObject::FindWithTag("Player2");
    ASSERT_NE(car1, nullptr);
    ASSERT_NE(car2, nullptr);
    EXPECT_EQ(IndexOf(car2), 1);
    for (GameObject* car : {car1, car2}) {
        // The cars must have left the turntable: no parent, and no CarRotation to keep them
        // turning in the level.
        EXPECT_EQ(car->parent(), nullptr);
        EXPECT_EQ(car->GetComponent<CarRotation>(), nullptr);
    }
    EXPECT_FALSE(car2->GetComponent<P2_TevosCarController>()->enabled());
    // Player one's control setting travels with the car. It is compared with a copy because the
    // hub is gone by now.
    EXPECT_EQ(car1->GetComponent<TevosCarController>()->Control, ownControl);
    const Color teamBlue = SmallCatalogue().palette[3];
    if (c.deathMatchPaint) {
        EXPECT_EQ(BodyColourOf(*car1), teamBlue);
        EXPECT_EQ(BodyColourOf(*car2), teamBlue);
    } else {
        EXPECT_EQ(BodyColourOf(*car1), ownColour);
        EXPECT_NE(BodyColourOf(*car2), teamBlue) << "player two's car is not painted outside deathmatch";
    }
    EXPECT_EQ(File::ReadAllBytes(PlayerPath()), profile);
    EXPECT_EQ(File::ReadAllBytes(GamePath()), resume);
}

// Survival loads the level's scene name as it stands, and level 0 gives "Desert_MP". Deathmatch
// uses the "_DeathMatch" scene and paints both cars.
INSTANTIATE_TEST_SUITE_P(Modes, TwoPlayerLaunchTest,
                         ::testing::Values(LaunchCase{"Survival", 0, "Desert_MP", false},
                                           LaunchCase{"DeathMatch", 1, "City_MP_DeathMatch", true}));

TEST_F(TwoPlayerSetupTest, APlayerTwoCarBeyondTheShopsPaintSlotsGoesUnpainted) {
    BuildTwoPlayer(3);  // one longer than the car shop's two
    OpenTwoPlayerHub();
    Current()->currentGameMode = "DeathMatch";
    // Index 2 is valid in player two's catalogue but past the end of the car shop's two cars, so
    // there are no paint slots to look up for it. The launch must still go through, with this car
    // left grey.
    twoHub->selectedP2car = 2;
    const Color ownColour = {0.2f, 0.2f, 0.2f, 1.0f};
    Current()->MultiStartButton();
    ASSERT_TRUE(RunUntilScene("Desert_MP_DeathMatch"));
    GameObject* car2 = GameObject::FindWithTag("Player2");
    ASSERT_NE(car2, nullptr);
    EXPECT_EQ(IndexOf(car2), 2);
    EXPECT_EQ(BodyColourOf(*car2), ownColour);
    // Player one's car is in the shop's catalogue and still gets the deathmatch colour.
    EXPECT_EQ(BodyColourOf(*GameObject::FindWithTag("Player")), SmallCatalogue().palette[3]);
}

// ---- the older twins -------------------------------------------------------------------------------

TEST_F(TwoPlayerSetupTest, TheOlderTwinsDiffer) {
    BuildTwoPlayer<SelMulMen, GarMulMen, LevMulMen>();
    // Set before the hub starts, to show that its start takes level 0 for the scene regardless.
    // The level screen picks up this 2 later, as its selIndex.
    levelList->current = 2;
    OpenTwoPlayerHub();
    // Its start builds player two's car hidden and takes the first level.
    ASSERT_NE(twoHub->P2car.Get(), nullptr);
    EXPECT_FALSE(twoHub->P2car->activeSelf());
    EXPECT_EQ(twoHub->startScene, "Desert_MP");

    // No bumper repeat on its screens.
    static_cast<SelMulMen*>(twoHub)->MultiGarage();
    world.Step(kDt);
    EXPECT_FALSE(cars->BumperRepeatRunning());
    cars->Right();
    TapB();
    // Ends the press here, so that the next TapB counts as a new one.
    ReleaseB();
    static_cast<SelMulMen*>(twoHub)->MultiArena();
    world.Step(kDt);
    EXPECT_FALSE(levelList->BumperRepeatRunning());
    EXPECT_EQ(levelList->selIndex, 2);
    // From level 2 to level 1. Unlike LevelMultiplayerMenu, which returns to the confirmed level
    // on B, this twin keeps the browsed one.
    levelList->Left();
    TapB();
    EXPECT_EQ(levelList->current, 1) << "back keeps current";
    ReleaseB();
    static_cast<SelMulMen*>(twoHub)->MultiArena();
    world.Step(kDt);
    EXPECT_EQ(levelList->selIndex, 2) << "set up once, when first started";
    levelList->Back();
    world.Step(kDt);

    // Its back goes to the one-player hub, whose latch B sets.
    TapB();
    EXPECT_TRUE(hub->gameObject().activeSelf());
    EXPECT_TRUE(hub->alreadyBack);
    // B is still down from leaving the two-player hub, and the latch has to keep it from closing
    // this hub as well.
    world.Step(kDt);
    EXPECT_TRUE(hub->gameObject().activeSelf());
    ReleaseB();

    // Its launch loads the survival scene at once, with the load handed to the panel.
    hub->gameObject().SetActive(false);
    // The step back switched to the one-player hub, so the two-player hub is turned on again by
    // hand before the launch.
    twoHub->gameObject().SetActive(true);
    twoHub->selectedMPArena = 2;
    static_cast<SelMulMen*>(twoHub)->MultiStartButton();
    // Checked before another frame runs: the load operation must already be with the loading panel
    // when the call returns.
    EXPECT_NE(loading->op, nullptr);
    ASSERT_TRUE(RunUntilScene("Roundabout_MP"));
    EXPECT_NE(GameObject::FindWithTag("Player2"), nullptr);
}

}  // namespace
}  // namespace launchtest
