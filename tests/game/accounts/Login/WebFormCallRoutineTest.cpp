// The web form call awaited by a routine of a component, with the engine loop polling the web
// client once per frame, as the account forms will use it.
#include <gtest/gtest.h>

#include "accounts/Login/WebService.h"
#include "platform/core/World.h"
#include "tests/game/accounts/Login/LoopbackServiceTest.h"
#include "tests/support/webservice/TestWebService.h"

namespace {

using platform::WebClient;
using testsupport::TestCertificateAuthority;
using testsupport::TestWebService;

// The per-frame web poll, at the start of each frame; in tests it may wait up to 20 ms for the
// network so that a frame of fixed length sees loopback replies arrive.
class WebPollSystem : public platform::WorldSystem {
public:
    void FrameBegin() override { WebClient::Instance().PollWaiting(std::chrono::milliseconds(20)); }
};

class LoginProbe : public platform::Component {
public:
    std::vector<std::string> handled;

    platform::Routine LoadUser(std::string username, std::string password) {
        platform::WebRequest www = SendWebFormCall(WebService::Loggin, {username, password});
        co_await www;
        const AccountReply reply = ReadAccountReply(www);
        handled.push_back(reply.kind == AccountReplyKind::Empty ? "logged in" : reply.text);
    }
    static void Reflect(platform::Fields<LoginProbe>&) {}
};

class WebFormCallRoutineTest : public testsupport::LoopbackServiceTest {
protected:
    void SetUp() override {
        world_.GetOrAddSystem<WebPollSystem>();
        LoopbackServiceTest::SetUp();
        service_->AddAccount({"racer1", "racer1@example.com", "password1"});
    }
    void TearDown() override {
        world_.Clear();
        LoopbackServiceTest::TearDown();
    }

    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            world_.Step(0.02f);
        }
        return done();
    }

    platform::World world_;
    platform::GameObject& form_ = platform::GameObject::Create("Login");
    LoginProbe& login_ = form_.AddComponent<LoginProbe>();
};

TEST_F(WebFormCallRoutineTest, RoutineWaitsForTheReplyAndHandlesIt) {
    login_.StartCoroutine(login_.LoadUser("racer1", "password1"));
    EXPECT_TRUE(login_.handled.empty());  // the first step only sends
    ASSERT_TRUE(FramesUntil([&] { return !login_.handled.empty(); }));
    EXPECT_EQ(login_.handled, std::vector<std::string>{"logged in"});
}

TEST_F(WebFormCallRoutineTest, TwoPressesSendTwoCallsEachHandledByItsOwnRoutine) {
    service_->HoldReplies("/PHP/Loggin.php");
    login_.StartCoroutine(login_.LoadUser("racer1", "wrong"));
    login_.StartCoroutine(login_.LoadUser("racer1", "password1"));
    ASSERT_TRUE(FramesUntil([&] { return service_->HeldCount() == 2; }));
    service_->ReleaseReplies("/PHP/Loggin.php");
    ASSERT_TRUE(FramesUntil([&] { return login_.handled.size() == 2; }));
    EXPECT_EQ(std::count(login_.handled.begin(), login_.handled.end(), "logged in"), 1);
    EXPECT_EQ(std::count(login_.handled.begin(), login_.handled.end(), "Wrong username or password"), 1);
}

TEST_F(WebFormCallRoutineTest, DeactivatedObjectStopsTheRoutineAndItsReplyIsNeverHandled) {
    service_->HoldReplies("/PHP/Loggin.php");
    login_.StartCoroutine(login_.LoadUser("racer1", "password1"));
    ASSERT_TRUE(FramesUntil([&] { return service_->HeldCount() == 1; }));

    form_.SetActive(false);  // the account menu closes while the call is under way
    world_.Step(0.02f);
    EXPECT_EQ(WebClient::Instance().PendingCount(), 0u) << "the ended routine's request was cancelled";

    service_->ReleaseReplies("/PHP/Loggin.php");
    form_.SetActive(true);
    for (int frame = 0; frame < 20; ++frame) world_.Step(0.02f);
    EXPECT_TRUE(login_.handled.empty());
    EXPECT_EQ(service_->RequestCount(), 1u);
}

}  // namespace
