/*
 * Runs the web client against HTTPS servers on the loopback interface and checks encoding, errors,
 * limits and the ownership of calls. One server and one certificate authority serve the whole
 * suite; handlers note what they receive in static fields guarded by mutex_, and SetUp clears
 * those fields. The client is a process-wide instance that advances when polled, so a test starts
 * a request, runs frames until it ends and then reads the result. The /gated address holds its
 * reply until OpenGate, which lets a test look at a call while it is still under way.
 */
#include "platform/net/Web.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>

#include "tests/support/webservice/HttpsServer.h"
#include "tests/support/webservice/LoopbackSockets.h"
#include "tests/support/webservice/TestWebService.h"

namespace {

using platform::WebClient;
using platform::WebFailure;
using platform::WebForm;
using platform::WebRequest;
using platform::WebSettings;
using testsupport::LoopbackHttpsServer;
using testsupport::LoopbackSocket;
using testsupport::TestCertificateAuthority;

// What a handler saw of one request. The record lambda fills it by position, so the order of these
// fields must match that list.
struct Seen {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    std::string contentLength;
    // An Expect header makes a client wait for the server's go-ahead before it sends the body.
    bool hadExpect = false;
};

// Each frame gives the client up to 20 ms of network waiting; the bound keeps a broken test from
// hanging while far exceeding any time a loopback call needs.
constexpr int kMaxFrames = 1000;

// Polls on the calling thread until done returns true. The test comes before each poll, so a call
// that has already ended costs no frame, and once more after the last poll, so an end reached
// there still counts. 1000 frames of 20 ms give up after about 20 s.
bool RunFramesUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (done()) return true;
        WebClient::Instance().PollWaiting(std::chrono::milliseconds(20));
    }
    return done();
}

// A fatal assertion leaves only this helper, so the caller's own checks still run after a failure.
void Finish(const WebRequest& request) {
    ASSERT_TRUE(RunFramesUntil([&] { return request.IsDone(); })) << "the call did not end";
}

class WebTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        authority_ = std::make_unique<TestCertificateAuthority>();
        server_ =
            std::make_unique<LoopbackHttpsServer>(authority_->IssueServer(), [](httplib::Server& server) {
                // Handlers take this by copy because they outlive the set-up function it is local
                // to. It needs no capture, as mutex_ and seen_ are static.
                const auto record = [](const httplib::Request& request) {
                    // Handlers run on the server's threads while the test reads from its own.
                    const std::lock_guard lock(mutex_);
                    seen_.push_back(
                        {request.method, request.path, request.body, request.get_header_value("Content-Type"),
                         request.get_header_value("Content-Length"), request.has_header("Expect")});
                };
                server.Post("/echo", [record](const httplib::Request& request, httplib::Response& response) {
                    record(request);
                    response.set_content(request.body, "text/plain");
                });
                server.Get("/hello", [record](const httplib::Request& request, httplib::Response& response) {
                    record(request);
                    response.set_content("hello", "text/plain");
                });
                // The digits in the path become the status, so /status/404 answers 404.
                server.Post(R"(/status/(\d+))",
                            [record](const httplib::Request& request, httplib::Response& response) {
                                record(request);
                                response.status = std::stoi(request.matches[1]);
                                response.set_content("failure body", "text/plain");
                            });
                server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
                    response.set_content(std::string(5000, 'x'), "text/plain");
                });
                // About 3.3 MB of header lines before a body of a few bytes, so only the headers
                // can trip a limit.
                server.Get("/headers", [](const httplib::Request&, httplib::Response& response) {
                    for (int i = 0; i < 200000; ++i)
                        response.headers.emplace("X-Pad-" + std::to_string(i), "v");
                    response.set_content("after the headers", "text/plain");
                });
                server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
                    std::string body(3 * 1024 * 1024, 'y');
                    // A different last byte shows the reader that the end of the body really
                    // arrived.
                    body.back() = 'z';
                    response.set_content(std::move(body), "text/plain");
                });
                // Declares 100 MB and would send them.
                server.Get("/declared", [](const httplib::Request&, httplib::Response& response) {
                    response.set_content_provider(
                        std::size_t{100} * 1024 * 1024, "text/plain",
                        [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                            // Sent in pieces of at most 64 KB. A failed write returns false, which
                            // ends the transfer when the client has gone away.
                            const std::string chunk(std::min<std::size_t>(length, 65536), 'd');
                            (void)offset;
                            return sink.write(chunk.data(), chunk.size());
                        });
                });
                // Answers with the body it got, once the test opens the gate.
                server.Post("/gated", [record](const httplib::Request& request, httplib::Response& response) {
                    record(request);
                    std::unique_lock lock(mutex_);
                    // Counted before the wait, so a test can tell that the request is being held
                    // here. No notify is needed, as tests poll GatedArrived.
                    ++gatedArrived_;
                    // Waiting releases mutex_, so other handlers can still record. The condition
                    // covers a gate that is already open, and the 20 s limit frees the thread if a
                    // test never opens it.
                    gateChanged_.wait_for(lock, std::chrono::seconds(20), [] { return gateOpen_; });
                    response.set_content(request.body, "text/plain");
                });
            });
    }
    static void TearDownTestSuite() {
        // Opened first, so that no handler is still waiting at the gate when the server is
        // destroyed.
        OpenGate();
        server_.reset();
        authority_.reset();
    }

    // The server and its records outlive each test, so counts and gate start afresh here. Closing
    // the gate matters as much as clearing, because the previous TearDown left it open.
    void SetUp() override {
        {
            const std::lock_guard lock(mutex_);
            seen_.clear();
            gateOpen_ = false;
            gatedArrived_ = 0;
        }
        WebSettings settings;
        settings.caFile = authority_->CaFile();
        settings.timeoutSeconds = 20.0f;
        WebClient::Instance().Configure(settings);
    }
    // Lets go of any handler the test left waiting, then puts the client back to default settings,
    // without the test authority's file.
    void TearDown() override {
        OpenGate();
        WebClient::Instance().Configure(WebSettings{});
    }

    static std::string Url(const std::string& path) { return server_->BaseUrl() + path; }
    // Returns a copy made under the lock, so the caller can read it while handlers go on
    // recording.
    static std::vector<Seen> SeenRequests() {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    static int GatedArrived() {
        const std::lock_guard lock(mutex_);
        return gatedArrived_;
    }
    static void OpenGate() {
        {
            // The flag changes under the lock; otherwise a handler could test it, miss the notify
            // and sleep on.
            const std::lock_guard lock(mutex_);
            gateOpen_ = true;
        }
        gateChanged_.notify_all();
    }
    static void Configure(float timeoutSeconds, std::size_t maxReplyBytes = 4 * 1024 * 1024) {
        // Starts from the current settings to keep the caFile from SetUp. A call that gives only a
        // time-out also sets the reply limit to 4 MB.
        WebSettings settings = WebClient::Instance().Settings();
        settings.timeoutSeconds = timeoutSeconds;
        settings.maxReplyBytes = maxReplyBytes;
        WebClient::Instance().Configure(settings);
    }

    static inline std::unique_ptr<TestCertificateAuthority> authority_;
    static inline std::unique_ptr<LoopbackHttpsServer> server_;
    static inline std::mutex mutex_;
    static inline std::condition_variable gateChanged_;
    static inline bool gateOpen_ = false;
    static inline int gatedArrived_ = 0;
    static inline std::vector<Seen> seen_;
};

struct FormCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body;
};

TEST_F(WebTest, FormPostSendsFieldsInOrderWithEveryNameAndValueEncoded) {
    // Values are UTF-8 percent-encoded, with a space as %20 and not as +. In "Città+50%" the à is
    // the two bytes C3 A0, the plus becomes %2B and the percent sign %25.
    const std::vector<FormCase> cases = {
        {"two fields",
         {{"usernamePost", "racer one"}, {"passwordPost", "p4ss"}},
         "usernamePost=racer%20one&passwordPost=p4ss"},
        {"separators stay inside the value",
         {{"passwordPost", "a&b=c"}, {"x", "1"}},
         "passwordPost=a%26b%3Dc&x=1"},
        {"separators stay inside the name", {{"a=b&c", "v"}}, "a%3Db%26c=v"},
        {"order is kept, not sorted", {{"z", "1"}, {"a", "2"}, {"m", "3"}}, "z=1&a=2&m=3"},
        {"plus, percent and UTF-8", {{"arena", "Città+50%"}}, "arena=Citt%C3%A0%2B50%25"},
        {"unreserved characters pass", {{"emailPost", "a.b-c_d~e@x.it"}}, "emailPost=a.b-c_d~e%40x.it"},
        {"empty value", {{"arena", ""}}, "arena="},
        {"empty form", {}, ""},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        WebForm form;
        for (const auto& [name, value] : c.fields) form.AddField(name, value);
        // Checked in three ways: the text built locally, the body the server received, and the
        // fields that decoding gives back.
        EXPECT_EQ(form.Encode(), c.body);

        WebRequest request = WebRequest::Post(Url("/echo"), form);
        Finish(request);
        EXPECT_EQ(request.Failure(), WebFailure::None) << request.Error();
        EXPECT_EQ(request.Text(), c.body);  // the server echoes the body it received
        EXPECT_EQ(testsupport::DecodeForm(request.Text()), c.fields);
    }
    const std::vector<Seen> seen = SeenRequests();
    ASSERT_EQ(seen.size(), cases.size());
    for (const Seen& s : seen) {
        EXPECT_EQ(s.method, "POST");
        EXPECT_EQ(s.contentType, "application/x-www-form-urlencoded");
        EXPECT_FALSE(s.hadExpect);
    }
    // back() is the empty form only while that case stays last in the list.
    EXPECT_EQ(seen.back().contentLength, "0");  // the empty form: a POST with an empty body
}

TEST_F(WebTest, IntegerFieldIsSentAsDecimalText) {
    WebForm form;
    // AddField returns the form, so calls chain. 2147483647 is the largest 32-bit signed int.
    form.AddField("roundsPost", 12).AddField("secondsPost", -7).AddField("big", 2147483647);
    EXPECT_EQ(form.Encode(), "roundsPost=12&secondsPost=-7&big=2147483647");
}

TEST_F(WebTest, PlainGetReadsTheReply) {
    WebRequest request = WebRequest::Get(Url("/hello"));
    // No frame has run yet, so the call must still be open.
    EXPECT_FALSE(request.IsDone());
    Finish(request);
    EXPECT_EQ(request.Text(), "hello");
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.Failure(), WebFailure::None);
    EXPECT_TRUE(request.Error().empty());
    EXPECT_FALSE(request.HasTransportError());
    const std::vector<Seen> seen = SeenRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_TRUE(seen[0].body.empty());
}

TEST_F(WebTest, HttpErrorStatusIsATransportErrorAndKeepsTheBody) {
    for (const int status : {400, 404, 500, 503}) {
        SCOPED_TRACE(status);
        WebRequest request = WebRequest::Post(Url("/status/" + std::to_string(status)), WebForm{});
        Finish(request);
        EXPECT_EQ(request.Status(), status);
        EXPECT_EQ(request.Failure(), WebFailure::HttpStatus);
        EXPECT_TRUE(request.HasTransportError());
        EXPECT_NE(request.Error().find(std::to_string(status)), std::string::npos) << request.Error();
        // The body stays readable after an error status, so a caller can still show what the
        // server said.
        EXPECT_EQ(request.Text(), "failure body");
    }
}

TEST_F(WebTest, RefusedConnectionIsATransportError) {
    const LoopbackSocket refusing(LoopbackSocket::Mode::Refusing);
    WebRequest request =
        WebRequest::Post("https://127.0.0.1:" + std::to_string(refusing.Port()) + "/PHP/Loggin.php",
                         WebForm{}.AddField("usernamePost", "x"));
    Finish(request);
    EXPECT_EQ(request.Failure(), WebFailure::Connect) << request.Error();
    EXPECT_FALSE(request.Error().empty());
    EXPECT_TRUE(request.Text().empty());
    // No response came, so there is no status to report.
    EXPECT_EQ(request.Status(), 0);
}

TEST_F(WebTest, StalledCallEndsAtTheTimeOut) {
    Configure(0.3f);
    const LoopbackSocket silent(LoopbackSocket::Mode::Silent);
    WebRequest request = WebRequest::Get("https://127.0.0.1:" + std::to_string(silent.Port()) + "/never");
    Finish(request);
    EXPECT_EQ(request.Failure(), WebFailure::Timeout) << request.Error();
    EXPECT_TRUE(request.HasTransportError());
    // A call that timed out is also dropped from the client's list.
    EXPECT_EQ(WebClient::Instance().PendingCount(), 0u);
}

TEST_F(WebTest, NonHttpsAddressIsRefusedWithoutSendingAnything) {
    const std::string port = std::to_string(server_->Port());
    // Every element is spelled as a std::string because the loop's list must have one element
    // type.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/echo", "ftp://127.0.0.1:" + port + "/echo",
                                   std::string("file:///etc/passwd"), "127.0.0.1:" + port + "/echo",
                                   std::string("not an address"), std::string()}) {
        SCOPED_TRACE(url);
        WebRequest request = WebRequest::Post(url, WebForm{}.AddField("passwordPost", "secret"));
        EXPECT_TRUE(request.IsDone());  // at once, before any frame
        EXPECT_EQ(request.Failure(), WebFailure::Address);
        EXPECT_NE(request.Error().find("address"), std::string::npos) << request.Error();
    }
    EXPECT_EQ(WebClient::Instance().PendingCount(), 0u);
    EXPECT_TRUE(SeenRequests().empty());
}

TEST_F(WebTest, CertificateThatDoesNotVerifyIsRefused) {
    TestCertificateAuthority stranger("Stranger CA");
    struct Case {
        const char* name;
        testsupport::TlsFiles certificate;
    };
    const std::vector<Case> cases = {
        {"signed by an authority the client does not trust", stranger.IssueServer()},
        {"issued for another host name", authority_->IssueServer({"other.invalid"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Atomic, as the handler sets it on a server thread, and declared before the server so
        // that it outlives the handler using it.
        std::atomic<bool> reached{false};
        LoopbackHttpsServer impostor(c.certificate, [&reached](httplib::Server& server) {
            server.Post("/PHP/Loggin.php",
                        [&reached](const httplib::Request&, httplib::Response&) { reached = true; });
        });
        WebRequest request = WebRequest::Post(impostor.BaseUrl() + "/PHP/Loggin.php",
                                              WebForm{}.AddField("passwordPost", "secret"));
        Finish(request);
        EXPECT_EQ(request.Failure(), WebFailure::Certificate) << request.Error();
        // The handshake failed before any request was sent, so the password did not leave the
        // client.
        EXPECT_FALSE(reached);
    }
}

TEST_F(WebTest, OverlappingCallsEachGetTheirOwnReply) {
    WebRequest first = WebRequest::Post(Url("/gated"), WebForm{}.AddField("call", "first"));
    WebRequest second = WebRequest::Post(Url("/echo"), WebForm{}.AddField("call", "second"));
    // Waits for both conditions: second can finish before first has reached the server, and then
    // the check that first is held would prove little.
    ASSERT_TRUE(RunFramesUntil([&] { return second.IsDone() && GatedArrived() == 1; }));
    EXPECT_FALSE(first.IsDone());  // still held by the server
    EXPECT_EQ(second.Text(), "call=second");

    OpenGate();
    Finish(first);
    EXPECT_EQ(first.Text(), "call=first");
    // Read again, to show that the end of the first call left the second reply alone.
    EXPECT_EQ(second.Text(), "call=second");
}

TEST_F(WebTest, DestroyingAPendingRequestCancelsIt) {
    {
        WebRequest pending = WebRequest::Post(Url("/gated"), WebForm{}.AddField("call", "dropped"));
        // Makes sure the server is holding the call, so it is destroyed in mid-flight and not
        // before it was sent.
        ASSERT_TRUE(RunFramesUntil([] { return GatedArrived() == 1; }));
        EXPECT_EQ(WebClient::Instance().PendingCount(), 1u);
    }
    // No frame runs in between: the destructor itself takes the call off the list.
    EXPECT_EQ(WebClient::Instance().PendingCount(), 0u);
    OpenGate();
    // The client goes on serving new calls after the cancelled one.
    WebRequest next = WebRequest::Get(Url("/hello"));
    Finish(next);
    EXPECT_EQ(next.Text(), "hello");
}

TEST_F(WebTest, CancelAndMoveLeaveOneOwnerPerCall) {
    WebRequest request = WebRequest::Post(Url("/gated"), WebForm{});
    WebRequest moved = std::move(request);
    // Still one: the move hands the call over and neither copies nor ends it.
    EXPECT_EQ(WebClient::Instance().PendingCount(), 1u);
    moved.Cancel();
    EXPECT_TRUE(moved.IsDone());
    EXPECT_EQ(moved.Failure(), WebFailure::Cancelled);
    EXPECT_EQ(WebClient::Instance().PendingCount(), 0u);

    WebRequest replaced = WebRequest::Post(Url("/gated"), WebForm{});
    replaced = WebRequest::Get(Url("/hello"));  // the gated call is cancelled by the assignment
    // One and not two, as only the new call is left.
    EXPECT_EQ(WebClient::Instance().PendingCount(), 1u);
    Finish(replaced);
    EXPECT_EQ(replaced.Text(), "hello");

    // A request that never had a call counts as ended, so code that waits on it does not wait
    // forever.
    const WebRequest empty;
    EXPECT_TRUE(empty.IsDone());
    EXPECT_EQ(empty.Failure(), WebFailure::Cancelled);
}

TEST_F(WebTest, DetachedCallGoesOnToItsEndWithoutItsCaller) {
    {
        WebRequest post = WebRequest::Post(Url("/gated"), WebForm{}.AddField("roundsPost", 7));
        // From here the object reports itself done while the client still counts the call, so the
        // end can only be seen through PendingCount.
        post.Detach();
        EXPECT_TRUE(post.IsDone());
    }
    EXPECT_EQ(WebClient::Instance().PendingCount(), 1u);
    ASSERT_TRUE(RunFramesUntil([] { return GatedArrived() == 1; }));
    OpenGate();
    ASSERT_TRUE(RunFramesUntil([] { return WebClient::Instance().PendingCount() == 0; }));
    const std::vector<Seen> seen = SeenRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, "roundsPost=7");
}

TEST_F(WebTest, ReplyOverTheSizeLimitEndsTheCall) {
    Configure(20.0f, 1024);
    WebRequest request = WebRequest::Get(Url("/big"));
    Finish(request);
    EXPECT_EQ(request.Failure(), WebFailure::TooLarge) << request.Error();
    // The part received before the limit may remain, but of the 5000 bytes never more than 1024.
    EXPECT_LE(request.Text().size(), 1024u);
}

TEST_F(WebTest, HeadersOverTheLimitEndTheCall) {
    WebRequest request = WebRequest::Get(Url("/headers"));
    Finish(request);
    EXPECT_EQ(request.Failure(), WebFailure::TooLarge) << request.Error();
    EXPECT_EQ(request.Text(), "");
}

TEST_F(WebTest, AReplyThatDeclaresMoreThanTheLimitIsRefusedBeforeItsBodyIsRead) {
    WebRequest request = WebRequest::Get(Url("/declared"));
    Finish(request);
    EXPECT_EQ(request.Failure(), WebFailure::TooLarge) << request.Error();
    // Exactly zero, unlike an undeclared overrun, which may leave a part: the declared length
    // alone ends the call.
    EXPECT_EQ(request.Text().size(), 0u);
}

TEST_F(WebTest, OnePollTakesAtMostItsBudgetOfReply) {
    WebSettings settings = WebClient::Instance().Settings();
    settings.maxBytesPerPoll = 64 * 1024;
    WebClient::Instance().Configure(settings);
    WebRequest request = WebRequest::Get(Url("/large"));
    int polls = 0;
    ASSERT_TRUE(RunFramesUntil([&] {
        // Counts the checks: one before every frame and a last one that finds the call done.
        ++polls;
        return request.IsDone();
    }));
    ASSERT_EQ(request.Failure(), WebFailure::None) << request.Error();
    ASSERT_EQ(request.Text().size(), 3u * 1024 * 1024);
    // The 3 MB reply is 48 budgets of 64 KB. With up to two budgets a frame, fewer than 24 frames
    // would mean that a poll took more than its share.
    EXPECT_EQ(request.Text().back(), 'z');
    // Each poll takes one budget at most, and a waiting poll polls twice, so the reply needs at
    // least half this many frames.
    EXPECT_GE(2 * polls, 3 * 1024 * 1024 / (64 * 1024));
}

TEST_F(WebTest, TimeOutMustBeAPositiveNumber) {
    // NaN compares false with every number, so a plain "not above zero" test written as seconds <=
    // 0 would let it through.
    for (const float seconds :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        WebSettings settings;
        settings.timeoutSeconds = seconds;
        EXPECT_THROW(WebClient::Instance().Configure(settings), std::invalid_argument) << seconds;
    }
    // A rejected Configure must change nothing: the settings tried above had no caFile from the
    // authority, yet the one from SetUp is still in force.
    EXPECT_EQ(WebClient::Instance().Settings().caFile, authority_->CaFile());  // unchanged
    WebSettings settings;
    // One below the smallest accepted budget. The time-out keeps its default, which TearDown also
    // passes to Configure, so the budget is what causes the throw.
    settings.maxBytesPerPoll = WebSettings::kMinBytesPerPoll - 1;
    EXPECT_THROW(WebClient::Instance().Configure(settings), std::invalid_argument);
}

}  // namespace
