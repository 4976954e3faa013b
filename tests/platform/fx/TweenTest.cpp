/*
 * Moves objects with Tween::MoveTo and checks where they are after a known number of frames. Each
 * world step advances the active tweens by scaled game time; the last step puts the object on its
 * target and then runs the completion callback. The tests cover pausing, curves, chained moves,
 * and the ways a tween ends or waits without finishing. Fifty frames of 0.02 s make one second
 * throughout.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/Tween.h"

namespace platform::test {
namespace {

constexpr float kDt = 0.02f;

// The order of the members matters: the tornado is created in the current world, so world has to
// be declared, and so built, before it.
class TweenTest : public ::testing::Test {
protected:
    World world;
    GameObject& tornado = GameObject::Create("Tornado");
    int completions = 0;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // The callback holds a pointer to the fixture and adds to its counter, so a test can tell how
    // many tweens were completed.
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

TEST_F(TweenTest, MovesInScaledTimeAndLandsOnTheTargetOnTheLastFrame) {
    Tween tween = Tween::MoveTo(tornado, {10.0f, 0.0f, -4.0f}, 1.0f, "linear", Count());
    // Half of the one-second move: x is half of 10 and z half of -4.
    Frames(25);
    EXPECT_NEAR(tornado.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(tornado.transform().position().z, -2.0f, 1e-4f);

    world.SetTimeScale(0.0f);
    Frames(40);
    EXPECT_NEAR(tornado.transform().position().x, 5.0f, 1e-4f) << "a paused game holds the tween";
    EXPECT_TRUE(tween.IsActive());

    world.SetTimeScale(1.0f);
    // With the 25 frames before the pause this makes 49, so x is about 9.8 and the callback has
    // not run yet.
    Frames(24);
    EXPECT_LT(tornado.transform().position().x, 10.0f);
    EXPECT_EQ(completions, 0);
    Frames(1);  // the 50th frame of game time: fifty float frame times fall just short of 1 s
    // Compared exactly: the last frame has to set the target itself and not a value interpolated
    // close to it.
    EXPECT_EQ(tornado.transform().position(), Vector3(10.0f, 0.0f, -4.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(10);
    EXPECT_EQ(completions, 1) << "the callback runs once";
}

TEST_F(TweenTest, TheCurveShapesThePath) {
    struct Case {
        const char* ease;
        float atHalf;
    };
    // Each value is ten times the curve at 0.5, so easeOutBack gives 10.877, beyond the target.
    // The unknown name behaves as linear.
    const Case cases[] = {{"linear", 5.0f},        {"easeInQuad", 2.5f},        {"easeOutQuad", 7.5f},
                          {"easeInOutSine", 5.0f}, {"easeOutBack", 10.876975f}, {"no such curve", 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease);
        // Each tween is left half done. Resetting the position and starting a new move on the same
        // object ends it, so the cases do not affect each other.
        tornado.transform().SetPosition({0.0f, 1.0f, 0.0f});
        Tween::MoveTo(tornado, {10.0f, 1.0f, 0.0f}, 1.0f, c.ease);
        Frames(25);
        EXPECT_NEAR(tornado.transform().position().x, c.atHalf, 1e-3f);
        EXPECT_EQ(tornado.transform().position().y, 1.0f);
    }
}

TEST_F(TweenTest, TheCompletionCallbackCanStartTheNextLeg) {
    std::vector<float> arrivals;
    // The function refers to itself by reference so that it can pass itself on as the next
    // callback. It must stay alive while the frames run.
    std::function<void()> nextLeg = [&] {
        arrivals.push_back(static_cast<float>(world.time()));
        // The first leg is started below and the callback starts two more, which makes three
        // arrivals.
        if (arrivals.size() < 3) {
            // The object already stands on its target when the callback runs, so the targets are x
            // = 1, 2 and 3 without drift.
            const float x = tornado.transform().position().x + 1.0f;
            Tween::MoveTo(tornado, {x, 0.0f, 0.0f}, 0.5f, Ease::EaseInOutSine, nextLeg);
        }
    };
    Tween::MoveTo(tornado, {1.0f, 0.0f, 0.0f}, 0.5f, Ease::EaseInOutSine, nextLeg);
    Frames(100);
    ASSERT_EQ(arrivals.size(), 3u);
    // Each leg counts from the frame it was started in: no frame is lost or gained between legs.
    EXPECT_NEAR(arrivals[0], 0.5f, 1e-4f);
    EXPECT_NEAR(arrivals[1], 1.0f, 1e-4f);
    EXPECT_NEAR(arrivals[2], 1.5f, 1e-4f);
    EXPECT_EQ(tornado.transform().position(), Vector3(3.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, CancelledReplacedAndDestroyedTweensEndWithoutTheirCallback) {
    std::vector<std::string> errors;
    const LogSink previous = SetLogSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });

    Tween cancelled = Tween::MoveTo(tornado, {10.0f, 0.0f, 0.0f}, 1.0f, Ease::Linear, Count());
    Frames(10);
    cancelled.Cancel();
    // After 10 of 50 frames the object is about a fifth of the way, and it has to stay there,
    // neither jumping to the target nor returning.
    const Vector3 stopped = tornado.transform().position();
    Frames(60);
    EXPECT_EQ(tornado.transform().position(), stopped) << "a cancelled tween stays where it was";
    EXPECT_FALSE(cancelled.IsActive());

    Tween first = Tween::MoveTo(tornado, {-10.0f, 0.0f, 0.0f}, 1.0f, Ease::Linear, Count());
    Tween second = Tween::MoveTo(tornado, {0.0f, 0.0f, 5.0f}, 0.2f, Ease::Linear, Count());
    EXPECT_FALSE(first.IsActive()) << "a new move on an object ends its old one";
    // Ten frames are the whole 0.2 s of the second move. The counter then stands at 1, for that
    // move alone; the replaced one adds nothing.
    Frames(10);
    EXPECT_EQ(tornado.transform().position(), Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(completions, 1);

    GameObject& doomed = GameObject::Create("Doomed");
    Tween orphan = Tween::MoveTo(doomed, {3.0f, 0.0f, 0.0f}, 1.0f, Ease::Linear, Count());
    Frames(5);
    // The object goes away in the middle of its move. The tween must end without touching it,
    // without its callback and without an error in the log.
    Destroy(doomed);
    Frames(60);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.GetSystem<TweenSystem>()->ActiveCount(), 0u);
    SetLogSink(previous);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TweenTest, AnInactiveObjectHoldsItsTweenAndAFailingCallbackIsContained) {
    std::vector<std::string> errors;
    const LogSink previous = SetLogSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    Tween tween = Tween::MoveTo(tornado, {2.0f, 0.0f, 0.0f}, 0.2f, Ease::Linear,
                                [] { throw std::runtime_error("leg failed"); });
    // Five of ten frames bring x to 1. The 50 frames while inactive must not count, so five more
    // after reactivation end the move.
    Frames(5);
    tornado.SetActive(false);
    Frames(50);
    EXPECT_NEAR(tornado.transform().position().x, 1.0f, 1e-4f);
    tornado.SetActive(true);
    Frames(5);
    EXPECT_EQ(tornado.transform().position().x, 2.0f);
    EXPECT_FALSE(tween.IsActive());
    SetLogSink(previous);
    // The exception must not escape from the step: it is turned into one error line that carries
    // its text, and the tween still counts as finished.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("leg failed"), std::string::npos);
}

}  // namespace
}  // namespace platform::test
