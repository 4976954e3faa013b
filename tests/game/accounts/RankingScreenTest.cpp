// The ranking screens on a small menu scene against the loopback service: the rows and the player
// window drawn from a list, the pages and their requests, the shoulder buttons, and B back.
#include <gtest/gtest.h>

#include <functional>

#include "accounts/HighScoreDB.h"
#include "accounts/MP_HighScoreDB.h"
#include "frontend/Menu/LevelMenuManager.h"
#include "frontend/Menu/LevelMultiplayerMenu.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/SelectionMultiplayerManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "tests/game/accounts/Login/LoopbackServiceTest.h"

namespace {

using namespace platform;

// Builds a small menu scene, with two hubs and two level menus under a canvas, and draws the
// ranking screens in it. Some tests put a list straight into the downloader and call Display on a
// screen that is still off; the others open the screen, step the world and follow its requests at
// the loopback service or its answer to held buttons. The level menus supply the arena names
// behind the pages. The hubs supply the player's name and login, and take the screen's place on
// going back.
constexpr Color kOrdinary{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPlayer{1.0f, 0.85f, 0.1f, 1.0f};

class WebPollSystem : public WorldSystem {
public:
    void FrameBegin() override { WebClient::Instance().PollWaiting(std::chrono::milliseconds(20)); }
};

class RankingScreenTest : public testsupport::LoopbackServiceTest {
protected:
    void SetUp() override {
        LoopbackServiceTest::SetUp();
        Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        Content::LoadTables();
        SetLogVerbose(false);
        world_.GetOrAddSystem<WebPollSystem>();
        input_ = &world_.GetOrAddSystem<InputSystem>();
        canvas_ = &GameObject::Create("Canvas");
        hub_ = &Screen("Selection Menu").AddComponent<SelectionMenuManager>();
        twoHub_ = &Screen("Selection Menu Multiplayer").AddComponent<SelectionMultiplayerManager>();
        auto& levels = Screen("Level Menu").AddComponent<LevelMenuManager>();
        // Three arenas give four pages: 0 is General, and 1 to 3 are the names in this order.
        levels.nArenas = 3;
        levels.names = {"Desert", "City", "Roundabout"};
        auto& twoLevels = Screen("Level Menu Multiplayer").AddComponent<LevelMultiplayerMenu>();
        twoLevels.nArenas = 3;
        twoLevels.names = {"Desert", "City", "Roundabout"};
    }
    void TearDown() override {
        world_.Clear();
        LoopbackServiceTest::TearDown();
    }

    GameObject& Screen(const char* name) {
        GameObject& screen = GameObject::Create(name, &canvas_->transform());
        screen.SetActive(false);
        return screen;
    }
    /// A ranking screen with its downloader and `rows` rows, not yet opened.
    template <class Display, class Downloader>
    Display& RankingScreen(const char* name, int rows = 10) {
        GameObject& screen = Screen(name);
        auto& display = screen.AddComponent<Display>();
        screen.AddComponent<Downloader>();
        for (int k = 0; k < rows; ++k) {
            display.text.push_back(
                &GameObject::Create("Row" + std::to_string(k + 1), &screen.transform()).AddComponent<Text>());
        }
        // nameText points at the parent object and the text itself sits on its child, which is
        // where Title looks it up.
        GameObject& title = GameObject::Create("Title", &screen.transform());
        GameObject::Create("Text", &title.transform()).AddComponent<Text>();
        display.nameText = &title;
        // Whatever the field names say, newColorRed takes the colour of the ordinary rows and
        // newColorYellow that of the player's row.
        display.newColorRed = kOrdinary;
        display.newColorYellow = kPlayer;
        return display;
    }
    DisplayHighScoreManager& Single(int rows = 10) {
        return RankingScreen<DisplayHighScoreManager, HighScoreDB>("Rankings", rows);
    }
    MP_DisplayHighScore& Double() {
        return RankingScreen<MP_DisplayHighScore, MP_HighScoreDB>("Rankings Multiplayer");
    }

    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            world_.Step(0.02f);
        }
        return done();
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step: 0.9 s gives 45 steps even if the
        // float division falls just short of 45.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world_.Step(0.02f);
    }
    /// Opens a screen and lets its opening requests be answered.
    template <class Display>
    void Open(Display& screen) {
        const std::size_t before = service_->RequestCount();
        screen.gameObject().SetActive(true);
        // Both a recorded request and a drawn list are needed. An ASSERT here leaves only Open, so
        // the calling test goes on after a failure.
        ASSERT_TRUE(
            FramesUntil([&] { return service_->RequestCount() > before && screen.displayCount() > 0; }));
        // Five more steps let any other opening request finish, so that a test can count from a
        // steady number.
        Run(0.1f);
    }
    static std::vector<std::string> Rows(const DisplayHighScoreManager& s) {
        std::vector<std::string> rows;
        for (const auto& row : s.text) rows.push_back(row->text);
        return rows;
    }
    static std::string Title(const DisplayHighScoreManager& s) {
        return s.nameText->GetComponentInChildren<Text>(true)->text;
    }
    void Hold(const char* control, bool held) { input_->SetControl(control, held ? 1.0f : 0.0f); }

    World world_;
    InputSystem* input_ = nullptr;
    GameObject* canvas_ = nullptr;
    SelectionMenuManager* hub_ = nullptr;
    SelectionMultiplayerManager* twoHub_ = nullptr;
};

/// n records "p1" ... "pn", 10 rounds and 754 s each, with the player's name at `at`.
std::vector<Record> List(int n, int at = -1, const std::string& name = "racer1") {
    // The position counts from 0 and the names from 1, so List(12, 3) puts the player in place of
    // p4.
    std::vector<Record> list;
    for (int i = 0; i < n; ++i)
        list.push_back({i == at ? name : "p" + std::to_string(i + 1), 10, 754, "Desert"});
    return list;
}

struct DisplayCase {
    const char* what;
    bool logged;
    std::vector<Record> list;
    // An empty string stands for a blank row; text without a trailing space is completed by the
    // tail common to all records.
    std::vector<std::string> rows;  // each row's start ("4. " for a row that shows only its place)
    int highlighted;                // the player's row, -1 for none
};

TEST_F(RankingScreenTest, DisplayDrawsTheListOrThePlayersWindow) {
    // 754 s is 12 * 60 + 34, shown as 12' & 34''.
    const std::string p = " | 10 Rounds | 12' & 34'' | Desert";
    // A logged-in player at index 8 still fits the plain list. At index 9 or 11 the rows become
    // the first five places, a blank row and four rows starting two places above the player: index
    // 11 gives places 10, 11, 12 and 13, with the player on row index 8. At index 9 of ten records
    // the last row has a place but no record. The name is matched whatever its letter case, and is
    // highlighted without a login too.
    const DisplayCase cases[] = {
        {"not logged, name at 3",
         false,
         List(12, 3),
         {"1. p1", "2. p2", "3. p3", "4. racer1", "5. p5", "6. p6", "7. p7", "8. p8", "9. p9", "10. p10"},
         3},
        {"logged at 8",
         true,
         List(12, 8),
         {"1. p1", "2. p2", "3. p3", "4. p4", "5. p5", "6. p6", "7. p7", "8. p8", "9. racer1", "10. p10"},
         8},
        {"logged at 9 of 10",
         true,
         List(10, 9),
         {"1. p1", "2. p2", "3. p3", "4. p4", "5. p5", "", "8. p8", "9. p9", "10. racer1", "11. "},
         8},
        {"other letter case",
         true,
         List(15, 11, "RaCer1"),
         {"1. p1", "2. p2", "3. p3", "4. p4", "5. p5", "", "10. p10", "11. p11", "12. RaCer1", "13. p13"},
         8},
        {"three records",
         true,
         List(3),
         {"1. p1", "2. p2", "3. p3", "4. ", "5. ", "6. ", "7. ", "8. ", "9. ", "10. "},
         -1},
    };
    hub_->username = "racer1";
    auto& screen = Single();
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        hub_->logged = c.logged;
        // The screen stays off here, so its link to the downloader is set by hand before Display
        // is called.
        screen.hsManager = screen.GetComponent<HighScoreDB>();
        screen.hsManager->highscores = c.list;
        screen.Display();
        const std::vector<std::string> rows = Rows(screen);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string& start = c.rows[i];
            if (start.empty() || start.back() == ' ') {
                EXPECT_EQ(rows[i], start) << i;
            } else {
                EXPECT_EQ(rows[i], start + p) << i;
            }
            // The same screen is drawn for each case, so checking every row also catches a
            // highlight left by the case before.
            EXPECT_EQ(screen.text[i]->color, static_cast<int>(i) == c.highlighted ? kPlayer : kOrdinary) << i;
        }
    }
}

TEST_F(RankingScreenTest, AShortScreenShowsTheRowsItHas) {
    hub_->username = "racer1";
    hub_->logged = true;
    auto& screen = Single(6);
    screen.hsManager = screen.GetComponent<HighScoreDB>();
    screen.hsManager->highscores = List(20, 12);
    screen.Display();
    // With six rows the sixth is the blank one and the player's window has no room, yet the
    // position is still found: index 12, which is place 13.
    EXPECT_EQ(screen.UserPosition, 12);
    const std::vector<std::string> rows = Rows(screen);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].rfind("5. p5", 0), 0u);
    EXPECT_EQ(rows[5], "");
}

TEST_F(RankingScreenTest, PagesWrapAndEachChangeAsksForItsList) {
    // With 30 rounds this record leads the General list, and it is a City score, so the first row
    // tells the General list from the Desert one.
    service_->AddScore({"general", 30, 1, "City"});
    service_->AddScore({"desert", 2, 2, "Desert"});
    service_->AddScore({"round", 3, 3, "Roundabout"});
    auto& screen = Single();
    Open(screen);
    EXPECT_EQ(Title(screen), "General");
    const std::size_t opened = service_->RequestCount();
    screen.Left();
    EXPECT_EQ(screen.current, 3);
    EXPECT_EQ(Title(screen), "Roundabout");
    ASSERT_TRUE(FramesUntil([&] { return service_->RequestCount() == opened + 1; }));
    EXPECT_EQ(service_->Requests().back().path, "/PHP/HighScoresArena.php");
    EXPECT_EQ(service_->Requests().back().body, "arena=Roundabout");
    screen.Right();
    EXPECT_EQ(screen.current, 0);
    EXPECT_EQ(Title(screen), "General");
    ASSERT_TRUE(FramesUntil([&] { return service_->RequestCount() == opened + 2; }));
    EXPECT_EQ(service_->Requests().back().path, "/PHP/HighScores.php");

    // Two replies in reverse order: the later one stays on the rows.
    Run(0.2f);
    // Only the arena address is held, so the General request made after Desert's is answered
    // first.
    service_->HoldReplies("/PHP/HighScoresArena.php");
    screen.Right();  // Desert, held
    ASSERT_TRUE(FramesUntil([&] { return service_->HeldCount() == 1; }));
    screen.Left();  // General, answered at once
    // The rows still show General from before: wait for its new reply, with only Desert's held.
    ASSERT_TRUE(FramesUntil([&] {
        return WebClient::Instance().PendingCount() == 1 && Rows(screen)[0].rfind("1. general", 0) == 0;
    }));
    service_->ReleaseReplies("/PHP/HighScoresArena.php");
    ASSERT_TRUE(FramesUntil([&] { return Rows(screen)[0].rfind("1. desert", 0) == 0; }));
}

TEST_F(RankingScreenTest, TheBumpersPageOnceASecond) {
    auto& single = Single();
    // Held before the screen opens, so that its first poll already sees the bumper.
    Hold("pad1:lb", true);
    single.gameObject().SetActive(true);
    world_.Step(0.02f);
    EXPECT_EQ(single.current, 3) << "the first poll at once";
    Run(0.9f);
    EXPECT_EQ(single.current, 3);
    Run(0.2f);
    EXPECT_EQ(single.current, 2) << "the next a second later";
    // Both bumpers are down now. Left alone takes page 2 to 1; a right in the same poll would
    // bring it back to 2.
    Hold("pad1:rb", true);
    Run(1.0f);
    EXPECT_EQ(single.current, 1) << "one player: left, and then not right as well";
    Hold("pad1:lb", false);
    Hold("pad1:rb", false);
    single.Back();

    auto& two = Double();
    Hold("pad1:lb", true);
    Hold("pad2:rb", true);
    two.gameObject().SetActive(true);
    world_.Step(0.02f);
    // Left takes page 0 to 3 and right brings it back to 0.
    EXPECT_EQ(two.current, 0) << "two players: left and right in the same poll";
    Hold("pad1:lb", false);
    Run(1.0f);
    EXPECT_EQ(two.current, 1) << "player two's right bumper alone";
    Hold("pad2:rb", false);
}

TEST_F(RankingScreenTest, BShowsTheHubWithItsLatchAndStopsThePoll) {
    auto& single = Single();
    Open(single);
    Hold("pad1:b", true);
    world_.Step(0.02f);
    EXPECT_FALSE(single.gameObject().activeSelf());
    EXPECT_TRUE(hub_->gameObject().activeSelf());
    // B is still held at this point, so the flag has to be set in the same step that shows the
    // hub.
    EXPECT_TRUE(hub_->alreadyBack);
    EXPECT_FALSE(single.IsInvoking("CheckJoyBumpers"));
    // Releasing B and hiding the hub lets the second half begin with a fresh press after the
    // two-player screen has opened.
    Hold("pad1:b", false);
    hub_->gameObject().SetActive(false);

    auto& two = Double();
    Open(two);
    Hold("pad1:b", true);
    world_.Step(0.02f);
    EXPECT_FALSE(two.gameObject().activeSelf());
    EXPECT_TRUE(twoHub_->gameObject().activeSelf());
    EXPECT_TRUE(twoHub_->alreadyBack);
    EXPECT_FALSE(two.IsInvoking("CheckJoyBumpers"));
}

}  // namespace
