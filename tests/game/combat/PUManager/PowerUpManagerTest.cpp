// The pick-up spawner: the first pick-up after timeToWait, one more per period up to maxPowerUps at
// distinct points, a taken pick-up replaced as soon as it is gone once the period has run out, and
// the guard for too few points or empty lists (skip the spawn, try again next frame, never loop).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/PUManager/PowerUpManager.h"
#include "platform/core/Time.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

constexpr float kDt = 0.02f;

class PowerUpManagerTest : public ::testing::Test {
protected:
    /// A spawner with `points` spawn points 1 m above the ground and `templates` pick-up templates.
    PowerUpManager& Spawner(int points, int templates = 1, int maxPowerUps = 3) {
        GameObject& root = GameObject::Create("PowerUps");
        auto& spawner = root.AddComponent<PowerUpManager>();
        spawner.maxPowerUps = maxPowerUps;
        for (int i = 0; i < points; ++i) {
            GameObject& point = GameObject::Create("Point" + std::to_string(i), &root.transform());
            point.transform().SetPosition({10.0f * static_cast<float>(i), 1.0f, 0.0f});
            spawner.Positions.push_back(&point);
        }
        for (int i = 0; i < templates; ++i) {
            TemplateRef t = NamedTemplate("PickUp");
            t->prototype->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
            spawner.powerUps.push_back(t);
        }
        return spawner;
    }
    void RunUntil(float seconds) {
        while (Time::time() < seconds - 1e-4f) world.Step(kDt);
    }
    static std::vector<GameObject*> PickUps() { return Named("PickUp"); }
    /// The spawn points held by live pick-ups; each pick-up stands on its slot's point.
    static std::set<int> HeldPoints(const PowerUpManager& s) {
        std::set<int> held;
        for (std::size_t i = 0; i < s.inGame.size(); ++i) {
            if (!s.inGame[i]) continue;
            const int point = s.iGPositions[i];
            EXPECT_GE(point, 0);
            EXPECT_EQ(s.inGame[i]->transform().position(),
                      s.Positions[static_cast<std::size_t>(point)]->transform().position());
            held.insert(point);
        }
        return held;
    }

    World world;
};

TEST_F(PowerUpManagerTest, OnePickUpEveryThirtySecondsUpToThreeAtDistinctPoints) {
    PowerUpManager& spawner = Spawner(5);
    world.Step(kDt);
    EXPECT_EQ(spawner.inGame.size(), 3u);
    EXPECT_EQ(spawner.iGPositions, (std::vector<int>{-1, -1, -1}));  // the first frame's scan
    struct Sample {
        float at;
        std::size_t live;
    };
    for (const Sample& s : {Sample{29.9f, 0}, Sample{30.1f, 1}, Sample{59.9f, 1}, Sample{60.1f, 2},
                            Sample{89.9f, 2}, Sample{90.1f, 3}, Sample{200.0f, 3}}) {
        RunUntil(s.at);
        EXPECT_EQ(PickUps().size(), s.live) << "at " << s.at;
        EXPECT_EQ(HeldPoints(spawner).size(), s.live) << "at " << s.at;
    }
    // With the template's own rotation.
    EXPECT_NEAR(PickUps().front()->transform().eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_LT(spawner.countdown, -50.0f) << "the countdown falls on while every slot is live";
}

TEST_F(PowerUpManagerTest, OnceThePeriodHasRunOutATakenPickUpIsReplacedAsSoonAsItIsGone) {
    PowerUpManager& spawner = Spawner(5);
    RunUntil(120.0f);
    ASSERT_EQ(PickUps().size(), 3u);
    GameObject* taken = PickUps()[1];
    Ref<GameObject> takenRef = taken;
    Destroy(taken, 0.1f);  // what a grant does
    int frames = 0;
    while (takenRef && frames < 100) {
        world.Step(kDt);
        ++frames;
        if (takenRef) {
            EXPECT_EQ(PickUps().size() + (takenRef->destroyPending() ? 1u : 0u), 3u) << "no early spawn";
        }
    }
    EXPECT_NEAR(frames, 5, 1);
    world.Step(kDt);  // the first frame after it is gone
    EXPECT_EQ(PickUps().size(), 3u);
    EXPECT_EQ(HeldPoints(spawner).size(), 3u);
    EXPECT_FLOAT_EQ(spawner.countdown, 30.0f);
}

TEST_F(PowerUpManagerTest, TooFewPointsOrEmptyListsSkipTheSpawnAndNeverHang) {
    struct Case {
        const char* name;
        int points;
        int templates;
        std::size_t live;
    };
    const Case cases[] = {
        {"two points, three slots", 2, 1, 2},
        {"no templates", 5, 0, 0},
        {"no points", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        PowerUpManager& spawner = Spawner(c.points, c.templates);
        while (Time::time() < 200.0f) local.Step(kDt);
        EXPECT_EQ(PickUps().size(), c.live);
        EXPECT_EQ(HeldPoints(spawner).size(), c.live);
        EXPECT_LE(spawner.countdown, 0.0f) << "it keeps trying";
    }
}

TEST_F(PowerUpManagerTest, ASkippedSpawnHappensInTheFirstFrameAPointIsFree) {
    PowerUpManager& spawner = Spawner(0);
    RunUntil(40.0f);
    ASSERT_TRUE(PickUps().empty());
    GameObject& late = GameObject::Create("LatePoint");
    late.transform().SetPosition({0.0f, 1.0f, 50.0f});
    spawner.Positions.push_back(&late);
    world.Step(kDt);
    ASSERT_EQ(PickUps().size(), 1u);
    EXPECT_EQ(PickUps().front()->transform().position(), late.transform().position());
    // A point that is gone is never chosen.
    Destroy(late);
    world.Step(kDt);
    RunUntil(100.0f);
    EXPECT_EQ(PickUps().size(), 1u);
}

TEST_F(PowerUpManagerTest, TheDrawIsUniformOverTheFreePoints) {
    std::vector<int> counts(5, 0);
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        World local;
        local.random().Seed(seed);
        PowerUpManager& spawner = Spawner(5, 1, 1);
        spawner.timeToWait = 0.0f;
        local.Step(kDt);
        local.Step(kDt);
        ASSERT_EQ(HeldPoints(spawner).size(), 1u);
        ++counts[static_cast<std::size_t>(*HeldPoints(spawner).begin())];
    }
    for (int n : counts) EXPECT_GT(n, 20) << "each of five points gets its share of 200 draws";
}

}  // namespace
