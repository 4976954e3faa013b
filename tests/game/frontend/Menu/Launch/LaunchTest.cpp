// The single-player launch and the resume of a saved match, followed into the scene they load.
#include <string>
#include <vector>

#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "frontend/Menu/OptionMenuManager.h"
#include "tests/game/frontend/Menu/Launch/LaunchFixture.h"

namespace launchtest {
namespace {

// Presses the hub's start and resume buttons in the scene the fixture builds, then compares the
// saved profile, the visible screens, the active scene and the car with what the case expects.
// Time passes only through stepped frames, so a case can look at the state between the press, the
// start of the load and the arrival. Cases based on LaunchTest begin with a hub that has already
// started, while the resume-offer cases write their files first and start the hub themselves.
// Refused presses are checked by comparing the profile file byte for byte.
constexpr int kSchemeOfTheProfile = 2;  // tilt: neither the shop's default nor a new profile's

void WriteBytes(const std::string& path, std::vector<std::uint8_t> bytes) {
    File::WriteAllBytes(path, bytes);
}
// Goes through the game's own save call, so the record is well formed and only its arena index can
// be out of place. With three levels the usable indices are 0 to 2; callers also pass 3, 7 and -1.
void SaveMatch(int arena) {
    GameSaveSystem::SaveGame(GameDataSave(arena, 1, 2, 30.0f));
}

class LaunchTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        BuildMenu();
        StartHub();
        // Set after the start-up and only on the hub. The profile file receives it when a launch
        // or resume saves, which is what the check of the saved scheme relies on.
        hub->Control = kSchemeOfTheProfile;
    }
    void HoldPadB(bool held) { input->SetControl("pad1:b", held ? 1.0f : 0.0f); }

    /// The car that reached the match scene, as the match manager finds it.
    static GameObject* ArrivedCar() { return GameObject::FindWithTag("Player"); }

    /// What every launch and resume does to the car: a root kept across the change, no turntable
    /// drag, the profile's scheme, controller and health still off.
    static void ExpectRaceCar(GameObject* car) {
        // ASSERT macros return from the function they stand in, so this helper has to return void,
        // and the lines below it can dereference the car.
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->parent(), nullptr);
        EXPECT_TRUE(car->activeSelf());
        EXPECT_EQ(car->GetComponent<CarRotation>(), nullptr);
        auto* controller = car->GetComponent<TevosCarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Control, kSchemeOfTheProfile);
        EXPECT_FALSE(controller->enabled());
        EXPECT_FALSE(car->GetComponent<Health>()->enabled());
    }
};

// ---- launch ----------------------------------------------------------------------------------------

struct ModeCase {
    // Assigned to the hub's current mode and reused as the suffix of the test's name, so it may
    // hold only letters, digits and underscores.
    const char* mode;
    const char* scene;
    // True when the car must arrive in the colour menu's deathmatch colour instead of the first
    // colour of the profile.
    bool deathMatchColour;
};

class LaunchModeTest : public LaunchTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LaunchModeTest, LoadsTheLevelOfTheModeWithTheCarAfterOneSecond) {
    const ModeCase& c = GetParam();
    hub->currentGameMode = c.mode;
    hub->currentLevel = 2;
    // A leftover record of a different match, there so that its deletion by the press can be seen.
    WriteResume(1, 3);
    // Both colours are copied before the press, so the arrived car is compared with values that
    // neither the repaint nor the scene change can touch.
    const Color ownColour = hub->activeColors[0];
    const Color teamColour = hub->cmm->colors[ColorMenuManager::kDeathMatchColor];

    hub->StartButton();
    EXPECT_FALSE(File::Exists(GamePath())) << "a new match discards the saved one";
    // No frame has run since the press, so the profile must have been written inside StartButton
    // itself and not when the load begins.
    const DataSave saved = Saved();
    EXPECT_EQ(saved.currentGameMode, c.mode);
    EXPECT_EQ(saved.currentArena, 2);
    EXPECT_EQ(saved.Control, kSchemeOfTheProfile);
    EXPECT_TRUE(Shown(ScreenNamed("LoadingMenu")));
    for (const char* button : {"Arena", "Garage", "Back"})
        EXPECT_FALSE(Under(hub->gameObject(), button)->activeSelf()) << button << " hidden while launching";

    Run(0.9f);
    EXPECT_FALSE(loading->loading()) << "the load waits one second";
    // The hub goes off in the frame that starts the load, two frames before the scene changes.
    for (int frame = 0; frame < 10 && Shown(&hub->gameObject()); ++frame) world.Step(kDt);
    // The loop above also ends after ten frames, so this tells a hub that went off from one that
    // never did.
    ASSERT_FALSE(Shown(&hub->gameObject()));
    EXPECT_TRUE(loading->loading());
    EXPECT_TRUE(Shown(ScreenNamed("LoadingMenu")));
    // Looks at each button's own flag, not at what is visible: the hub above them is off by now,
    // yet the buttons must be on again for the next time it is shown.
    for (const char* button : {"Arena", "Garage", "Back"})
        EXPECT_TRUE(Under(hub->gameObject(), button)->activeSelf()) << button << " shown again";

    ASSERT_TRUE(RunUntilScene(c.scene)) << "now in " << SceneManager::ActiveSceneName();
    GameObject* car = ArrivedCar();
    ExpectRaceCar(car);
    EXPECT_EQ(BodyColourOf(*car), c.deathMatchColour ? teamColour : ownColour);
    EXPECT_EQ(Saved().activeColors[0],
              (std::vector<float>{ownColour.r, ownColour.g, ownColour.b, ownColour.a}))
        << "the deathmatch colour is the car's, not the profile's";
}

// With level 2, "Roundabout", DeathMatch loads the name with "_DeathMatch" appended and Survival
// loads the plain name. "Race" matches neither and ends in the hub's startScene, which the fixture
// set to "Fallback".
INSTANTIATE_TEST_SUITE_P(Modes, LaunchModeTest,
                         ::testing::Values(ModeCase{"DeathMatch", "Roundabout_DeathMatch", true},
                                           ModeCase{"Survival", "Roundabout", false},
                                           ModeCase{"Race", "Fallback", false}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(LaunchTest, ASchemeChosenInTheSettingsDrivesTheNextMatch) {
    // SetUp already put scheme 2 on the hub. Starting from 4 makes the final 2 proof that the
    // settings screen changed it.
    hub->Control = 4;
    GameObject& settings = *ScreenNamed("OptionMenu");
    settings.AddComponent<OptionMenuManager>();
    hub->gameObject().SetActive(false);
    settings.SetActive(true);
    world.Step(kDt);
    // The click is sent by method name. If nothing answers to it the test stops here, before a
    // launch that would only report the wrong scheme.
    ASSERT_TRUE(settings.GetComponent<OptionMenuManager>()->SendMessage("click2"));
    settings.SetActive(false);
    hub->gameObject().SetActive(true);
    world.Step(kDt);

    hub->currentGameMode = "Survival";
    hub->currentLevel = 1;
    hub->StartButton();
    ASSERT_TRUE(RunUntilScene("City")) << "now in " << SceneManager::ActiveSceneName();
    GameObject* car = ArrivedCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<TevosCarController>()->Control, 2);
    EXPECT_EQ(Saved().Control, 2);
}

TEST_F(LaunchTest, ASecondPressOrBWhileLaunchingChangesNothing) {
    hub->currentGameMode = "Survival";
    hub->currentLevel = 1;
    hub->StartButton();
    // Together with the second 0.3 seconds below this makes 0.6, still inside the one second a
    // launch waits, so the second press and B both arrive before the load starts.
    Run(0.3f);
    hub->currentGameMode = "DeathMatch";  // a second launch would now pick another scene and paint
    hub->StartButton();
    HoldPadB(true);
    Run(0.3f);
    EXPECT_TRUE(Shown(&hub->gameObject())) << "B does not leave a launch";
    EXPECT_FALSE(Shown(ScreenNamed("MainMenu")));
    HoldPadB(false);

    ASSERT_TRUE(RunUntilScene("City")) << "now in " << SceneManager::ActiveSceneName();
    // The car still has its own paint; a second launch in DeathMatch would have given it the team
    // colour.
    EXPECT_EQ(BodyColourOf(*ArrivedCar()), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(LaunchTest, ADamagedResumeFileIsDeletedAndTheLaunchGoesOn) {
    WriteBytes(GamePath(), {0x00, 0x01, 0x02, 0x03});
    hub->StartButton();
    EXPECT_FALSE(File::Exists(GamePath()));
    // The case sets neither level nor mode, so the hub's starting values apply and lead to index 0
    // of the scene list.
    EXPECT_TRUE(RunUntilScene("Desert"));
}

TEST_F(LaunchTest, ALevelWithoutAMatchSceneLaunchesNothing) {
    hub->currentLevel = 7;
    const std::vector<std::uint8_t> before = File::ReadAllBytes(PlayerPath());
    hub->StartButton();
    // Longer than the one second launch delay, so a load that was wrongly scheduled would have
    // begun by the checks below.
    Run(1.2f);
    EXPECT_EQ(File::ReadAllBytes(PlayerPath()), before);
    EXPECT_FALSE(Shown(ScreenNamed("LoadingMenu")));
    EXPECT_TRUE(Shown(&hub->gameObject()));
    // A launch makes the car a root object; still being under the turntable shows that it was
    // never taken off.
    EXPECT_EQ(hub->car->parent(), GameObject::Find("Piattaforma"));
}

TEST_F(LaunchTest, TheLoadingPanelTakesOneLoadAtATime) {
    loading->gameObject().SetActive(true);
    loading->LoadLevel("City");
    // Must be dropped, not queued. The half second run after City arrives would reveal a load that
    // was merely postponed.
    loading->LoadLevel("Desert");
    EXPECT_TRUE(RunUntilScene("City"));
    Run(0.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "City");
}

// ---- resume ----------------------------------------------------------------------------------------

TEST_F(LaunchTest, ResumeChargesAndSavesBeforeLoadingTheSavedLevelAtOnce) {
    hub->Money = 20;
    hub->resumeCost = 15;
    WriteResume(1, 3);
    // Arbitrary marks on the bar and the label: if the panel updated either during a resume, the
    // later comparison would fail.
    loading->loadI->SetFillAmount(0.3f);
    loading->loadT->text = "30%";

    hub->ResumeButton();
    EXPECT_EQ(Saved().Money, 5) << "saved before the scene loads";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    EXPECT_FALSE(Shown(&hub->gameObject()));
    EXPECT_TRUE(Shown(ScreenNamed("LoadingMenu")));
    ASSERT_NE(loading->op, nullptr) << "the panel holds the load";

    world.Step(kDt);  // the scene file is read; the new scene replaces this one in the next frame
    ASSERT_EQ(SceneManager::ActiveSceneName(), "");
    // Checked twice: here the old scene is still active, so the press itself prepared the car, and
    // after the change the same state must have survived the load.
    ExpectRaceCar(hub->car.Get());
    EXPECT_FLOAT_EQ(loading->loadI->fillAmount(), 0.3f) << "the bar does not move";
    EXPECT_EQ(loading->loadT->text, "30%");

    ASSERT_TRUE(RunUntilScene("City"));
    ExpectRaceCar(ArrivedCar());
    EXPECT_EQ(BodyColourOf(*ArrivedCar()), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_TRUE(File::Exists(GamePath())) << "left for the level's survival manager";
}

TEST_F(LaunchTest, ResumeRunsOnce) {
    hub->Money = 50;
    WriteResume(0, 2);
    hub->ResumeButton();
    hub->ResumeButton();
    // One charge at the default price gives 50 - 15 = 35; a second would leave 20.
    EXPECT_EQ(hub->Money, 35);
    EXPECT_EQ(Saved().Money, 35);
}

struct RefusedResumeCase {
    const char* name;
    int money;
    // Runs after the profile is saved and just before the press, and puts the resume file into the
    // state the case needs. The lambdas capture nothing, so they convert to this plain pointer.
    void (*prepare)(const std::string& gamePath);
};

class RefusedResumeTest : public LaunchTest, public ::testing::WithParamInterface<RefusedResumeCase> {};

TEST_P(RefusedResumeTest, ChargesNothingAndLoadsNothing) {
    hub->Money = GetParam().money;
    // Puts the case's credits into the file before its bytes are read, so any later write that
    // charges them shows up as a difference.
    hub->saveGame();
    GetParam().prepare(GamePath());
    const std::vector<std::uint8_t> before = File::ReadAllBytes(PlayerPath());

    hub->ResumeButton();
    Run(0.5f);
    EXPECT_EQ(hub->Money, GetParam().money);
    EXPECT_EQ(File::ReadAllBytes(PlayerPath()), before);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    EXPECT_TRUE(Shown(&hub->gameObject()));
    EXPECT_FALSE(Shown(ScreenNamed("LoadingMenu")));
    EXPECT_EQ(hub->car->parent(), GameObject::Find("Piattaforma"));
}

// Credits of 20 exceed the price of 15, so in those cases the record alone causes the refusal.
// Index 3 is the first past the list. In the last case the record is good, but 15 credits do not
// exceed the price.
INSTANTIATE_TEST_SUITE_P(
    Mends, RefusedResumeTest,
    ::testing::Values(RefusedResumeCase{"NoRecord", 20, [](const std::string&) {}},
                      RefusedResumeCase{"DamagedRecord", 20,
                                        [](const std::string& path) {
                                            WriteBytes(path, {0x00, 0x01, 0x02});
                                        }},
                      RefusedResumeCase{"LevelBeyondTheList", 20, [](const std::string&) { SaveMatch(3); }},
                      RefusedResumeCase{"NegativeLevel", 20, [](const std::string&) { SaveMatch(-1); }},
                      RefusedResumeCase{"CreditsEqualToThePrice", 15,
                                        [](const std::string&) { SaveMatch(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A saved match that cannot be resumed is never offered: the hub's start-up deletes it, as a
// launch would, so no button is shown that does nothing.
struct UnresumableCase {
    const char* name;
    int arena;
    bool offered;
};
// GoogleTest finds this through the parameter's namespace. Without it the struct would be printed
// as raw bytes, including pointer values that can differ from run to run.
void PrintTo(const UnresumableCase& c, std::ostream* os) {
    *os << c.name;
}

// Derives from LaunchFixture directly, because LaunchTest would start the hub in SetUp, before the
// profile and the match record are written.
class UnresumableTest : public LaunchFixture, public ::testing::WithParamInterface<UnresumableCase> {};

TEST_P(UnresumableTest, IsNotOfferedAndIsDeleted) {
    DataSave record = RecordFor(SmallCatalogue());
    // Well above the resume price, so only the arena index decides whether the match is offered.
    record.Money = 100;
    SaveSystem::SavePlayer(record);
    SaveMatch(GetParam().arena);
    BuildMenu();
    StartHub();
    EXPECT_EQ(hub->resumeButton->activeSelf(), GetParam().offered);
    EXPECT_EQ(hub->resumeText->activeSelf(), GetParam().offered);
    EXPECT_EQ(File::Exists(GamePath()), GetParam().offered);
}

// Index 2 is the last of the three levels and keeps both its button and its file, which shows that
// the start-up does not simply delete every record.
INSTANTIATE_TEST_SUITE_P(Records, UnresumableTest,
                         ::testing::Values(UnresumableCase{"LevelSeven", 7, false},
                                           UnresumableCase{"NegativeLevel", -1, false},
                                           UnresumableCase{"LastLevel", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launchtest
