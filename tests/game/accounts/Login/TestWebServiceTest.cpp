// The stand-in account service behaves as later account and ranking tests expect of it.
#include "tests/support/webservice/TestWebService.h"

#include <gtest/gtest.h>

#include "accounts/Login/WebService.h"
#include "tests/game/accounts/Login/LoopbackServiceTest.h"
#include "tests/game/accounts/Login/WebCallFrames.h"

namespace {

using platform::WebClient;
using platform::WebRequest;
using testsupport::RunWebFramesUntil;
using testsupport::TestCertificateAuthority;
using testsupport::TestWebService;

// Each test talks to a service of its own that starts without accounts and scores, so the expected
// replies follow from the calls of that test alone.
class TestWebServiceTest : public testsupport::LoopbackServiceTest {
protected:
    // Sends and returns the reply text, or "!<status>" for a transport error.
    static std::string Call(const WebEndpoint& endpoint, std::initializer_list<WebFieldValue> values) {
        WebRequest request = SendWebFormCall(endpoint, values);
        // The bound on frames ran out. The text differs from that of any status, so a call that
        // hangs is not mistaken for an HTTP error.
        if (!RunWebFramesUntil([&] { return request.IsDone(); })) return "!pending";
        // The body of a failed call is dropped: a 500 with the body "down" comes back as "!500".
        if (request.HasTransportError()) return "!" + std::to_string(request.Status());
        return request.Text();
    }
};

TEST_F(TestWebServiceTest, AccountsRegisterLogInChangeAndRecover) {
    struct Step {
        const WebEndpoint* endpoint;
        std::vector<std::string> values;
        std::string reply;
    };
    // One story in which each step builds on those before it. The password of racerone goes from
    // password123 to newpass456 by Change and then to wxyz5678GH by Forgot, whose second value is
    // the new password. LogginXbox needs no registration first: it creates the account, which the
    // lookup after the loop finds.
    const std::vector<Step> steps = {
        {&WebService::InsertUser, {"racerone", "Racer.One@example.com", "password123"}, ""},
        {&WebService::InsertUser,
         {"racerone", "other@example.com", "password123"},
         "Username already exists"},
        {&WebService::InsertUser,
         {"racertwo", "racer.one@example.com", "password123"},
         "Email already exists"},
        {&WebService::Loggin, {"RacerOne", "password123"}, ""},  // names match ignoring case
        {&WebService::Loggin, {"racerone", "Password123"}, "Wrong username or password"},
        {&WebService::Change, {"racerone", "bad", "newpass456"}, "Wrong password"},
        {&WebService::Change, {"racerone", "password123", "newpass456"}, ""},
        {&WebService::Loggin, {"racerone", "newpass456"}, ""},
        {&WebService::Forgot, {"nobody@example.com", "abcd1234EF"}, ""},
        // The stored spelling of the address comes back; the form compares it exactly.
        {&WebService::Forgot, {"racer.one@example.com", "wxyz5678GH"}, "racerone;Racer.One@example.com"},
        {&WebService::Loggin, {"racerone", "wxyz5678GH"}, ""},
        {&WebService::LogginXbox, {"Big Player 7", "BigPlayer7@xbox.test"}, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.endpoint->path) + " " + step.values[0]);
        std::string reply;
        // SendWebFormCall takes an initializer list, whose length is fixed when the code is
        // compiled, so a vector has to be spelled out by size. The steps hold two or three values;
        // another count needs a branch of its own.
        if (step.values.size() == 2) {
            reply = Call(*step.endpoint, {step.values[0], step.values[1]});
        } else {
            reply = Call(*step.endpoint, {step.values[0], step.values[1], step.values[2]});
        }
        EXPECT_EQ(reply, step.reply);
    }
    // Looked up in lower case but stored as first sent: the search ignores case and the spelling
    // is kept.
    ASSERT_TRUE(service_->FindAccount("big player 7").has_value());
    EXPECT_EQ(service_->FindAccount("big player 7")->username, "Big Player 7");
    // Refused calls are recorded too, so there is one request per step.
    EXPECT_EQ(service_->Requests().size(), steps.size());
}

TEST_F(TestWebServiceTest, LogInBonusIsRepliedOnce) {
    // The last value is the bonus. The first login replies with it as "ok|50;" and uses it up, so
    // the same login then gets the plain empty reply.
    service_->AddAccount({"racer1", "racer1@example.com", "password1", 50});
    EXPECT_EQ(Call(WebService::Loggin, {"racer1", "password1"}), "ok|50;");
    EXPECT_EQ(Call(WebService::Loggin, {"racer1", "password1"}), "");
    service_->AddAccount({"Gamer Tag", "GamerTag@xbox.test", "", 7});
    EXPECT_EQ(Call(WebService::LogginXbox, {"Gamer Tag", "GamerTag@xbox.test"}), "ok|7;");
}

TEST_F(TestWebServiceTest, RankingsComeBestFirstPerListAndArena) {
    // Posted out of order to show the sorting: more rounds come first, and for equal rounds more
    // seconds, so 9 rounds in 700 stands before 9 rounds in 600. The _mp calls keep a separate
    // list, which is why duo is missing from the first ranking.
    EXPECT_EQ(Call(WebService::AddHighScore, {"racer2", 9, 600, "Harbour"}), "");
    EXPECT_EQ(Call(WebService::AddHighScore, {"racer1", 12, 754, "Desert"}), "");
    EXPECT_EQ(Call(WebService::AddHighScore, {"racer3", 9, 700, "Desert"}), "");
    EXPECT_EQ(Call(WebService::AddHighScore_mp, {"duo", 3, 100, "Harbour"}), "");
    EXPECT_EQ(Call(WebService::HighScores, {}),
              "racer1|12|754|Desert;racer3|9|700|Desert;racer2|9|600|Harbour;");
    EXPECT_EQ(Call(WebService::HighScoresArena, {"Desert"}), "racer1|12|754|Desert;racer3|9|700|Desert;");
    EXPECT_EQ(Call(WebService::HighScoresArena, {"Moon"}), "");
    EXPECT_EQ(Call(WebService::HighScores_mp, {}), "duo|3|100|Harbour;");
    EXPECT_EQ(Call(WebService::HighScoresArena_mp, {"Desert"}), "");
    // "many" is not a number, so the service answers 400.
    EXPECT_EQ(Call(WebService::AddHighScore, {"racer1", "many", "754", "Desert"}), "!400");
}

TEST_F(TestWebServiceTest, WrongMethodOrPathIsAnErrorAndStillRecorded) {
    const std::string base = service_->BaseUrl();
    // All three requests are started before the first frame and end in any order, so the wait asks
    // for all of them together.
    WebRequest postToGetOnly = WebRequest::Post(base + "/PHP/HighScores_mp.php", platform::WebForm{});
    WebRequest getToPostOnly = WebRequest::Get(base + "/PHP/Loggin.php");
    WebRequest unknown = WebRequest::Post(base + "/PHP/Nothing.php", platform::WebForm{}.AddField("a", "1"));
    ASSERT_TRUE(RunWebFramesUntil(
        [&] { return postToGetOnly.IsDone() && getToPostOnly.IsDone() && unknown.IsDone(); }));
    EXPECT_EQ(postToGetOnly.Status(), 405);
    EXPECT_EQ(getToPostOnly.Status(), 405);
    EXPECT_EQ(unknown.Status(), 404);
    // The service records a request before or despite refusing it, so tests can count failed calls
    // as well.
    EXPECT_EQ(service_->RequestCount(), 3u);
}

TEST_F(TestWebServiceTest, FixedReplyOverridesThePathUntilCleared) {
    service_->SetReply("/PHP/HighScores.php", 500, "down");
    EXPECT_EQ(Call(WebService::HighScores, {}), "!500");
    service_->ClearReply("/PHP/HighScores.php");
    // Once cleared, the path is answered from the service's own list, which is empty here.
    EXPECT_EQ(Call(WebService::HighScores, {}), "");
}

}  // namespace
