// Knock-outs in a deathmatch: who scores, where the car comes back and in what state, the shared
// respawn cursor, the player's deaths, and the cars that stay out.
#include <cmath>

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/Nitro/NitroSystem.h"
#include "tests/support/DeathMatchRig.h"

namespace deathmatchtest {
namespace {

using namespace platform;

/// A check period and a frame: every knock-out check has run once after this.
constexpr float kOneCheck = 0.3f;

// ---- computer cars ------------------------------------------------------------------------------

struct ComputerKnockOut {
    const char* name;
    const char* tag;          // the side knocked out
    const char* templ;        // its template
    bool fallen;              // fallen off the arena instead of destroyed
    int blueAfter, redAfter;  // team points afterwards
};

class ComputerKnockOutTest : public DeathMatchTest, public ::testing::WithParamInterface<ComputerKnockOut> {};

// Knocks one computer car out, by damage or by a fall, and waits for its team's check to count it
// and bring it back. Both ways out have to end in the same state: one point for the other team,
// 100 health, and components switched on again.
TEST_P(ComputerKnockOutTest, ScoresForTheOtherTeamAndComesBackAtTheSecondPointAt100WithItsStartPhase) {
    const ComputerKnockOut& c = GetParam();
    Layout layout;
    if (std::string(c.tag) == names::kEnemy) layout.red = {c.templ};
    if (std::string(c.tag) == names::kAlly) layout.blue = {c.templ};
    Build(layout);
    GameObject* out = Cars(c.tag).at(0);
    if (c.fallen) {
        out->transform().SetPosition(Vector3(0.0f, -20.0f, 0.0f));
        ASSERT_TRUE(StepUntil([&] { return !out->activeSelf(); }, 1.5f))
            << "the fall-out check switches it off";
    } else if (auto* red = out->GetComponent<EnemyHealth>()) {
        red->ModifyHealth(-1000, false);
    } else {
        out->GetComponent<AllyHealth>()->ModifyHealth(-1000, false);
    }
    ASSERT_FALSE(out->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return out->activeSelf(); }, kOneCheck));

    EXPECT_EQ(manager().blueTeamPoints, c.blueAfter);
    EXPECT_EQ(manager().redTeamPoints, c.redAfter);
    EXPECT_EQ(hudText("DetahMatchPanel/BlueTeamBackground/BlueTeamPointsText"), std::to_string(c.blueAfter));
    EXPECT_EQ(hudText("DetahMatchPanel/RedTeamBackground/RedTeamPointsText"), std::to_string(c.redAfter));
    EXPECT_EQ(RespawnPointOf(*out), 1) << "the first respawn of a match takes the second point";
    // The red and blue cars have different driver and health classes, so each is looked up by the
    // red type first and then by the blue one.
    CombatDriver* driver = out->GetComponent<EnemyAI>();
    if (driver == nullptr) driver = out->GetComponent<AllyAI>();
    ComputerCarHealth* health = out->GetComponent<EnemyHealth>();
    if (health == nullptr) health = out->GetComponent<AllyHealth>();
    EXPECT_EQ(health->currentHealth, 100);
    EXPECT_TRUE(health->enabled());
    EXPECT_TRUE(driver->enabled());
    EXPECT_FALSE(driver->started);
    EXPECT_GT(driver->exitTime, 0.5f);
    EXPECT_TRUE(out->GetComponent<EnemyCarControl>()->enabled());
    // Long enough for at least one more check, which must not count the same knock-out again.
    Seconds(0.5f);
    EXPECT_EQ(manager().blueTeamPoints + manager().redTeamPoints, 1) << "one knock-out, one point";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerKnockOutTest,
    ::testing::Values(ComputerKnockOut{"RedDestroyed", names::kEnemy, "cars/Enemy0", false, 1, 0},
                      ComputerKnockOut{"RedFallen", names::kEnemy, "cars/Enemy0", true, 1, 0},
                      ComputerKnockOut{"BossDestroyed", names::kEnemy, "cars/Boss0", false, 1, 0},
                      ComputerKnockOut{"AllyDestroyed", names::kAlly, "cars/Ally0", false, 0, 1},
                      ComputerKnockOut{"AllyFallen", names::kAlly, "cars/Ally0", true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// With three points and a cursor that moves on before it is used, four knock-outs take 1, 2, 0 and
// 1. Each return is awaited, because a car has to be in play again before it can be knocked out
// anew.
TEST_F(DeathMatchTest, ConsecutiveKnockOutsTakeConsecutivePointsAndWrapAfterTheLast) {
    Build();
    GameObject* red = Cars(names::kEnemy).at(0);
    std::vector<int> points;
    for (int i = 0; i < 4; ++i) {
        red->GetComponent<EnemyHealth>()->ModifyHealth(-1000, false);
        ASSERT_TRUE(StepUntil([&] { return red->activeSelf(); }, kOneCheck));
        points.push_back(RespawnPointOf(*red));
    }
    EXPECT_EQ(points, (std::vector<int>{1, 2, 0, 1}));
}

// The red car is hit first but gets the later point: the cursor follows the order of the checks,
// not the order of the hits.
TEST_F(DeathMatchTest, CarsKnockedOutTogetherTakeConsecutivePoints) {
    Build();
    GameObject* red = Cars(names::kEnemy).at(0);
    GameObject* blue = Cars(names::kAlly).at(0);
    red->GetComponent<EnemyHealth>()->ModifyHealth(-1000, false);
    blue->GetComponent<AllyHealth>()->ModifyHealth(-1000, false);
    Seconds(kOneCheck);
    ASSERT_TRUE(red->activeSelf() && blue->activeSelf());
    EXPECT_EQ(RespawnPointOf(*blue), 1);  // the blue check runs first
    EXPECT_EQ(RespawnPointOf(*red), 2);
}

TEST_F(DeathMatchTest, WithoutAnActiveRespawnPointACarStaysOutCountedOnceUntilAPointIsBack) {
    Build();
    std::vector<GameObject*> respawns = GameObject::FindGameObjectsWithTag(names::kSpawnTag);
    // The list was taken while the points were active, so it can still reach them to switch one on
    // again later.
    for (GameObject* p : respawns) p->SetActive(false);
    GameObject* red = Cars(names::kEnemy).at(0);
    red->GetComponent<EnemyHealth>()->ModifyHealth(-1000, false);
    // Several check periods pass. The knock-out is counted at the first and only the return is
    // tried again at the later ones, so the score stays at 1.
    Seconds(2.0f);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_EQ(manager().blueTeamPoints, 1);
    EXPECT_FALSE(red->GetComponent<EnemyAI>()->enabled());

    // Only index 2 is active, so the cursor has to pass over the inactive points.
    respawns[2]->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return red->activeSelf(); }, kOneCheck));
    EXPECT_EQ(RespawnPointOf(*red), 2);
    EXPECT_EQ(manager().blueTeamPoints, 1);
    EXPECT_TRUE(red->GetComponent<EnemyAI>()->enabled());
    EXPECT_EQ(red->GetComponent<EnemyHealth>()->currentHealth, 100);
}

// Unlike a player whose controller is off, a car that lacks only a respawn point is counted at
// once: both teams score and the player's death is recorded, once in spite of the repeated checks.
TEST_F(DeathMatchTest, WithNoRespawnPointsAtAllKnockedOutCarsStayOut) {
    Layout layout;
    layout.respawns = 0;
    Build(layout);
    GameObject* red = Cars(names::kEnemy).at(0);
    red->GetComponent<EnemyHealth>()->ModifyHealth(-1000, false);
    health().health.SetCurrentVal(0.0f);
    Seconds(1.0f);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(manager().blueTeamPoints, 1);
    EXPECT_EQ(manager().redTeamPoints, 1);
    EXPECT_EQ(health().dead, 1);
}

// ---- the player ---------------------------------------------------------------------------------

TEST_F(DeathMatchTest, APlayerKnockOutCountsADeathLeavesAnExplosionAndAWreckAndReturnsTheCarAtFullHealth) {
    // The knock-out takes two stages: the frame's death test switches the car off, then the
    // periodic player check counts the death and brings the car back.
    Build();
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    ASSERT_FALSE(car->activeSelf()) << "the frame's death test switches the car off";
    ASSERT_TRUE(StepUntil([&] { return car->activeSelf(); }, kOneCheck));

    EXPECT_EQ(health().dead, 1);
    EXPECT_EQ(manager().redTeamPoints, 1);
    EXPECT_EQ(hudText("DetahMatchPanel/RedTeamBackground/RedTeamPointsText"), "1");
    EXPECT_EQ(CountNamed("CarExplosion"), 1);
    EXPECT_EQ(CountNamed("CarWreck"), 1);
    EXPECT_EQ(RespawnPointOf(*car), 1);
    EXPECT_FLOAT_EQ(health().health.currentVal, 100.0f);
    world.Step(kDt);
    EXPECT_EQ(hudText("Mask/RoundCounter"), "1") << "the player's deaths";
    EXPECT_TRUE(manager().isPlayerAlive);
    // The controller stayed on, so the nitro bound itself again on the car's return.
    for (const char* wheel : {"Wheel Collider/RL", "Wheel Collider/RR"})
        EXPECT_TRUE(
            car->transform().Find(wheel)->gameObject().GetComponent<NitroSystem>()->isActiveAndEnabled());

    // The explosion is gone first, about 1.1 s after the return; the wreck may stay longer but is
    // gone about 2.6 s after it.
    Seconds(1.1f);
    EXPECT_EQ(CountNamed("CarExplosion"), 0);
    Seconds(1.5f);
    EXPECT_EQ(CountNamed("CarWreck"), 0);
    EXPECT_EQ(health().dead, 1);
}

TEST_F(DeathMatchTest, ThePlayersKillsShowOnItsCounter) {
    Build();
    health().kill = 3;
    world.Step(kDt);
    EXPECT_EQ(hudText("EnemyCountBackground/enemyCount"), "3");
}

TEST_F(DeathMatchTest, APlayerCarUpsideDownAtTheTwentySecondCheckCountsAsADeath) {
    Build({}, R"({"timerFinePartita": 600})");
    Seconds(5.0f);
    car->GetComponent<Rigidbody>()->isKinematic = true;  // kept on its roof
    car->transform().SetRotation(math::Euler(0.0f, 0.0f, 180.0f));
    // 5 s and 14.5 s bring the match to 19.5 s, just short of the check; the next wait runs to
    // 20.5 s and takes it in.
    Seconds(14.5f);
    EXPECT_TRUE(car->activeSelf()) << "only the check at 20 s looks";
    ASSERT_TRUE(StepUntil([&] { return !car->activeSelf(); }, 1.0f));
    ASSERT_TRUE(StepUntil([&] { return car->activeSelf(); }, kOneCheck));
    EXPECT_EQ(health().dead, 1);
    EXPECT_EQ(manager().redTeamPoints, 1);
    EXPECT_GT(car->transform().up().y, 0.9f) << "back upright at the respawn point";
}

// While the controller is off the knock-out is left pending: the car is out, but neither death nor
// point is counted. Both are counted at the first check after the controller is on again, together
// with the return.
TEST_F(DeathMatchTest, APlayerCarWhoseControllerIsOffStaysOutUntilItIsOnAgain) {
    Build();
    auto* controller = car->GetComponent<TevosCarController>();
    controller->SetEnabled(false);
    health().health.SetCurrentVal(0.0f);
    Seconds(1.0f);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(health().dead, 0);
    EXPECT_EQ(manager().redTeamPoints, 0);

    controller->SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return car->activeSelf(); }, kOneCheck));
    EXPECT_EQ(health().dead, 1);
    EXPECT_EQ(manager().redTeamPoints, 1);
}

TEST_F(DeathMatchTest, TimeAliveStopsWhileTheCarIsOut) {
    Build();
    Seconds(1.0f);
    const float before = manager().timer;
    // Keeps the car out for the whole 2 s; with the controller on, the next player check would
    // bring it back and the time would run on.
    car->GetComponent<TevosCarController>()->SetEnabled(false);
    health().health.SetCurrentVal(0.0f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(manager().timer, before);
}

/// Undoes a lethal hit in its own frame step, as a protective item does.
class UndoLethalHit : public Component {
public:
    // Needs a Health on the same object. Anything under 0.99 counts as lethal and is set back to
    // 100, so the death test can see the hit only if it runs before this step.
    void Update() override {
        Health* h = GetComponent<Health>();
        if (h->health.currentVal < 0.99f) h->health.SetCurrentVal(100.0f);
    }
};

// The component joins after the manager, so its update comes after the manager's. A death test
// inside the manager's own update would still read 0 here and switch the car off.
TEST_F(DeathMatchTest, TheDeathTestReadsTheHealthAfterEveryComponentsFrameStep) {
    Build();
    car->AddComponent<UndoLethalHit>();  // joins after the manager, as a granted item does
    world.Step(kDt);
    // A hit between frames (a ram in the physics step), undone in the same frame's updates.
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_TRUE(manager().isPlayerAlive);
    Seconds(1.0f);
    EXPECT_EQ(health().dead, 0);
}

}  // namespace
}  // namespace deathmatchtest
