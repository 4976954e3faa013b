// The round cycle: how many cars and bosses a round asks for, the boss pauses, the round props and
// the delay before enemies are counted. A round is reached through the resume file, the way a
// resumed match starts in it.
#include <cmath>

#include "cars/EnemyScript/Spawn.h"
#include "platform/core/Time.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

class SurvivalRoundsTest : public SurvivalTest {
protected:
    /// Starts a match in `round` and runs its spawning to the end.
    void RunSpawning(int round, int points, const std::string& overrides) {
        GameSaveSystem::SaveGame(GameDataSave(0, round, 0, 0.0f));
        Build(overrides, points);
        ASSERT_EQ(manager().round, round);
        ASSERT_TRUE(StepUntil([this] { return manager().spawn == RaceManager::Spawning; }, 10.0f));
        spawningStarted = Time::time();
        ASSERT_TRUE(StepUntil([this] { return manager().spawn == RaceManager::Round; }, 60.0f));
        spawningEnded = Time::time();
        world.Step(kDt);  // the last request is answered in the next frame
    }
    float spawningStarted = 0.0f;
    float spawningEnded = 0.0f;
};

TEST_F(SurvivalRoundsTest, EachRoundAsksForItsCarsCappedByTheSpawnPoints) {
    struct Case {
        int points, round, perRound;
        int minCars, maxCars, bosses;
    };
    const Case cases[] = {
        {2, 1, 1, 1, 1, 0},
        {2, 2, 1, 2, 2, 0},
        {2, 4, 1, 2, 2, 0},
        {6, 3, 1, 3, 3, 0},
        {6, 4, 1, 4, 4, 0},
        {6, 2, 2, 4, 4, 0},
        {2, 5, 1, 0, 0, 1},
        {6, 10, 1, 0, 0, 2},
        {2, 10, 1, 0, 0, 2},
        {6, 15, 1, 0, 0, 3},
        {1, 10, 1, 0, 0, 1},  // one point: one boss, and the pause
                              // mend
        {6, 6, 1, 3, 6, 0},
        {6, 7, 1, 3, 6, 0},
        {6, 9, 1, 3, 6, 0},
        {6, 11, 1, 3, 6, 0},
        {2, 7, 1, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "points " << c.points << ", round " << c.round);
        RunSpawning(c.round, c.points,
                    R"({"debugCountdown": false, "RoundDelay": 0.2, "spawnDelay": 1, "enemysPerRound": )" +
                        std::to_string(c.perRound) + "}");
        const int cars = CountNamed(kEnemyName);
        EXPECT_GE(cars, c.minCars);
        EXPECT_LE(cars, c.maxCars);
        EXPECT_EQ(CountNamed(kBossName), c.bosses);
        for (const Ref<GameObject>& point : manager().spawnPoints) {
            EXPECT_FALSE(point->GetComponent<Spawn>()->enabled());
            EXPECT_FALSE(point->GetComponent<SpawnBoss>()->enabled());
        }
        world.Clear();
    }
}

TEST_F(SurvivalRoundsTest, BossesPauseAfterTheFirstAndWithTwoPointsAfterEach) {
    struct Case {
        int points, round, bosses, pauses;
    };
    // 3 s of message, 0.1 s a request, 2 s a pause.
    const Case cases[] = {{2, 10, 2, 2}, {3, 10, 2, 1}, {2, 5, 1, 1}, {1, 5, 1, 1}, {1, 10, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "points " << c.points << ", round " << c.round);
        RunSpawning(c.round, c.points, R"({"debugCountdown": false, "RoundDelay": 0.2, "spawnDelay": 2})");
        EXPECT_EQ(CountNamed(kBossName), c.bosses);
        const float expected =
            3.0f + 0.1f * static_cast<float>(c.bosses) + 2.0f * static_cast<float>(c.pauses);
        // Each wait ends in the first frame at or after its time: up to a frame late.
        const float frames = static_cast<float>(2 + c.bosses + c.pauses);
        EXPECT_NEAR(spawningEnded - spawningStarted, expected + 0.5f * kDt * frames,
                    0.5f * kDt * frames + 0.001f);
        world.Clear();
    }
}

TEST_F(SurvivalRoundsTest, PropsAreRemadeFromRoundTwoAndEnemiesAreCountedFromOneSecondAfterSpawning) {
    Build(R"({"debugCountdown": false, "RoundDelay": 0.5})");
    ASSERT_TRUE(StepUntil([this] { return manager().spawn == RaceManager::Round; }));
    world.Step(kDt);
    RaceManager& m = manager();
    ASSERT_EQ(m.DynamicObjects.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        GameObject* prop = m.DynamicObjects[j].Get();
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->name(), "Crate_Dynamic");
        EXPECT_EQ(prop->tag(), names::kDynamic);
        EXPECT_EQ(prop->parent(), m.DynamicFolder.Get());
        EXPECT_NEAR(prop->transform().position().x, m.DynamicPosition[j]->transform().position().x, 0.01f);
        EXPECT_NEAR(prop->transform().position().z, m.DynamicPosition[j]->transform().position().z, 0.01f);
    }
    const std::vector<Ref<GameObject>> roundOneProps = m.DynamicObjects;

    ASSERT_EQ(CountNamed(kEnemyName), 1);
    DestroyEnemies();
    Seconds(0.9f);
    EXPECT_EQ(m.round, 1) << "nothing is counted in the first second";
    EXPECT_EQ(m.spawn, RaceManager::Round);
    Seconds(0.2f);
    EXPECT_EQ(m.round, 2);
    EXPECT_EQ(m.contatore, 1);
    EXPECT_EQ(m.CurrentMoney, 20);
    EXPECT_EQ(m.spawn, RaceManager::Countdown);
    EXPECT_EQ(hudText("Mask/RoundCounter").text, "2");

    ASSERT_TRUE(StepUntil([&m] { return m.spawn == RaceManager::Round; }));
    world.Step(kDt);
    for (const Ref<GameObject>& old : roundOneProps) EXPECT_FALSE(old.IsSet());
    ASSERT_EQ(m.DynamicObjects.size(), 6u);
    for (std::size_t j = 3; j < 6; ++j) EXPECT_TRUE(m.DynamicObjects[j].IsSet());
    Seconds(1.1f);
    EXPECT_EQ(hudText("EnemyCountBackground/enemyCount").text, "2");
    EXPECT_EQ(m.round, 2) << "two enemies are left";
}

TEST_F(SurvivalRoundsTest, ShortListsStillEndTheSpawning) {
    // Four points and five props asked for, two points and three positions given.
    GameSaveSystem::SaveGame(GameDataSave(0, 3, 0, 0.0f));
    Build(R"({"debugCountdown": false, "RoundDelay": 0.2, "numberOfSpawnPoint": 4, "DynamicNum": 5})");
    ASSERT_TRUE(StepUntil([this] { return manager().spawn == RaceManager::Round; }, 10.0f));
    world.Step(kDt);
    EXPECT_EQ(CountNamed(kEnemyName), 2);
    EXPECT_EQ(manager().DynamicObjects.size(), 3u);
}

}  // namespace
