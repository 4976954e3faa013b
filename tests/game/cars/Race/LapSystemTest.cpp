// Laps and checkpoints: the lap systems of player one and of the race opponents, advanced by the
// checkpoints a car's body enters, on a course of a finish line and nine checkpoints built in code.
// The match object carries the lap race manager as a bare mode marker (no HUD), so the end of the
// race shows as its end routine having started.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cars/Race/CheckPoint.h"
#include "cars/Race/LapSystem.h"
#include "common/Names.h"
#include "match/RaceManagerRacer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "tests/support/AIRig.h"

namespace {

using namespace platform;

class LapSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogVerbose(false);
        aitest::LoadLayers();
        GameObject& match = GameObject::Create(names::kRaceManager);
        match.SetTag(names::kRaceManagerTag);
        manager = &match.AddComponent<RaceManagerRacer>();
        manager->LapsNumber = 3;
    }

    /// "CheckPoint Container" with the finish line and CheckPoint1 ... CheckPoint9 (or those named),
    /// each with a CheckPoint whose aiLapSystem has `racers` entries.
    void Course(int racers, const std::vector<int>& missing = {}) {
        GameObject& container = GameObject::Create(names::kCheckPointContainer);
        for (int i = 0; i <= LapSystem::kCheckPoints; ++i) {
            if (std::find(missing.begin(), missing.end(), i) != missing.end()) {
                points.push_back(nullptr);
                continue;
            }
            const std::string name = i == 0 ? "Traguardo" : "CheckPoint" + std::to_string(i);
            GameObject& p = GameObject::Create(name, &container.transform());
            p.SetTag(i == 0 ? names::kFinishline : names::kCheckPoint);
            p.transform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 100.0f});
            p.AddComponent<BoxCollider>().isTrigger = true;
            p.AddComponent<CheckPoint>().aiLapSystem.resize(static_cast<std::size_t>(racers));
            points.push_back(&p.GetComponent<CheckPoint>()->gameObject());
        }
    }
    /// A car root with its lap system (ten slots unless said) and a body collider with bodyTag.
    LapSystem& Car(const std::string& name, const char* rootTag, const char* bodyTag,
                   std::size_t slots = 10) {
        GameObject& root = GameObject::Create(name);
        root.SetTag(rootTag);
        GameObject& body = GameObject::Create("Carrozzeria", &root.transform());
        body.SetTag(bodyTag);
        bodies[name] = &body.AddComponent<BoxCollider>();
        LapSystem& laps = root.AddComponent<LapSystem>();
        laps.checkPointArray.resize(slots);
        return laps;
    }
    /// The body of `car` enters checkpoint i.
    void Enter(int i, const std::string& car) {
        points.at(static_cast<std::size_t>(i))->GetComponent<CheckPoint>()->OnTriggerEnter(*bodies.at(car));
    }

    World world;
    RaceManagerRacer* manager = nullptr;
    std::vector<GameObject*> points;
    std::map<std::string, Collider*> bodies;
};

TEST_F(LapSystemTest, CheckpointSequencesCountLapsOnlyInOrder) {
    struct Case {
        const char* name;
        std::vector<int> entered;
        int lap, expected;
        bool ended;
    };
    std::vector<int> fourTimes;
    for (int lap = 0; lap < 3; ++lap) {
        for (int i = 0; i <= 9; ++i) fourTimes.push_back(i);
    }
    std::vector<int> almost = fourTimes;
    fourTimes.push_back(0);
    const Case cases[] = {
        {"nothing yet", {}, 0, 0, false},
        {"the finish line makes lap 1", {0}, 1, 1, false},
        {"in order once round", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 0, false},
        {"three laps, the finish line not yet crossed again", almost, 3, 0, false},
        {"in order four times round ends the race", fourTimes, 4, 1, true},
        {"a skipped checkpoint stops the count", {0, 1, 2, 4, 5, 6}, 1, 3, false},
        {"going back to it counts on", {0, 1, 2, 4, 3, 4}, 1, 5, false},
        {"out of order changes nothing", {5, 3, 9, 1}, 0, 0, false},
        {"the same checkpoint twice counts once", {0, 0, 1, 1}, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Course(0);
        LapSystem& laps = Car("Car0_Race", names::kPlayer, names::kPlayerIgnore);
        world.Step(0.02f);  // the start-ups, then the first frame's copy of the course
        ASSERT_EQ(laps.totalLaps, 3);
        for (int i : c.entered) Enter(i, "Car0_Race");
        EXPECT_EQ(laps.currentLap, c.lap);
        EXPECT_EQ(laps.currentCheckpoint, c.expected);
        world.Step(0.02f);
        EXPECT_EQ(manager->gameOverStarted, c.ended);
        if (c.ended) {
            EXPECT_EQ(laps.lap, 4);
        }
        world.Clear();
        points.clear();
        bodies.clear();
        GameObject& match = GameObject::Create(names::kRaceManager);
        match.SetTag(names::kRaceManagerTag);
        manager = &match.AddComponent<RaceManagerRacer>();
        manager->LapsNumber = 3;
    }
}

TEST_F(LapSystemTest, AnEnemyEnteringAdvancesEveryRacerThatExpectsTheCheckpoint) {
    Course(3);
    LapSystem& a = Car("Racer_1", names::kEnemy, names::kEnemy);
    LapSystem& b = Car("Racer_2", names::kEnemy, names::kEnemy);
    LapSystem& c = Car("Racer_3", names::kEnemy, names::kEnemy);
    // A survival round's enemy: tagged, without a lap system.
    GameObject& enemy = GameObject::Create("Enemy0");
    enemy.SetTag(names::kEnemy);
    GameObject& enemyBody = GameObject::Create("Carrozzeria", &enemy.transform());
    enemyBody.SetTag(names::kEnemy);
    bodies["Enemy0"] = &enemyBody.AddComponent<BoxCollider>();
    LapSystem& player = Car("Car0_Race", names::kPlayer, names::kPlayerIgnore);
    world.Step(0.02f);
    a.currentCheckpoint = 3;
    b.currentCheckpoint = 3;
    c.currentCheckpoint = 5;
    player.currentCheckpoint = 3;

    Enter(3, "Racer_1");
    EXPECT_EQ(a.currentCheckpoint, 4);
    EXPECT_EQ(b.currentCheckpoint, 4) << "the entering car is not identified";
    EXPECT_EQ(c.currentCheckpoint, 5);
    EXPECT_EQ(player.currentCheckpoint, 3) << "an enemy never advances player one";

    Enter(5, "Enemy0");
    EXPECT_EQ(c.currentCheckpoint, 6) << "any enemy collider counts";
    Enter(4, "Car0_Race");
    EXPECT_EQ(a.currentCheckpoint, 4) << "player one's body advances player one only";
    EXPECT_EQ(player.currentCheckpoint, 3);
}

TEST_F(LapSystemTest, ShortArraysAndMissingCheckpointsLeaveNullsThatNeverMatch) {
    // The course lacks CheckPoint2; the player's array has four slots; the checkpoints hold one
    // racer each while two race.
    Course(1, {2});
    LapSystem& player = Car("Car0_Race", names::kPlayer, names::kPlayerIgnore, 4);
    LapSystem& first = Car("Racer_1", names::kEnemy, names::kEnemy, 10);
    LapSystem& second = Car("Racer_2", names::kEnemy, names::kEnemy, 10);
    world.Step(0.02f);
    ASSERT_EQ(player.checkPointArray.size(), 4u);
    EXPECT_EQ(player.checkPointArray[0].Get(), points[0]);
    EXPECT_EQ(player.checkPointArray[1].Get(), points[1]);
    EXPECT_FALSE(player.checkPointArray[2].IsSet());
    EXPECT_EQ(player.checkPointArray[3].Get(), points[3]);
    CheckPoint& finish = *points[0]->GetComponent<CheckPoint>();
    ASSERT_EQ(finish.aiLapSystem.size(), 1u);
    EXPECT_EQ(finish.aiLapSystem[0].Get(), &first);

    Enter(0, "Car0_Race");
    Enter(1, "Car0_Race");
    EXPECT_EQ(player.currentCheckpoint, 2);
    Enter(3, "Car0_Race");
    EXPECT_EQ(player.currentCheckpoint, 2) << "a null expected checkpoint blocks the count";

    // With four slots the fourth checkpoint wraps round to the finish line without a lap.
    player.currentCheckpoint = 3;
    Enter(3, "Car0_Race");
    EXPECT_EQ(player.currentCheckpoint, 0);
    EXPECT_EQ(player.currentLap, 1);

    Enter(0, "Racer_2");
    EXPECT_EQ(first.currentCheckpoint, 1);
    EXPECT_EQ(second.currentCheckpoint, 0) << "a racer the array does not hold is not counted";
}

TEST_F(LapSystemTest, ACheckpointEnteredBeforeTheFirstFrameAdvancesNothing) {
    Course(1);
    LapSystem& player = Car("Car0_Race", names::kPlayer, names::kPlayerIgnore);
    LapSystem& racer = Car("Racer_1", names::kEnemy, names::kEnemy);
    // The start-ups have run (the checkpoints know the lap systems) but no frame has copied the
    // course into checkpointA yet.
    for (GameObject* p : points) p->GetComponent<CheckPoint>()->Start();
    player.Start();
    racer.Start();
    ASSERT_TRUE(player.checkpointA.empty());
    Enter(0, "Car0_Race");
    Enter(0, "Racer_1");
    EXPECT_EQ(player.currentCheckpoint, 0);
    EXPECT_EQ(racer.currentCheckpoint, 0);
}

TEST_F(LapSystemTest, WithoutALapRaceManagerTheLapsEndNothing) {
    world.Clear();
    GameObject::Create(names::kRaceManager).SetTag(names::kRaceManagerTag);
    Course(0);
    LapSystem& player = Car("Car0_Race", names::kPlayer, names::kPlayerIgnore);
    world.Step(0.02f);
    EXPECT_FALSE(player.raceManager.IsSet());
    player.currentLap = 5;
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_NE(GameObject::Find("Car0_Race"), nullptr);
}

}  // namespace
