// The ranking downloaders against the loopback web service: the list text, the four calls, faults,
// overlapping replies and downloads cut short by their screen switching off.
#include <gtest/gtest.h>

#include <functional>

#include "accounts/HighScoreDB.h"
#include "accounts/MP_HighScoreDB.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/game/accounts/Login/LoopbackServiceTest.h"
#include "tests/support/webservice/TestWebService.h"

namespace {

using platform::GameObject;

// Runs the two ranking downloaders in a stepped world while a loopback service answers them.
// Switching a screen on starts a download; the tests then step frames until a display count, a
// request count or a held reply shows how far it has got, and compare the list the downloader
// keeps. The poll system pumps the web client at the start of each frame. Replies can be held back
// or replaced by faults, which makes their order and content repeatable.
class WebPollSystem : public platform::WorldSystem {
public:
    void FrameBegin() override { platform::WebClient::Instance().PollWaiting(std::chrono::milliseconds(20)); }
};

TEST(RankingListTest, TheTextReadsWholeOrNotAtAll) {
    struct Case {
        const char* text;
        // std::nullopt means the text was refused; an empty vector is a valid list without
        // records.
        std::optional<std::vector<Record>> expected;
    };
    using R = std::vector<Record>;
    // Empty pieces between semicolons are skipped, and fields after the fourth are dropped. One
    // bad record refuses the whole text, so "ok" is lost along with "bad". A number must fill its
    // field: a space, a plus sign or a decimal point is refused, but -1 is accepted. 2147483648 is
    // one more than a 32-bit int holds.
    const Case cases[] = {
        {"", R{}},
        {";;", R{}},
        {"racer1|12|754|Desert;racer2|9|600|Harbour;",
         R{{"racer1", 12, 754, "Desert"}, {"racer2", 9, 600, "Harbour"}}},
        {"racer1|12|754|Desert|extra|more", R{{"racer1", 12, 754, "Desert"}}},
        {"|1|2|", R{{"", 1, 2, ""}}},
        {"low|1|5|City;high|30|900|City", R{{"low", 1, 5, "City"}, {"high", 30, 900, "City"}}},
        {"-7|-1|-2|City", R{{"-7", -1, -2, "City"}}},
        {"racer1|12|754", std::nullopt},
        {"ok|12|754|Desert;bad|x|1|Desert", std::nullopt},
        {"racer1|2147483648|1|Desert", std::nullopt},
        {"racer1| 12|1|Desert", std::nullopt},
        {"racer1|+12|1|Desert", std::nullopt},
        {"racer1|12.5|1|Desert", std::nullopt},
        {"racer1||1|Desert", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRankingList(c.text), c.expected) << '"' << c.text << '"';
}

class RankingDownloadTest : public testsupport::LoopbackServiceTest {
protected:
    void SetUp() override {
        world_.GetOrAddSystem<WebPollSystem>();
        LoopbackServiceTest::SetUp();
        // SetLogSink hands back the sink it replaces, which TearDown needs. The rfind from
        // position 0 matches only at the start of a line.
        previousSink_ = platform::SetLogSink([this](platform::LogLevel, const std::string& line) {
            if (line.rfind(kRankingDownloadError, 0) == 0) ++errorLines_;
        });
    }
    // The sink holds a pointer to this fixture, so it is replaced first; the world is then cleared
    // before the base class tears down its part.
    void TearDown() override {
        platform::SetLogSink(previousSink_);
        world_.Clear();
        LoopbackServiceTest::TearDown();
    }

    /// "Canvas"/"Rankings" with its downloader and screen, switched on (which starts a download).
    /// The screen component stays disabled, so its own request on opening is left out: these tests
    /// count the downloader's calls; the screen's are the ranking screen tests' business.
    HighScoreDB& SinglePlayerScreen() {
        GameObject& canvas = GameObject::Create("Canvas");
        GameObject& screen = GameObject::Create("Rankings", &canvas.transform());
        // Components are added while the object is off, so the display is already disabled and the
        // downloader in place when the switch-on starts the download.
        screen.SetActive(false);
        screen.AddComponent<DisplayHighScoreManager>().SetEnabled(false);
        HighScoreDB& db = screen.AddComponent<HighScoreDB>();
        screen.SetActive(true);
        return db;
    }
    MP_HighScoreDB& TwoPlayerScreen() {
        GameObject& screen = GameObject::Create("Rankings Multiplayer");
        screen.SetActive(false);
        screen.AddComponent<MP_DisplayHighScore>().SetEnabled(false);
        MP_HighScoreDB& db = screen.AddComponent<MP_HighScoreDB>();
        screen.SetActive(true);
        return db;
    }
    // Tests before each step, so a condition that already holds costs no frame, and once more
    // after the last. The default limit is 300 * 0.02 = 6 s of game time.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            world_.Step(0.02f);
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Step(0.02f);
    }

    platform::World world_;
    platform::LogSink previousSink_;
    int errorLines_ = 0;
};

TEST_F(RankingDownloadTest, EachDownloaderSendsItsCallsAndShowsTheListInTheOrderReceived) {
    // Added with 3, 12 and 5 rounds and expected back as 12, 5, 3: the downloader keeps the order
    // of the reply.
    service_->AddScore({"racer2", 3, 100, "Desert"});
    service_->AddScore({"racer1", 12, 754, "Desert"});
    service_->AddScore({"racer3", 5, 200, "City"});
    // The flag puts this record in the two-player list, so the one-player City list below must not
    // contain it.
    service_->AddScore({"duo", 7, 300, "City"}, true);

    HighScoreDB& single = SinglePlayerScreen();
    // dpManager_NEW is read before any step, so switching the screen on must already have set it.
    ASSERT_TRUE(FramesUntil([&] { return single.dpManager_NEW->displayCount() == 1; }));
    EXPECT_EQ(single.highscores,
              (std::vector<Record>{
                  {"racer1", 12, 754, "Desert"}, {"racer3", 5, 200, "City"}, {"racer2", 3, 100, "Desert"}}));
    single.DownloadHighscoresArena("City");
    ASSERT_TRUE(FramesUntil([&] { return single.dpManager_NEW->displayCount() == 2; }));
    EXPECT_EQ(single.highscores, (std::vector<Record>{{"racer3", 5, 200, "City"}}));

    MP_HighScoreDB& two = TwoPlayerScreen();
    ASSERT_TRUE(FramesUntil([&] { return two.dpManager->displayCount() == 1; }));
    EXPECT_EQ(two.highscores, (std::vector<Record>{{"duo", 7, 300, "City"}}));
    // The two-player list has no Desert record, and the empty reply still counts as a display.
    two.DownloadHighscoresArena("Desert");
    ASSERT_TRUE(FramesUntil([&] { return two.dpManager->displayCount() == 2; }));
    EXPECT_TRUE(two.highscores.empty());

    const std::vector<testsupport::RecordedRequest> sent = service_->Requests();
    // Exactly four, one for each download, also shows that the disabled screens sent nothing of
    // their own.
    ASSERT_EQ(sent.size(), 4u);
    struct Call {
        const char* method;
        const char* path;
        const char* body;
    };
    const Call expected[] = {{"POST", "/PHP/HighScores.php", ""},
                             {"POST", "/PHP/HighScoresArena.php", "arena=City"},
                             {"GET", "/PHP/HighScores_mp.php", ""},
                             {"POST", "/PHP/HighScoresArena_mp.php", "arena=Desert"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].method, expected[i].method) << i;
        EXPECT_EQ(sent[i].path, expected[i].path) << i;
        EXPECT_EQ(sent[i].body, expected[i].body) << i;
    }
    EXPECT_EQ(errorLines_, 0);
}

TEST_F(RankingDownloadTest, AFailedOrUnreadableReplyKeepsTheListAndTheScreen) {
    service_->AddScore({"racer1", 12, 754, "Desert"});
    HighScoreDB& db = SinglePlayerScreen();
    ASSERT_TRUE(FramesUntil([&] { return db.dpManager_NEW->displayCount() == 1; }));
    const std::vector<Record> shown = db.highscores;

    struct Fault {
        int status;
        const char* body;
        int errorLines;  // written for this fault
    };
    // The 500 reply carries a well-formed record, so it is the status that rejects it, with one
    // log line. The two 200 replies fail in the parser and log nothing.
    for (const Fault& f : {Fault{500, "racer9|1|1|Desert", 1}, Fault{200, "racer9|1|1", 0},
                           Fault{200, "racer9|x|1|Desert", 0}}) {
        service_->SetReply("/PHP/HighScores.php", f.status, f.body);
        const std::size_t before = service_->RequestCount();
        const int linesBefore = errorLines_;
        db.DownloadHighscores();
        ASSERT_TRUE(FramesUntil([&] { return service_->RequestCount() == before + 1; })) << f.body;
        // The request is counted before its reply has been handled, and a rejected reply changes
        // nothing to wait for, so ten more frames are run.
        Frames(10);
        EXPECT_EQ(db.highscores, shown) << f.body;
        EXPECT_EQ(db.dpManager_NEW->displayCount(), 1) << f.body;
        EXPECT_EQ(errorLines_ - linesBefore, f.errorLines) << f.body;
    }

    // No service at all: the connection is refused, logged once, and nothing changes.
    service_.reset();
    db.DownloadHighscores();
    // One line from the 500 reply above and one from the refused connection.
    ASSERT_TRUE(FramesUntil([&] { return errorLines_ == 2; }));
    Frames(5);
    EXPECT_EQ(errorLines_, 2);
    EXPECT_EQ(db.highscores, shown);
    service_ = std::make_unique<testsupport::TestWebService>(*authority_);  // for the tear-down
}

TEST_F(RankingDownloadTest, OverlappingDownloadsShowTheReplyThatArrivedLast) {
    service_->AddScore({"general", 1, 1, "Desert"});
    service_->AddScore({"city", 2, 2, "City"});
    // Held before the screen opens, because opening it sends the request.
    service_->HoldReplies("/PHP/HighScores.php");
    HighScoreDB& db = SinglePlayerScreen();
    ASSERT_TRUE(FramesUntil([&] { return service_->HeldCount() == 1; }));
    db.DownloadHighscoresArena("City");  // asked second, answered first
    ASSERT_TRUE(FramesUntil([&] { return db.dpManager_NEW->displayCount() == 1; }));
    EXPECT_EQ(db.highscores.front().username, "city");
    service_->ReleaseReplies("/PHP/HighScores.php");
    ASSERT_TRUE(FramesUntil([&] { return db.dpManager_NEW->displayCount() == 2; }));
    EXPECT_EQ(db.highscores.size(), 2u);  // the general list, which arrived last
}

TEST_F(RankingDownloadTest, ADownloadWhoseScreenSwitchesOffNeverUpdatesTheList) {
    service_->AddScore({"racer1", 12, 754, "Desert"});
    service_->HoldReplies("/PHP/HighScores.php");
    HighScoreDB& db = SinglePlayerScreen();
    ASSERT_TRUE(FramesUntil([&] { return service_->HeldCount() == 1; }));
    db.gameObject().SetActive(false);
    service_->ReleaseReplies("/PHP/HighScores.php");
    // Nothing is expected to happen, so there is no condition to wait for; 30 frames give the
    // released reply time to arrive.
    Frames(30);
    EXPECT_TRUE(db.highscores.empty());
    EXPECT_EQ(db.dpManager_NEW->displayCount(), 0);
}

}  // namespace
