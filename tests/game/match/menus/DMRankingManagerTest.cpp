// The deathmatch rank screen on the hub fixture's menu scene: the ladder as the game ships it, the
// record read at the first opening, and B back to the menu that opened the screen.
#include <cmath>
#include <limits>

#include "frontend/Menu/SelectionMultiplayerManager.h"
#include "match/DMRankingManager.h"
#include "platform/ui/Image.h"
#include "tests/support/HubFixture.h"

namespace {

using namespace hubtest;

/// The shipped ladder: thresholds 0, then 550 + 50k; rank k's badge is a sprite named "rank k".
struct Ladder {
    // The three lists run in parallel: index k is the same rank in each, so they must have equal
    // length.
    std::vector<SpriteRef> images;
    std::vector<std::string> names;
    std::vector<int> elos;
};
Ladder ShippedLadder() {
    Ladder l;
    l.names = {"Unranked"};
    // "Unranked" and seven tiers of three divisions make 22 names, from index 0 to 21. Within a
    // tier the divisions rise from III to I, so index 4 is "Rust III", index 5 is "Rust II" with a
    // threshold of 550 + 250 = 800, and index 21 is "Platinum I" at 1600.
    for (const char* tier : {"Scrap", "Rust", "Iron", "Bronze", "Silver", "Gold", "Platinum"}) {
        for (const char* division : {" III", " II", " I"}) l.names.push_back(std::string(tier) + division);
    }
    l.names.resize(22);
    l.elos.push_back(0);
    for (int k = 1; k <= 21; ++k) l.elos.push_back(550 + 50 * k);
    for (int k = 0; k < 22; ++k) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "rank " + std::to_string(k);
        l.images.push_back(sprite);
    }
    return l;
}

// Builds the rank screen with recognisable scene values in every widget ("scene", 0.42 and a
// sprite outside the ladder), so a test can tell a widget the manager left alone from one it
// wrote. The screen is filled here and first activated by Open, after the test has written its
// save.
class DMRankingTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Build(SmallCatalogue());
        screen = MenuScreen::FindScreen("DMRankings");
        ranks = &screen->AddComponent<DMRankingManager>();
        const Ladder ladder = ShippedLadder();
        ranks->rankImages = ladder.images;
        ranks->rankNames = ladder.names;
        ranks->rankElos = ladder.elos;
        for (const char* image : {"CurrentRank", "PrevRank", "NextRank"}) {
            GameObject::Create(image, &screen->transform()).AddComponent<Image>().sprite = sceneSprite;
        }
        for (const char* label : {"Your current Rank", "PrevRankELO", "NextRankELO"})
            LabelUnder(*screen, label).text = "scene";
        GameObject& bar = GameObject::Create("XP_Icon", &screen->transform());
        bar.AddComponent<Image>().SetFillAmount(0.42f);
        LabelUnder(bar, "XP_Text").text = "scene";

        // The two-player hub has to exist as well, since the screen can return to either hub.
        GameObject& twoPlayers = Screen("Selection Menu Multiplayer");
        twoPlayerHub = &twoPlayers.AddComponent<SelectionMultiplayerManager>();
        Screen("MainMenu");
    }

    // Starts from a complete record and changes only the two fields the ladder reads. Call it
    // before Open, because the record is read at the first opening.
    void Save(int gameToRank, float elo) {
        DataSave record = RecordFor(SmallCatalogue());
        record.GameToRank = gameToRank;
        record.ELO = elo;
        SaveSystem::SavePlayer(record);
    }
    // The step after the activation gives the manager a frame to fill the screen before a test
    // reads it.
    void Open() {
        screen->SetActive(true);
        world.Step(kDt);
    }
    void HoldB(bool held) { input->SetControl("pad1:b", held ? 1.0f : 0.0f); }

    std::string Text(const char* path) const { return Label("DMRankings/" + std::string(path))->text; }
    Image& Slot(const char* path) const {
        return *screen->transform().Find(path)->gameObject().GetComponent<Image>();
    }
    /// The rank a badge slot shows: k for the ladder's badge k, -1 for the scene's picture.
    int Badge(const char* path) const {
        // Compares the sprite references, not the names, so only the ladder's own objects count as
        // badges.
        const SpriteRef& shown = Slot(path).sprite;
        for (std::size_t k = 0; k < ranks->rankImages.size(); ++k) {
            if (shown == ranks->rankImages[k]) return static_cast<int>(k);
        }
        return -1;
    }

    SpriteRef sceneSprite = std::make_shared<Sprite>();
    GameObject* screen = nullptr;
    DMRankingManager* ranks = nullptr;
    SelectionMultiplayerManager* twoPlayerHub = nullptr;
};

// One saved record, its games to rank and its ELO, with all that the screen must show for it.
struct LadderCase {
    int gameToRank;
    float elo;
    float fill;  // the scene's 0.42 when the bar is left alone
    const char* xp;
    int rank, previous, next;  // badges; -1: the scene's
    const char* name;
    const char* previousElo;
    const char* nextElo;
};

// The games to rank decide first. Above zero the player is unranked whatever the ELO: 7 left of 10
// fills the bar to 0.3 and shows "7". At zero the bar and its text stay as the scene has them.
// Below zero the bar is full and the text is 10 minus the number, so -3 gives "13"; the smallest
// int gives 2147483658, which no longer fits in a 32-bit int.
TEST_F(DMRankingTest, TheLadderFromTheSavedRecord) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rank is the highest one whose threshold the ELO reaches: 800 is exactly rank 5, with 750
    // and 850 beside it, while 599.5 misses the first threshold of 600 and stays at rank 0. The
    // top rank has no next one and shows badge 0 and "0". A NaN ELO compares false with every
    // threshold, so the scene's values stay.
    const LadderCase cases[] = {
        {10, 1000.0f, 0.0f, "10", 0, 0, 0, "Unranked", "0", "0"},
        {7, 2000.0f, 0.3f, "7", 0, 0, 0, "Unranked", "0", "0"},
        {0, 800.0f, 0.42f, "scene", 5, 4, 6, "Rust II", "750", "850"},
        {-3, 1000.0f, 1.0f, "13", 9, 8, 10, "Iron I", "950", "1050"},
        {0, 599.5f, 0.42f, "scene", 0, 0, 0, "Unranked", "0", "0"},
        {0, 1600.0f, 0.42f, "scene", 21, 20, 0, "Platinum I", "1550", "0"},
        {0, nan, 0.42f, "scene", -1, -1, -1, "scene", "scene", "scene"},
        {std::numeric_limits<int>::min(), 700.0f, 1.0f, "2147483658", 3, 2, 4, "Scrap I", "650", "750"},
    };
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "G " << c.gameToRank << ", R " << c.elo);
        // The rank is worked out once per menu load, so each case needs a newly built menu; a
        // second opening of the same one would show the first case's rank.
        TearDown();
        SetUp();
        Save(c.gameToRank, c.elo);
        Open();
        EXPECT_FLOAT_EQ(Slot("XP_Icon").fillAmount(), c.fill);
        EXPECT_EQ(Text("XP_Icon/XP_Text"), c.xp);
        EXPECT_EQ(Badge("CurrentRank"), c.rank);
        EXPECT_EQ(Badge("PrevRank"), c.previous);
        EXPECT_EQ(Badge("NextRank"), c.next);
        EXPECT_EQ(Text("Your current Rank"), c.name);
        EXPECT_EQ(Text("PrevRankELO"), c.previousElo);
        EXPECT_EQ(Text("NextRankELO"), c.nextElo);
    }
}

TEST_F(DMRankingTest, WithoutARecordTheSceneStaysAndBStillLeaves) {
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged save" : "no save");
        TearDown();
        SetUp();
        if (damaged) {
            // A file that exists but cannot be read as a record must leave the screen just as a
            // missing file does.
            const std::string junk = "not a save";
            File::WriteAllBytes(PlayerPath(),
                                std::span(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()));
        }
        Open();
        EXPECT_EQ(Text("Your current Rank"), "scene");
        EXPECT_EQ(Badge("CurrentRank"), -1);
        EXPECT_EQ(Text("XP_Icon/XP_Text"), "scene");
        HoldB(true);
        world.Step(kDt);
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_TRUE(hub->gameObject().activeSelf());
    }
}

// An ELO of 1600 would be "Platinum I". The old "Rust II" at the second opening shows that the new
// save is not read again.
TEST_F(DMRankingTest, TheRankIsWorkedOutOncePerMenuLoad) {
    Save(0, 800.0f);
    Open();
    ranks->Back();
    world.Step(kDt);
    Save(0, 1600.0f);
    Open();
    EXPECT_EQ(Text("Your current Rank"), "Rust II");
}

TEST_F(DMRankingTest, HoldingBReturnsToTheMenuThatOpenedTheScreenWithItsLatchSet) {
    OpenHub();
    world.Step(kDt);
    hub->gameObject().SetActive(false);
    Save(0, 1000.0f);
    Open();
    HoldB(true);
    world.Step(kDt);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(hub->gameObject().activeSelf());
    EXPECT_TRUE(hub->alreadyBack);
    // B is still down in this step. The hub is active again and reads the same button, and its
    // latch is what stops it from leaving too.
    world.Step(kDt);
    EXPECT_TRUE(hub->gameObject().activeSelf()) << "the same press does not also leave the hub";

    // B has to come up first, so that the next hold is a new press.
    HoldB(false);
    world.Step(kDt);
    hub->gameObject().SetActive(false);
    ranks->comingFromMP = true;
    Open();
    HoldB(true);
    world.Step(kDt);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(twoPlayerHub->gameObject().activeSelf());
    EXPECT_TRUE(twoPlayerHub->alreadyBack);
    EXPECT_FALSE(hub->gameObject().activeSelf());
    // The return uses the flag up. If it stayed set, a later opening from the one-player hub would
    // lead back to the two-player hub.
    EXPECT_FALSE(ranks->comingFromMP);
}

}  // namespace
