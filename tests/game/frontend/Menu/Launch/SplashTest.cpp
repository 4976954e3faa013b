// The start-up splash: which screen the menu scene opens on, with a save, on a first run and
// with a save that cannot be read; and the older splash of "Main Menù".
#include <string>
#include <vector>

#include "frontend/Data/SaveFile.h"
#include "frontend/Menu/LoadImage.h"
#include "tests/game/frontend/Menu/Launch/LaunchFixture.h"

namespace launchtest {
namespace {

// Collects log lines of every level while a test runs, so that a test can tell which path the
// splash took by what it logged as well as by the screens shown.
class SplashTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        SetLogVerbose(true);
        previousSink = SetLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sink installed in SetUp holds a pointer to this fixture; left in place, the next
        // line logged after the test would be written to a destroyed object.
        SetLogSink(previousSink);
        SetLogVerbose(false);
        LaunchFixture::TearDown();
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : lines) {
            // A part of a line is enough, so the text may carry a prefix or more words around it.
            if (l.find(line) != std::string::npos) return true;
        }
        return false;
    }
    // The menu's three entries, looked up at the call: usable only after BuildMenu has set the
    // menu.
    std::vector<GameObject*> Entries() const {
        return {menu->singleplayerButton.Get(), &menu->localMultiplayer->gameObject(),
                &menu->XBOXLive->gameObject()};
    }

    std::vector<std::string> lines;
    LogSink previousSink;
};

TEST_F(SplashTest, WithASaveTheHubStartsUpThenTheMainMenuAndCreditsShowASecondLater) {
    // The save has to exist before the menu is built, because the splash chooses its path in the
    // first frame. Car 1 is the current one, so that falling back to car 0 would be noticed.
    DataSave record = RecordFor(SmallCatalogue());
    record.OwnedCars[1] = true;
    record.currentCar = 1;
    SaveSystem::SavePlayer(record);
    BuildMenu(true);

    world.Step(kDt);
    EXPECT_TRUE(hub->profileReady()) << "the hub's start-up ran";
    EXPECT_TRUE(Shown(&hub->gameObject()));
    ASSERT_EQ(ShowroomCars().size(), 1u);
    EXPECT_EQ(ShowroomCars()[0]->name().rfind("Car1", 0), 0u) << "the saved car is on the turntable";
    EXPECT_FALSE(Shown(ScreenNamed("MainMenu")));

    // The hub gives way one second after the first frame: 0.9 seconds are still short of it, and
    // the next 0.2 bring the total to 1.1.
    Run(0.9f);
    EXPECT_TRUE(Shown(&hub->gameObject())) << "still within the second";
    Run(0.2f);
    EXPECT_FALSE(Shown(&hub->gameObject()));
    EXPECT_TRUE(Shown(ScreenNamed("MainMenu")));
    EXPECT_TRUE(Shown(ScreenNamed("Money")));
    EXPECT_FALSE(Shown(ScreenNamed("Wiki")));
    EXPECT_FALSE(splash->gameObject().activeSelf()) << "the splash is done";
    // The record came with car 0 not owned, so a gift made by mistake would turn the first flag to
    // true.
    EXPECT_EQ(Saved().OwnedCars, (std::vector<bool>{false, true})) << "no gift for a known player";
    EXPECT_FALSE(Logged("NUOVO"));
}

TEST_F(SplashTest, FirstRunShowsTheGuideAndGivesCarZeroOneSecondAfterTheNewProfileIsSaved) {
    BuildMenu(true);
    world.Step(kDt);

    EXPECT_TRUE(Logged("NUOVO"));
    EXPECT_TRUE(Shown(ScreenNamed("Wiki")));
    EXPECT_FALSE(Shown(ScreenNamed("MainMenu")));
    for (GameObject* entry : Entries()) EXPECT_FALSE(entry->activeSelf()) << entry->name() << " hidden";
    // The first of two saves: the profile is written without a car in the first frame, then again
    // with car 0 once the second is over. Reading the file at both times shows that the gift
    // reaches the disk and not only the hub.
    ASSERT_TRUE(File::Exists(PlayerPath())) << "the new profile is saved at once";
    EXPECT_EQ(Saved().OwnedCars, (std::vector<bool>{false, false}));

    Run(0.9f);
    EXPECT_EQ(Saved().OwnedCars, (std::vector<bool>{false, false})) << "not before the second is up";
    Run(0.2f);
    EXPECT_TRUE(Logged("Regala Auto 0 ai nuovi player!"));
    EXPECT_EQ(Saved().OwnedCars, (std::vector<bool>{true, false}));
    // The hub's own list must agree with the file, or its next save would take the gift back.
    EXPECT_TRUE(hub->OwnedCars[0]);
    EXPECT_FALSE(Shown(&hub->gameObject()));
    for (GameObject* entry : Entries()) EXPECT_TRUE(entry->activeSelf()) << entry->name() << " back";
    EXPECT_TRUE(Shown(ScreenNamed("Wiki"))) << "the guide stays until the player leaves it";
    EXPECT_FALSE(Shown(ScreenNamed("MainMenu")));
    EXPECT_TRUE(Shown(ScreenNamed("Money"))) << "a loaded profile shows its credits, on a first run too";
    EXPECT_FALSE(splash->gameObject().activeSelf());
}

// What a new player meets on the first run: the credits, a guide that pad A leaves at once.
TEST_F(SplashTest, OnTheFirstRunTheGuideHasTheFocusAndPadALeavesIt) {
    BuildMenu(true);
    world.Step(kDt);
    EXPECT_TRUE(Shown(ScreenNamed("Money")));
    EXPECT_EQ(Label("Money")->text, "350Cr");
    GameObject* next = Under(*ScreenNamed("Wiki"), "Next");
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), next);
    // Waiting past the second also brings the menu's entries back, so the single-player button can
    // take the focus when the guide closes.
    Run(1.1f);  // the hub goes off; the focus stays on the guide

    input->SetControl("pad1:a", 1.0f);
    world.Step(kDt);
    input->SetControl("pad1:a", 0.0f);
    world.Step(kDt);
    EXPECT_FALSE(Shown(ScreenNamed("Wiki")));
    EXPECT_TRUE(Shown(ScreenNamed("MainMenu")));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), menu->singleplayerButton.Get());
}

// A player file that cannot be restored is kept aside by the hub; the splash treats the run as a
// first run, so the profile that replaces it is given car 0.
struct UnreadableCase {
    const char* name;
    // A function rather than ready bytes: it runs inside the test, when the data folder that
    // ResumeRecordInThePlayerFile writes to has been set up.
    std::string (*bytes)();
};

class UnreadableSaveTest : public SplashTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, TakesTheFirstRunPathAndKeepsTheFileAside) {
    const std::string original = GetParam().bytes();
    // Written before the menu is built, so that the hub's first start-up meets it.
    File::WriteAllBytes(PlayerPath(), std::vector<std::uint8_t>(original.begin(), original.end()));
    BuildMenu(true);

    world.Step(kDt);
    EXPECT_TRUE(Shown(ScreenNamed("Wiki")));
    // The copy is compared byte for byte after the first frame, when the new profile has already
    // taken the place of the original.
    const std::vector<std::uint8_t> kept = File::ReadAllBytes(PlayerPath() + ".bad");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), original);

    Run(1.1f);
    // The replacement is an ordinary new profile with 350 credits, and the gift is saved into it
    // like on a first run.
    const DataSave saved = Saved();
    EXPECT_EQ(saved.OwnedCars, (std::vector<bool>{true, false}));
    EXPECT_EQ(saved.Money, 350);
}

std::string Damaged() {
    // The length is given because the text begins with a zero byte, at which a plain C string
    // would end. It is 8 bytes of escapes and 10 of text, 18 together.
    return std::string("\x00\x01\x00\x00\x00\xff\xff\xffnot a save", 18);
}
std::string ResumeRecordInThePlayerFile() {
    // Borrows the game's own writer to get a well-formed record of the wrong kind, then deletes
    // the resume file, so that the test starts with only the player file in the folder.
    GameSaveSystem::SaveGame(GameDataSave(1, 3, 6, 10.0f));
    const std::vector<std::uint8_t> bytes = File::ReadAllBytes(GameSaveSystem::GamePath());
    File::Delete(GameSaveSystem::GamePath());
    return std::string(bytes.begin(), bytes.end());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSaveTest,
                         ::testing::Values(UnreadableCase{"Damaged", Damaged},
                                           UnreadableCase{"ResumeRecord", ResumeRecordInThePlayerFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the older splash ------------------------------------------------------------------------------

struct OldSplashCase {
    // The inputs are saved and tutorialFlag; money and tutorial say whether those two screens must
    // show after the second is over.
    const char* name;
    bool saved;
    bool tutorialFlag;
    bool money;
    bool tutorial;
};

class OldSplashTest : public SplashTest, public ::testing::WithParamInterface<OldSplashCase> {};

TEST_P(OldSplashTest, AlwaysStartsTheHubThenShowsTheMainMenu) {
    const OldSplashCase& c = GetParam();
    if (c.saved) SaveSystem::SavePlayer(RecordFor(SmallCatalogue()));
    // The menu is built without the newer splash, and the older one is added by hand below, so
    // that only one of them drives the start.
    BuildMenu(false);
    // Set before the first frame, while the hub's start-up and the splash are still to run.
    hub->tutorial = c.tutorialFlag;
    GameObject& splashObject = GameObject::Create("Splash");
    splashObject.AddComponent<LoadImage>();

    world.Step(kDt);
    EXPECT_TRUE(Shown(&hub->gameObject()));
    EXPECT_TRUE(hub->profileReady());

    Run(1.1f);
    EXPECT_FALSE(Shown(&hub->gameObject()));
    EXPECT_TRUE(Shown(ScreenNamed("MainMenu")));
    EXPECT_EQ(Shown(ScreenNamed("Money")), c.money);
    EXPECT_EQ(Shown(ScreenNamed("TutorialImage")), c.tutorial);
    EXPECT_FALSE(Shown(ScreenNamed("Wiki")));
    EXPECT_FALSE(splashObject.activeSelf());
    // Also holds on a first run, where the hub's start-up has written a new profile without a car.
    EXPECT_FALSE(Saved().OwnedCars[0]) << "the older splash gives no car";
    EXPECT_TRUE(menu->singleplayerButton->activeSelf());
}

// The tutorial image shows in exactly the rows where the flag is off, with or without a save.
INSTANTIATE_TEST_SUITE_P(Cases, OldSplashTest,
                         ::testing::Values(OldSplashCase{"SavedNoTutorialFlag", true, false, true, true},
                                           OldSplashCase{"SavedTutorialFlag", true, true, true, false},
                                           // The credits show whenever a profile is loaded.
                                           OldSplashCase{"FirstRun", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launchtest
