/*
 * Drives the level selection screen through its methods, the pad and the hub, and checks what is
 * displayed, what the profile holds and what reaches the save file. Start saves a record, builds
 * the hub and the screen around it and lets the start-up load it; OpenLevels then enters by the
 * hub's Level button. Screen and hub work on one profile: buying changes the hub's credits and
 * level list at once, while only confirming changes the level to be launched. The label table is
 * tested apart, on a bare screen without a hub.
 */
#include <fstream>
#include <iterator>

#include "frontend/Menu/LevelMenuManager.h"
#include "platform/ui/Image.h"
#include "tests/support/HubFixture.h"

namespace hubtest {
namespace {

/// The hub with a profile and the level screen with its controls: three levels priced 0, 200
/// and 500, level 0 owned.
class LevelMenuTest : public HubFixture {
protected:
    // The record is saved first and the screen is wired before OpenHub, so the hub's start-up
    // finds both. Ownership and prices are parallel lists: level i costs LevelCost[i].
    void Start(int money, std::vector<bool> ownedLevels = {true, false, false}, int currentLevel = 0) {
        const CatalogueSpec spec = SmallCatalogue();
        DataSave record = RecordFor(spec);
        record.OwnedCars[0] = true;
        record.Money = money;
        record.OwnedLevels = std::move(ownedLevels);
        record.currentArena = currentLevel;
        SaveSystem::SavePlayer(record);
        Build(spec);
        hub->LevelCost = {0, 200, 500};
        BuildLevelScreen();
        OpenHub();
        world.Step(kDt);
    }
    void BuildLevelScreen() {
        levels = MenuScreen::FindScreenComponent<LevelMenuManager>("Level Menu");
        GameObject& screen = levels->gameObject();
        levels->Images.clear();
        // Separate sprites, although empty: the tests compare pointers to tell which level's
        // picture is in the box.
        for (int i = 0; i < 3; ++i) levels->Images.push_back(std::make_shared<Sprite>());
        levels->Scenes = {"Desert", "City", "Roundabout"};
        levels->names = {"Desert", "City", "Roundabout"};
        levels->Box = &GameObject::Create("Picture", &screen.transform()).AddComponent<Image>();
        levels->checkMark = &GameObject::Create("CheckMark", &screen.transform()).AddComponent<Image>();
        GameObject& lock = GameObject::Create("Lock", &screen.transform());
        // The price label sits under the lock, where PriceLabel looks for it, and so shows and
        // hides together with it.
        LabelUnder(lock, "Price");
        levels->lockIm = &lock;
        levels->buy = &ButtonUnder(screen, "Buy");
        levels->select = &ButtonUnder(screen, "Select");
        levels->mapName = &LabelUnder(screen, "MapName").gameObject();
        // These three are not assigned to a field; they are there to be found under the screen by
        // name, as the price test finds "Right".
        ButtonUnder(screen, "Left");
        ButtonUnder(screen, "Right");
        ButtonUnder(screen, "Back");
    }
    /// The hub's Level button, and a frame for the screen's start.
    void OpenLevels() {
        hub->Level();
        world.Step(kDt);
    }

    // Asks for the object's own switch only, so the answer does not depend on whether the screen
    // above it is active.
    bool Shown(const Ref<GameObject>& object) const { return object->activeSelf(); }
    bool CheckMarkShown() const { return levels->checkMark->gameObject().activeSelf(); }
    std::string MapLabel() const { return levels->mapName->GetComponent<Text>()->text; }
    // The argument true includes inactive objects, so the text can be read while the lock is
    // hidden.
    std::string PriceLabel() const { return levels->lockIm->GetComponentInChildren<Text>(true)->text; }
    GameObject* Focused() const { return EventSystem::current()->currentSelectedGameObject(); }
    void HoldPad(const char* button, bool held) {
        // The control keeps its value until it is set again; the game sees the change at the next
        // Step.
        input->SetControl(std::string("pad1:") + button, held ? 1.0f : 0.0f);
    }
    std::string SaveBytes() const {
        std::ifstream in(PlayerPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    LevelMenuManager* levels = nullptr;
};

TEST_F(LevelMenuTest, BrowsingWrapsAroundAndTheLabelFollowsByTheNextFrame) {
    Start(350);
    OpenLevels();
    // From level 0 the step to the left goes round to the last of the three, index 2; the step to
    // the right further down goes from 2 back to 0. Picture and check mark change in the call, the
    // name a frame later.
    levels->Left();
    EXPECT_EQ(levels->current, 2);
    EXPECT_EQ(levels->Box->sprite, levels->Images[2]);
    EXPECT_FALSE(CheckMarkShown());
    world.Step(kDt);
    EXPECT_EQ(MapLabel(), "ROUNDABOUT");

    levels->Right();
    EXPECT_EQ(levels->current, 0);
    EXPECT_EQ(levels->Box->sprite, levels->Images[0]);
    EXPECT_TRUE(CheckMarkShown());
    EXPECT_TRUE(Shown(levels->select));
    EXPECT_EQ(Focused(), levels->select.Get());
    world.Step(kDt);
    EXPECT_EQ(MapLabel(), "DESERT");
}

TEST(LevelMapNameTest, TheLabelTableCoversFiveLevelsAndOtherIndicesKeepTheText) {
    World world;
    GameObject& screen = GameObject::Create("Level Menu");
    auto& levels = screen.AddComponent<LevelMenuManager>();
    auto& label = GameObject::Create("MapName", &screen.transform()).AddComponent<Text>();
    levels.mapName = &label.gameObject();
    const std::vector<std::pair<int, std::string>> table = {
        {0, "DESERT"}, {1, "CITY"}, {2, "ROUNDABOUT"}, {3, "OVAL TRACK"},
        {4, "ARTIC"},  {5, "kept"}, {-1, "kept"}};
    for (const auto& [index, expected] : table) {
        // Reset for each index, so that an untouched label reads "kept" and not the name left by
        // the index before.
        label.text = "kept";
        levels.current = index;
        levels.MapName();
        EXPECT_EQ(label.text, expected) << "level " << index;
    }
}

struct PriceCase {
    int money;
    bool buyShown;
};

class LevelPriceTest : public LevelMenuTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(LevelPriceTest, ALockedLevelShowsItsPriceAndBuyOnlyWhenTheCreditsPay) {
    Start(GetParam().money);
    OpenLevels();
    // One step to the left from level 0 wraps to level 2, the dearest.
    levels->Left();  // Roundabout, 500 Cr
    EXPECT_TRUE(Shown(levels->lockIm));
    EXPECT_EQ(PriceLabel(), "500Cr");
    EXPECT_FALSE(Shown(levels->select));
    EXPECT_EQ(Shown(levels->buy), GetParam().buyShown);
    if (GetParam().buyShown) {
        EXPECT_EQ(Focused(), levels->buy.Get());
    } else {
        // Not left on the hidden "Select": the right arrow takes it, and pad A browses on.
        EXPECT_EQ(Focused(), &levels->transform().Find("Right")->gameObject());
    }
}

// The two sides of the limit for a price of 500: 499 credits are one short, 500 pay exactly and
// are enough.
INSTANTIATE_TEST_SUITE_P(Prices, LevelPriceTest,
                         ::testing::Values(PriceCase{499, false}, PriceCase{500, true}),
                         [](const auto& info) { return "Credits" + std::to_string(info.param.money); });

TEST_F(LevelMenuTest, BuyingOwnsAndSavesButOnlyConfirmingChoosesAndOnePressOfBLeavesOneScreen) {
    Start(350);
    OpenLevels();
    levels->Right();  // City, 200 Cr
    ASSERT_TRUE(Shown(levels->buy));
    levels->Buy();

    // 350 credits less the 200 of level 1.
    EXPECT_EQ(hub->Money, 150);
    EXPECT_EQ(hub->OwnedLevels, (std::vector<bool>{true, true, false}));
    // The same object, not an equal copy: a purchase seen by one side is seen by the other without
    // being passed on.
    EXPECT_EQ(levels->owned.Get(), &hub->OwnedLevels);  // the profile's own array
    EXPECT_FALSE(Shown(levels->lockIm));
    EXPECT_FALSE(Shown(levels->buy));
    EXPECT_TRUE(Shown(levels->select));
    EXPECT_EQ(Focused(), levels->select.Get());
    EXPECT_EQ(Label("Money")->text, "150Cr");
    // The check mark belongs to the chosen level, still level 0, and not to the one just bought.
    EXPECT_FALSE(CheckMarkShown());
    DataSave saved = Saved();
    EXPECT_EQ(saved.Money, 150);
    EXPECT_EQ(saved.OwnedLevels, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(saved.currentArena, 0);

    // B stays down for three frames. The first leaves the level screen; in the others the hub is
    // active with the button still held, and its latch has to ignore it.
    HoldPad("b", true);
    for (int frame = 0; frame < 3; ++frame) world.Step(kDt);
    EXPECT_FALSE(levels->gameObject().activeSelf());
    EXPECT_TRUE(hub->gameObject().activeSelf());  // the same press does not also leave the hub
    EXPECT_TRUE(hub->alreadyBack);
    EXPECT_FALSE(levels->BumperRepeatRunning());
    EXPECT_EQ(hub->startScene, "Desert");
    EXPECT_EQ(hub->currentLevel, 0);
    // Leaving without confirming takes the browsing position from level 1 back to the chosen level
    // 0.
    EXPECT_EQ(levels->current, 0);
    EXPECT_EQ(Saved().currentArena, 0);
}

TEST_F(LevelMenuTest, BuyWithoutTheCreditsOrOnAnOwnedLevelSpendsNothing) {
    Start(350, {true, true, false});
    OpenLevels();
    const std::string before = SaveBytes();

    levels->Left();  // Roundabout, 500 Cr against 350
    ASSERT_FALSE(Shown(levels->buy));
    // Called directly although the button is hidden: the method itself must refuse, not just the
    // display.
    levels->Buy();
    EXPECT_EQ(hub->Money, 350);
    EXPECT_FALSE(hub->OwnedLevels[2]);
    EXPECT_TRUE(Shown(levels->lockIm));
    EXPECT_EQ(SaveBytes(), before);

    levels->Left();  // City, owned
    levels->Buy();
    EXPECT_EQ(hub->Money, 350);
}

TEST_F(LevelMenuTest, ConfirmingStoresTheLevelAndTheHubLaunchesItsScene) {
    Start(350, {true, true, true});
    OpenLevels();
    // Wraps from 0 to 2, so the confirmed level differs from the one the profile started with.
    levels->Left();
    ASSERT_TRUE(Shown(levels->select));
    levels->Confirm();

    EXPECT_EQ(hub->currentLevel, 2);
    EXPECT_EQ(Saved().currentArena, 2);
    EXPECT_EQ(levels->selIndex, 2);
    EXPECT_EQ(hub->startScene, "Roundabout");
    EXPECT_TRUE(hub->gameObject().activeSelf());
    EXPECT_FALSE(levels->gameObject().activeSelf());
    EXPECT_FALSE(levels->BumperRepeatRunning());
}

TEST_F(LevelMenuTest, HeldBumpersStepAtOnceAndThenEveryPeriod) {
    Start(350);
    HoldPad("rb", true);
    OpenLevels();
    EXPECT_EQ(levels->current, 1) << "the first step comes in the frame the screen opens";
    for (int frame = 0; frame < 10; ++frame) world.Step(kDt);  // one period later, not two
    // A single step from 1 to 2; a second one would have wrapped round to 0.
    EXPECT_EQ(levels->current, 2);
    HoldPad("rb", false);
    HoldPad("lb", true);
    for (int frame = 0; frame < 8; ++frame) world.Step(kDt);
    EXPECT_EQ(levels->current, 1);
}

TEST_F(LevelMenuTest, TheFirstOpeningShowsTheSavedLevel) {
    // Level 2 is saved, so a screen that opened on its default index 0 would be caught.
    Start(350, {true, true, true}, 2);
    hub->Level();
    EXPECT_FALSE(hub->gameObject().activeSelf());
    EXPECT_EQ(levels->current, 2);
    // The position is already right after the hub's call; picture, check mark and name need the
    // screen's first frame.
    world.Step(kDt);
    EXPECT_EQ(levels->Box->sprite, levels->Images[2]);
    EXPECT_EQ(levels->selIndex, 2);
    EXPECT_TRUE(CheckMarkShown());
    EXPECT_TRUE(Shown(levels->select));
    EXPECT_EQ(MapLabel(), "ROUNDABOUT");

    // Leaving and coming back shows it again.
    levels->Back();
    hub->Level();
    world.Step(kDt);
    EXPECT_EQ(levels->Box->sprite, levels->Images[2]);
    EXPECT_TRUE(CheckMarkShown());
}

}  // namespace
}  // namespace hubtest
