// The main menu and the hub's navigation: placing the showroom car, the entries by device, the
// way into the hubs, the rebuild after the car is gone, the back latch, the rank entries by mode
// and the screens the hub opens.
#include <string>

#include "platform/physics/Rigidbody.h"
#include "tests/game/frontend/Menu/Launch/LaunchFixture.h"

namespace launchtest {

/// A mode screen: only its `currentGameMode` matters to the hub.
class ModeScreenProbe : public platform::Component {
public:
    std::string currentGameMode;
    static void Reflect(platform::Fields<ModeScreenProbe>& f) {
        // The hub can only reach this field by its registered name, so the text must match what
        // the hub writes to.
        f.field("currentGameMode", &ModeScreenProbe::currentGameMode);
    }
};
CARCOMBAT_COMPONENT(ModeScreenProbe);

namespace {

class HubMenuTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // The menu is built before the hub starts, so its screens exist when the hub runs its
        // first frame.
        BuildMenu();
        StartHub();
    }
    // Valid only while the hub has a car; a test that destroys it must not call this afterwards.
    GameObject& Car() { return *hub->car; }
    void HoldPadB(bool held) { input->SetControl("pad1:b", held ? 1.0f : 0.0f); }
};

TEST_F(HubMenuTest, MainMenuPutsTheCarBackOnTheTurntableFacingTheCamera) {
    GameObject& car = Car();
    auto& body = car.AddComponent<Rigidbody>();
    // Car and look point are taken well away from their places, so the checks below cannot pass
    // just because nothing moved.
    car.transform().SetParent(nullptr);
    car.transform().SetPosition({7.0f, 3.0f, 2.0f});
    menu->look->transform().SetPosition({4.0f, 0.5f, 9.0f});

    hub->Back();
    ASSERT_TRUE(Shown(ScreenNamed("MainMenu")));
    EXPECT_FALSE(Shown(&hub->gameObject()));

    EXPECT_EQ(car.transform().parent(), &GameObject::Find("Piattaforma")->transform());
    EXPECT_NEAR(glm::distance(car.transform().position(), Vector3(0.0f, 0.5f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(menu->look->transform().position(), Vector3(0.0f, 0.5f, -5.0f)), 0.0f, 1e-4f);
    // From the car at z 0 to the look point at z -5 the direction is (0, 0, -1), so facing the
    // camera gives a dot product of 1.
    EXPECT_NEAR(glm::dot(car.transform().forward(), Vector3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f);
    EXPECT_FALSE(body.isKinematic) << "kinematic only while it is moved";
    EXPECT_TRUE(menu->simMainMenu->forceModuleActive);
    EXPECT_TRUE(menu->simGeneral->forceModuleActive);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), menu->singleplayerButton.Get());
}

TEST_F(HubMenuTest, MainMenuWithoutACarStillTakesThePad) {
    hub->gameObject().SetActive(false);  // so that nothing rebuilds it
    Destroy(Car());
    // Destruction is finished by the frame, so the menu opens with the car really gone.
    world.Step(kDt);

    ScreenNamed("MainMenu")->SetActive(true);
    EXPECT_TRUE(menu->simGeneral->forceModuleActive);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), menu->singleplayerButton.Get());
}

struct DeviceCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores only.
    const char* name;
    DeviceType device;
    bool interactable;
};

class MainMenuDeviceTest : public HubMenuTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(MainMenuDeviceTest, TwoPlayerAndConsoleEntriesNeedMoreThanAHandheld) {
    // Set before the menu is shown, since opening it is what sets the entries.
    Application::SetDeviceType(GetParam().device);
    ScreenNamed("MainMenu")->SetActive(true);
    for (Button* entry :
         {menu->localMultiplayer.Get(), menu->onlineMultiplayer.Get(), menu->XBOXLive.Get()}) {
        EXPECT_EQ(entry->interactable(), GetParam().interactable) << entry->gameObject().name();
    }
    // Single player stays usable on each of the three device types.
    EXPECT_TRUE(menu->singleplayerButton->GetComponent<Button>()->interactable());
}

INSTANTIATE_TEST_SUITE_P(Devices, MainMenuDeviceTest,
                         ::testing::Values(DeviceCase{"Handheld", DeviceType::Handheld, false},
                                           DeviceCase{"Console", DeviceType::Console, true},
                                           DeviceCase{"Desktop", DeviceType::Desktop, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubMenuTest, PlayDestroysTheCarAndTheHubRebuildsFromTheSaveInTheNextFrame) {
    hub->Back();
    world.Step(kDt);
    GameObject* oldCar = hub->car.Get();
    // A marker value: as long as it is still there, the hub has not read the save again.
    hub->Money = 9999;  // not saved: the rebuild reads the save again

    menu->PlayGame();
    EXPECT_TRUE(Shown(&hub->gameObject()));
    EXPECT_FALSE(Shown(ScreenNamed("MainMenu")));
    EXPECT_TRUE(oldCar->destroyPending());

    world.Step(kDt);  // the destroyed car still reads as present in its own frame
    EXPECT_EQ(hub->Money, 9999);
    // The second frame finds the car gone, so the hub rebuilds and Money falls from 9999 to the
    // saved 350.
    world.Step(kDt);
    EXPECT_EQ(hub->Money, 350);
    ASSERT_EQ(ShowroomCars().size(), 1u);
    EXPECT_EQ(ShowroomCars()[0], hub->car.Get());
}

TEST_F(HubMenuTest, TwoPlayersKeepTheShowroomCar) {
    hub->Back();
    GameObject* car = hub->car.Get();
    menu->Play2PlayerGame();
    world.Step(kDt);
    EXPECT_TRUE(Shown(ScreenNamed("Selection Menu Multiplayer")));
    EXPECT_FALSE(Shown(ScreenNamed("MainMenu")));
    // The very same object, not a rebuilt one: this way out must not destroy the car.
    EXPECT_EQ(hub->car.Get(), car);
    EXPECT_FALSE(car->destroyPending());
}

TEST_F(HubMenuTest, HubRebuildsWhenTheCarIsGoneWhileItIsShown) {
    // A copy of the reference, because hub->car will point to the new car after the rebuild while
    // this one goes on following the old.
    const Ref<GameObject> car = hub->car;
    Destroy(car.Get());
    // One frame to finish the destruction and one for the hub to notice and rebuild.
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_FALSE(car.IsSet());
    ASSERT_EQ(ShowroomCars().size(), 1u);
    EXPECT_EQ(ShowroomCars()[0], hub->car.Get());
}

TEST_F(HubMenuTest, OnePressOfBLeavesTheShopForTheHubAndTheNextTheHubForTheMainMenu) {
    hub->Garage();
    world.Step(kDt);
    HoldPadB(true);
    world.Step(kDt);
    // The second frame with B still down is the test: without the hub's latch it would leave the
    // hub as well.
    world.Step(kDt);
    EXPECT_TRUE(Shown(&hub->gameObject())) << "held B leaves one screen";
    // B has to be seen released for a frame before it counts as a new press.
    HoldPadB(false);
    world.Step(kDt);
    HoldPadB(true);
    world.Step(kDt);
    EXPECT_TRUE(Shown(ScreenNamed("MainMenu")));
    EXPECT_FALSE(Shown(&hub->gameObject()));
}

struct RankCase {
    const char* mode;
    bool ranks;
    bool ranksDM;
};

class RankEntryTest : public HubMenuTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankEntryTest, FollowTheMode) {
    // Both entries start shown, so a known mode has to hide one of them, while "Race" must leave
    // the pair untouched.
    hub->ranks->SetActive(true);
    hub->ranksDM->SetActive(true);  // an unknown mode leaves both as they are
    hub->currentGameMode = GetParam().mode;
    world.Step(kDt);
    EXPECT_EQ(hub->ranks->activeSelf(), GetParam().ranks);
    EXPECT_EQ(hub->ranksDM->activeSelf(), GetParam().ranksDM);
}

INSTANTIATE_TEST_SUITE_P(Modes, RankEntryTest,
                         ::testing::Values(RankCase{"Survival", true, false},
                                           RankCase{"DeathMatch", false, true}, RankCase{"Race", true, true}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(HubMenuTest, ModeScreenOpensOnTheProfilesMode) {
    // Stands in for the screen's own component and records the mode that the hub hands over.
    auto& probe = ScreenNamed("Gameplay Menu")->AddComponent<ModeScreenProbe>();
    hub->currentGameMode = "DeathMatch";
    hub->GamePlay();
    // Checked without a step, so the mode must be passed on within GamePlay itself.
    EXPECT_EQ(probe.currentGameMode, "DeathMatch");
    EXPECT_TRUE(Shown(ScreenNamed("Gameplay Menu")));
    EXPECT_FALSE(Shown(&hub->gameObject()));
}

TEST_F(HubMenuTest, RankingsOpenFromTheHub) {
    hub->Ranks();
    EXPECT_TRUE(Shown(ScreenNamed("Rankings")));
    EXPECT_FALSE(Shown(&hub->gameObject()));
}

}  // namespace
}  // namespace launchtest
