/*
 * Checks the table of web endpoints and the functions built on it, SendWebFormCall and
 * ReadAccountReply, against a loopback HTTPS service. A typical test prepares accounts, scores or
 * a fixed reply on service_, sends a call, runs frames through Finish until it has ended, and then
 * looks at the request's result or at what the service recorded. The web client and the base
 * address are shared by the whole process. Some tests point the address elsewhere, and the
 * fixture's SetUp sets it again for the next test.
 */
#include "accounts/Login/WebService.h"

#include <gtest/gtest.h>

#include "tests/game/accounts/Login/LoopbackServiceTest.h"
#include "tests/game/accounts/Login/WebCallFrames.h"
#include "tests/support/webservice/LoopbackSockets.h"
#include "tests/support/webservice/TestWebService.h"

namespace {

using platform::WebClient;
using platform::WebRequest;
using testsupport::RunWebFramesUntil;
using testsupport::TestCertificateAuthority;
using testsupport::TestWebService;

class WebServiceTest : public testsupport::LoopbackServiceTest {
protected:
    // Polls the one shared client, so other open calls move on as well while this one is awaited.
    // The assertion leaves just this function: after a failure the calling test carries on.
    static void Finish(const WebRequest& request) {
        ASSERT_TRUE(RunWebFramesUntil([&] { return request.IsDone(); })) << "the call did not end";
    }
};

struct ExpectedEndpoint {
    std::string path;
    std::vector<std::string> fields;
    WebCallMethod method;
    WebCallKind kind;
};

// Written out by hand and not derived from the endpoints, so that a changed path, field or method
// fails a test. The order must match WebService::kEndpoints, as the two are compared by index.
// HighScores_mp is the one call that uses GET.
const std::vector<ExpectedEndpoint> kTable = {
    {"/PHP/Loggin.php", {"usernamePost", "passwordPost"}, WebCallMethod::Post, WebCallKind::Account},
    {"/PHP/LogginXbox.php", {"usernamePost", "emailPost"}, WebCallMethod::Post, WebCallKind::Account},
    {"/PHP/InsertUser.php",
     {"usernamePost", "emailPost", "passwordPost"},
     WebCallMethod::Post,
     WebCallKind::Account},
    {"/PHP/Change.php",
     {"usernamePost", "oldPassPost", "passwordPost"},
     WebCallMethod::Post,
     WebCallKind::Account},
    {"/PHP/Forgot.php", {"emailPost", "passwordPost"}, WebCallMethod::Post, WebCallKind::Account},
    {"/PHP/HighScores.php", {}, WebCallMethod::Post, WebCallKind::List},
    {"/PHP/HighScoresArena.php", {"arena"}, WebCallMethod::Post, WebCallKind::List},
    {"/PHP/HighScores_mp.php", {}, WebCallMethod::Get, WebCallKind::List},
    {"/PHP/HighScoresArena_mp.php", {"arena"}, WebCallMethod::Post, WebCallKind::List},
    {"/PHP/AddHighScore.php",
     {"usernamePost", "roundsPost", "secondsPost", "arenaPost"},
     WebCallMethod::Post,
     WebCallKind::ScorePost},
    {"/PHP/AddHighScore_mp.php",
     {"usernamePost", "roundsPost", "secondsPost", "arenaPost"},
     WebCallMethod::Post,
     WebCallKind::ScorePost},
};

// Copies the field names into strings, so that they compare directly with the expected names and
// with those the service recorded.
std::vector<std::string> Names(const WebEndpoint& endpoint) {
    return {endpoint.fields.begin(), endpoint.fields.end()};
}

// Sends the endpoint with one value per field; every value carries form separators.
WebRequest SendWithTrickyValues(const WebEndpoint& endpoint, std::vector<std::string>& values) {
    values.clear();
    // The first value is "v0&x=1 +%;|". Unescaped, the "&" would start a new field named x, the
    // "+" would be read as a space and the "%" as the start of an escape. The index keeps the
    // values distinct, so swapped fields show up too.
    for (std::size_t i = 0; i < endpoint.fields.size(); ++i)
        values.push_back("v" + std::to_string(i) + "&x=1 +%;|");
    // An initializer list cannot be built from a vector at run time, so each size is spelled out.
    // The longest entries in the table have four fields; an endpoint with more needs a case of its
    // own here.
    switch (values.size()) {
        case 0:
            return SendWebFormCall(endpoint, {});
        case 1:
            return SendWebFormCall(endpoint, {values[0]});
        case 2:
            return SendWebFormCall(endpoint, {values[0], values[1]});
        case 3:
            return SendWebFormCall(endpoint, {values[0], values[1], values[2]});
        default:
            return SendWebFormCall(endpoint, {values[0], values[1], values[2], values[3]});
    }
}

TEST_F(WebServiceTest, TheTableHoldsTheElevenCallsInOnePlace) {
    // Asserted first, because the loop uses the index of one table to read the other.
    ASSERT_EQ(WebService::kEndpoints.size(), kTable.size());
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        const WebEndpoint& endpoint = *WebService::kEndpoints[i];
        SCOPED_TRACE(kTable[i].path);
        EXPECT_EQ(endpoint.path, kTable[i].path);
        EXPECT_EQ(Names(endpoint), kTable[i].fields);
        EXPECT_EQ(endpoint.method, kTable[i].method);
        EXPECT_EQ(endpoint.kind, kTable[i].kind);
    }
}

TEST_F(WebServiceTest, EachEndpointSendsItsFieldsInOrderWithItsMethod) {
    for (const WebEndpoint* endpoint : WebService::kEndpoints) {
        SCOPED_TRACE(std::string(endpoint->path));
        // Each round expects exactly one recorded request, so those of the endpoints before it
        // must go.
        service_->ClearRequests();
        std::vector<std::string> values;
        WebRequest request = SendWithTrickyValues(*endpoint, values);
        Finish(request);
        // Only 405 is ruled out. Other errors are fine here: the score calls, for example, get
        // text where the service wants a number of rounds, and what counts is how the request was
        // sent.
        EXPECT_FALSE(request.HasTransportError() && request.Status() == 405) << "wrong method";

        const std::vector<testsupport::RecordedRequest> seen = service_->Requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].path, endpoint->path);
        // HighScores_mp takes this branch: it has no fields, so the body must be empty and there
        // is no form content type to check.
        if (endpoint->method == WebCallMethod::Get) {
            EXPECT_EQ(seen[0].method, "GET");
            EXPECT_TRUE(seen[0].body.empty());
        } else {
            EXPECT_EQ(seen[0].method, "POST");
            EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
        }
        // Compares the number and the order of the fields as well, so a value that had split at
        // its "&" would fail here.
        EXPECT_EQ(seen[0].FieldNames(), Names(*endpoint));
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(seen[0].fields[i].second, values[i]);  // separators stayed inside the value
        }
    }
}

TEST_F(WebServiceTest, EmptyFormIsAPostWithAnEmptyBody) {
    // An endpoint without fields must still go out as the POST its entry asks for, and not turn
    // into a GET because there is nothing to send.
    WebRequest request = SendWebFormCall(WebService::HighScores, {});
    Finish(request);
    const auto seen = service_->Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "");
}

TEST_F(WebServiceTest, IntegerFieldsGoAsDecimalText) {
    WebRequest post = SendWebFormCall(WebService::AddHighScore, {"racer1", 12, 754, "Desert"});
    Finish(post);
    const auto seen = service_->Requests();
    ASSERT_EQ(seen.size(), 1u);
    // The exact body: fields in table order, and the integers 12 and 754 as plain digits.
    EXPECT_EQ(seen[0].body, "usernamePost=racer1&roundsPost=12&secondsPost=754&arenaPost=Desert");
    // Shows that the service could read the numbers back. Asserted, since the next line takes the
    // first element.
    ASSERT_EQ(service_->Scores().size(), 1u);
    EXPECT_EQ(service_->Scores()[0].seconds, 754);
}

TEST_F(WebServiceTest, WrongNumberOfValuesIsAProgrammingError) {
    // Loggin has two fields and gets one value; HighScores_mp has none and gets one. Both too few
    // and too many must throw.
    EXPECT_THROW(SendWebFormCall(WebService::Loggin, {"only the name"}), std::invalid_argument);
    EXPECT_THROW(SendWebFormCall(WebService::HighScores_mp, {"x"}), std::invalid_argument);
    // The count is checked before anything is handed to the client, so no half-built call is left
    // pending.
    EXPECT_EQ(WebClient::Instance().PendingCount(), 0u);
}

TEST_F(WebServiceTest, AddressIsTheBaseAddressFollowedByThePath) {
    // The slash at the end is dropped, because each path begins with one; otherwise the address
    // would contain "//PHP". No call is made here, so the host is not contacted.
    WebService::SetBaseUrl("https://accounts.example.com/");
    EXPECT_EQ(WebService::BaseUrl(), "https://accounts.example.com");
    EXPECT_EQ(WebService::Address(WebService::Loggin), "https://accounts.example.com/PHP/Loggin.php");
    EXPECT_EQ(WebService::Address(WebService::HighScores_mp),
              "https://accounts.example.com/PHP/HighScores_mp.php");
}

TEST_F(WebServiceTest, BaseAddressMustBeAnHttpsSchemeAndHost) {
    // A port, an IPv4 address, a bracketed IPv6 address and a name without dots are all accepted.
    for (const char* good : {"https://accounts.example.com", "https://accounts.example.com/",
                             "https://127.0.0.1:8443", "https://[::1]:443", "https://localhost"}) {
        EXPECT_NO_THROW(WebService::SetBaseUrl(good)) << good;
    }
    // A known address is set first, so that the check after the loop can tell whether a refused
    // one left it in place.
    WebService::SetBaseUrl("https://kept.example.com");
    // Each entry breaks the rule in one way: another scheme or none, no host, a path, query or
    // fragment, user details, a port that is 0, empty or above 65535, a space, a leading hyphen.
    // The scheme must be written in lower case.
    for (const char* bad :
         {"http://accounts.example.com", "ftp://accounts.example.com", "accounts.example.com", "https://",
          "https:///PHP", "https://host/PHP", "https://host?x=1", "https://host#x", "https://user:pw@host",
          "https://host:0", "https://host:99999", "https://host:", "https://ho st", "https://-host",
          "HTTPS://host"}) {
        EXPECT_THROW(WebService::SetBaseUrl(bad), WebService::InvalidBaseAddress) << bad;
    }
    EXPECT_EQ(WebService::BaseUrl(), "https://kept.example.com");
    WebService::SetBaseUrl("");  // no service configured: calls fail at once, nothing is sent
    EXPECT_EQ(WebService::BaseUrl(), "");
    WebRequest notSent = SendWebFormCall(WebService::Loggin, {"racer1", "password1"});
    // No frame has run since the send, so the call must end at once by itself. The failure kind
    // tells this apart from a network error.
    EXPECT_TRUE(notSent.IsDone());
    EXPECT_EQ(notSent.Failure(), platform::WebFailure::Address);
}

struct AccountCase {
    const char* name;
    int status;
    std::string body;
    AccountReplyKind kind;
};

TEST_F(WebServiceTest, AccountCallRepliesFollowTheAccountCallRule) {
    // The status is looked at before the body. An error status has failed even with "ok|50;" as
    // its body, while the same text with 200 is a message. ReadAccountReply does not treat the
    // bonus as a kind of its own; that is left to its caller.
    const std::vector<AccountCase> cases = {
        {"empty reply", 200, "", AccountReplyKind::Empty},
        {"message", 200, "Wrong username or password", AccountReplyKind::Message},
        {"log-in bonus", 200, "ok|50;", AccountReplyKind::Message},
        {"error status, empty body", 500, "", AccountReplyKind::Failed},
        {"error status with a body", 404, "ok|50;", AccountReplyKind::Failed},
    };
    // Five endpoints times five cases, 25 calls in all, so that no account call can follow a rule
    // of its own.
    for (const WebEndpoint* endpoint : {&WebService::Loggin, &WebService::LogginXbox, &WebService::InsertUser,
                                        &WebService::Change, &WebService::Forgot}) {
        for (const AccountCase& c : cases) {
            SCOPED_TRACE(std::string(endpoint->path) + ": " + c.name);
            // The fixed reply replaces the service's own answer, so the odd values sent below have
            // no influence on the result.
            service_->SetReply(std::string(endpoint->path), c.status, c.body);
            std::vector<std::string> values;
            WebRequest request = SendWithTrickyValues(*endpoint, values);
            Finish(request);
            const AccountReply reply = ReadAccountReply(request);
            EXPECT_EQ(reply.kind, c.kind);
            // The text is filled for a message alone, so the body of a failed call does not reach
            // the caller. The error is filled for a failure alone.
            EXPECT_EQ(reply.text, c.kind == AccountReplyKind::Message ? c.body : "");
            EXPECT_EQ(reply.error.empty(), c.kind != AccountReplyKind::Failed);
        }
    }
}

TEST_F(WebServiceTest, AccountCallWithoutAServiceHasFailed) {
    // Stays alive to the end of the test, so that the port keeps refusing connections.
    const testsupport::LoopbackSocket refusing(testsupport::LoopbackSocket::Mode::Refusing);
    WebService::SetBaseUrl("https://127.0.0.1:" + std::to_string(refusing.Port()));
    WebRequest refused = SendWebFormCall(WebService::Loggin, {"racer1", "password1"});
    Finish(refused);
    EXPECT_EQ(ReadAccountReply(refused).kind, AccountReplyKind::Failed);

    // An address that is not https is not sent and has failed.
    WebRequest notSent =
        SendWebFormCall(WebService::Loggin, "http://127.0.0.1/PHP/Loggin.php", {"racer1", "x"});
    // Ended without a single frame, which shows that the scheme is checked before any connection
    // is tried.
    EXPECT_TRUE(notSent.IsDone());
    EXPECT_EQ(ReadAccountReply(notSent).kind, AccountReplyKind::Failed);

    // Read straight after the send with no poll between, so it is still open whatever the address
    // would answer.
    WebRequest pending = SendWebFormCall(WebService::Loggin, {"racer1", "password1"});
    EXPECT_EQ(ReadAccountReply(pending).kind, AccountReplyKind::Failed);  // not ended: nothing to apply
}

TEST_F(WebServiceTest, ListCallsReadTheRankingTextOrTheTransportError) {
    // The lower score is added first, so the ranking must come from sorting. The true on the third
    // score puts it in the two-player list.
    service_->AddScore({"racer2", 9, 600, "Harbour"});
    service_->AddScore({"racer1", 12, 754, "Desert"});
    service_->AddScore({"duo", 3, 100, "Desert"}, true);

    WebRequest general = SendWebFormCall(WebService::HighScores, {});
    WebRequest arena = SendWebFormCall(WebService::HighScoresArena, {"Desert"});
    WebRequest twoPlayers = SendWebFormCall(WebService::HighScores_mp, {});
    // The three calls are under way together and are awaited one by one; Finish returns at once
    // for a call that has already ended.
    Finish(general);
    Finish(arena);
    Finish(twoPlayers);
    EXPECT_FALSE(general.HasTransportError());
    EXPECT_EQ(general.Text(), "racer1|12|754|Desert;racer2|9|600|Harbour;");
    // Holds neither racer2, who drove in Harbour, nor duo, who has a Desert score but in the other
    // list.
    EXPECT_EQ(arena.Text(), "racer1|12|754|Desert;");
    EXPECT_EQ(twoPlayers.Text(), "duo|3|100|Desert;");

    service_->SetReply("/PHP/HighScoresArena_mp.php", 503, "busy");
    WebRequest failed = SendWebFormCall(WebService::HighScoresArena_mp, {"Desert"});
    Finish(failed);
    EXPECT_TRUE(failed.HasTransportError());
    // Looks for the status code alone, so the wording of the error text may change.
    EXPECT_NE(failed.Error().find("503"), std::string::npos) << failed.Error();
}

TEST_F(WebServiceTest, ScorePostReachesTheServiceAfterItsCallerIsGone) {
    // Holds the reply so that the call is certainly still open when the request object is gone.
    service_->HoldReplies("/PHP/AddHighScore_mp.php");
    // The request is a temporary that dies at the end of this statement. Detach lets the call go
    // on without it; a request that is dropped without Detach can be cancelled before the score is
    // stored.
    SendWebFormCall(WebService::AddHighScore_mp, {"racer1", 4, 321, "Harbour"}).Detach();
    ASSERT_TRUE(RunWebFramesUntil([&] { return service_->HeldCount() == 1; }));
    service_->ReleaseReplies("/PHP/AddHighScore_mp.php");
    // No request object is left to ask, so the client's count of open calls tells when this one
    // has ended.
    ASSERT_TRUE(RunWebFramesUntil([] { return WebClient::Instance().PendingCount() == 0; }));
    // The score must be in the two-player list, which the true selects.
    ASSERT_EQ(service_->Scores(true).size(), 1u);
    EXPECT_EQ(service_->Scores(true)[0].rounds, 4);
}

TEST_F(WebServiceTest, OverlappingCallsEachGetTheirOwnReply) {
    service_->AddAccount({"racer1", "racer1@example.com", "password1"});
    service_->HoldReplies("/PHP/Loggin.php");
    // Same path and same name, just the password differs, so replies handed to the wrong request
    // would show as swapped results.
    WebRequest wrong = SendWebFormCall(WebService::Loggin, {"racer1", "nope"});
    WebRequest right = SendWebFormCall(WebService::Loggin, {"racer1", "password1"});
    ASSERT_TRUE(RunWebFramesUntil([&] { return service_->HeldCount() == 2; }));  // both under way at once
    service_->ReleaseReplies("/PHP/Loggin.php");
    Finish(wrong);
    Finish(right);
    EXPECT_EQ(ReadAccountReply(wrong).kind, AccountReplyKind::Message);
    EXPECT_EQ(ReadAccountReply(wrong).text, "Wrong username or password");
    EXPECT_EQ(ReadAccountReply(right).kind, AccountReplyKind::Empty);
}

}  // namespace
