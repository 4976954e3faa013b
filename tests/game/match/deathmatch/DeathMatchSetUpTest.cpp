// The deathmatch set-up: the player's car, both teams at their start points, the clock, the team
// scan with its frag, and the short lists a scene may hold.
#include <cmath>
#include <set>

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/Nitro/NitroSystem.h"
#include "tests/support/DeathMatchRig.h"

namespace deathmatchtest {
namespace {

using namespace platform;

/// Reads the clock label in its own start-up, which comes after the manager's and before any
/// frame step.
class ClockAtStart : public Component {
public:
    std::string seen;
    // Stores the label as the set-up leaves it. By the time Build returns, the label already holds
    // the formatted clock, so this first value could not be read from the test body.
    void Start() override {
        seen = GameObject::Find(names::kUI)
                   ->transform()
                   .Find("DetahMatchPanel/Timer")
                   ->gameObject()
                   .GetComponent<Text>()
                   ->text;
    }
};

/// The index of the start point the car stands at, or -1.
int StartPointOf(const GameObject& c, Vector3 (*position)(int), int count) {
    // Height is left out, since a car may settle on the ground; within 0.3 on both x and z counts
    // as standing at the point.
    for (int k = 0; k < count; ++k) {
        const Vector3 d = c.transform().position() - position(k);
        if (std::abs(d.x) < 0.3f && std::abs(d.z) < 0.3f) return k;
    }
    return -1;
}

/// How squarely the car faces the centre on the ground plane (1: straight at it).
float FacingCentre(const GameObject& c) {
    // The height is dropped from both directions before they are normalised, so the result is the
    // cosine of the turn between them on the ground. The 0.999 used below allows about 2.6
    // degrees.
    Vector3 to = kCentre - c.transform().position();
    Vector3 forward = c.transform().forward();
    to.y = forward.y = 0.0f;
    return math::Dot(math::Normalized(to), math::Normalized(forward));
}

TEST_F(DeathMatchTest, BothTeamsStandAtTheirStartPointsFacingTheCentreAndAreListedOnce) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    Layout layout;
    layout.blueStarts = 5;
    layout.redStarts = 6;
    layout.red = {"cars/Enemy0", "cars/Enemy1", "cars/Boss0"};
    layout.blue = {"cars/Ally0", "cars/Ally1"};
    Ref<ClockAtStart> probe;
    Build(layout, R"({"blueTeamPlayers": 6, "redTeamPlayers": 6, "timerFinePartita": 600})",
          [&] { probe = &GameObject::Create("Probe").AddComponent<ClockAtStart>(); });

    EXPECT_EQ(probe->seen, "600");
    // A little under 600 s is left after the first frames, and the minutes and seconds round down
    // to 09:59.
    EXPECT_EQ(hudText("DetahMatchPanel/Timer"), "09:59");
    EXPECT_TRUE(hud("DetahMatchPanel").activeSelf());

    for (const auto& [tag, count, position] :
         {std::tuple{names::kEnemy, 6, &RedStartPosition}, std::tuple{names::kAlly, 5, &BlueStartPosition}}) {
        SCOPED_TRACE(tag);
        const std::vector<GameObject*> cars = Cars(tag);
        ASSERT_EQ(static_cast<int>(cars.size()), count);
        // Equal points collapse in the set, so a full count proves that no two cars share one. A
        // car at no point gives -1, which would count as a point too and is excluded separately.
        std::set<int> points;
        for (GameObject* c : cars) {
            points.insert(StartPointOf(*c, position, count));
            EXPECT_GT(FacingCentre(*c), 0.999f) << c->name();
        }
        EXPECT_EQ(static_cast<int>(points.size()), count);
        EXPECT_EQ(points.count(-1), 0u);
    }

    // Later scans must find the same cars without listing them again: the lists stay at 6 and 5,
    // and the set of pointers at 11 with no empty entry among them.
    Seconds(1.1f);  // two more scans
    const RaceManager_DeathMatch& m = manager();
    ASSERT_EQ(m.redTeamComponents.size(), 6u);
    ASSERT_EQ(m.blueTeamComponents.size(), 5u);
    std::set<const GameObject*> listed;
    for (const auto& r : m.redTeamComponents) {
        listed.insert(r.Get());
        EXPECT_FLOAT_EQ(r->GetComponent<EnemyHealth>()->frag, 2.5f);
    }
    for (const auto& b : m.blueTeamComponents) {
        listed.insert(b.Get());
        EXPECT_FLOAT_EQ(b->GetComponent<AllyHealth>()->frag, 2.0f);
    }
    EXPECT_EQ(listed.size(), 11u);
    EXPECT_EQ(listed.count(nullptr), 0u);
}

// Unlike the computer cars, the player's car is placed but not turned towards the centre: it still
// faces along +x. Its controller, health and nitro are on by the time the set-up is done.
TEST_F(DeathMatchTest, ThePlayersCarIsReadiedAtItsStartWithItsRotationKept) {
    Build();
    EXPECT_TRUE(manager().matchRunning());
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, -70.0f, 0.05f);
    EXPECT_NEAR(car->transform().forward().x, 1.0f, 0.01f);  // as the menu left it
    EXPECT_TRUE(car->GetComponent<TevosCarController>()->enabled());
    EXPECT_TRUE(health().enabled());
    for (const char* wheel : {"Wheel Collider/RL", "Wheel Collider/RR"})
        EXPECT_TRUE(
            car->transform().Find(wheel)->gameObject().GetComponent<NitroSystem>()->isActiveAndEnabled())
            << wheel;
    EXPECT_EQ(manager().player.Get(), car.Get());
    EXPECT_EQ(manager().currentMoney, 10);
}

// Both parts round down, also below zero. For -60.5 the minutes go from -1.008 to -2 and the
// remaining -0.5 s to -1, giving -02:-01. Minutes are not capped at two digits: 6000 s gives
// 100:00.
TEST(DeathMatchClockTest, MinutesAndSecondsRoundDownWithTwoDigitsAfterTheSign) {
    const struct {
        float clock;
        const char* text;
    } cases[] = {
        {600.0f, "10:00"},  {599.5f, "09:59"},   {59.5f, "00:59"},    {0.5f, "00:00"},
        {-0.5f, "-01:-01"}, {-60.5f, "-02:-01"}, {6000.0f, "100:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(RaceManager_DeathMatch::ClockText(c.clock), c.text) << c.clock;
}

TEST_F(DeathMatchTest, ScansRateTheCarsFromTheSavedRatingAndWithoutARecordFrom1000) {
    const struct {
        const char* name;
        std::optional<float> rating;
        float red, blue;
    } cases[] = {
        {"1500", 1500.0f, 3.75f, 3.0f},
        {"no record", std::nullopt, 2.5f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the save of the case before, without which the second case would find the rating
        // of 1500 and not a missing record.
        std::filesystem::remove_all(dataDir_);
        if (c.rating) SaveSystem::SavePlayer(Profile(100, *c.rating, 10));
        Build();
        EXPECT_FLOAT_EQ(manager().playerELO, c.rating.value_or(1000.0f));
        EXPECT_FLOAT_EQ(Cars(names::kEnemy).at(0)->GetComponent<EnemyHealth>()->frag, c.red);
        EXPECT_FLOAT_EQ(Cars(names::kAlly).at(0)->GetComponent<AllyHealth>()->frag, c.blue);
    }
}

TEST_F(DeathMatchTest, ADamagedSaveCountsAsNoRecordAtTheSetUp) {
    WriteGarbage(SaveSystem::PlayerPath());
    Build();
    EXPECT_TRUE(manager().matchRunning());
    EXPECT_FLOAT_EQ(manager().playerELO, 1000.0f);
}

TEST_F(DeathMatchTest, ANaNRatingGivesNaNFragsAndTheCarsStillTakeRams) {
    SaveSystem::SavePlayer(Profile(100, std::nanf(""), 10));
    Build();
    EnemyHealth* red = Cars(names::kEnemy).at(0)->GetComponent<EnemyHealth>();
    EXPECT_TRUE(std::isnan(red->frag));
    // A ram against a NaN divisor is bounded: harmless at rest, fatal at speed.
    EXPECT_EQ(ComputerCarHealth::RamDamage(0.0f, red->frag, 100, 100), 0);
    EXPECT_LE(ComputerCarHealth::RamDamage(80.0f, red->frag, 100, 100), -100);
}

// The start points and the team size limit the number of cars; the length of a list does not, as
// long as it has an entry. Five red entries still fill 6 points, and one blue entry fills 3. An
// empty list makes no cars, and the match runs all the same.
TEST_F(DeathMatchTest, ShortListsAndFewStartPointsMakeOnlyTheCarsThatHaveBoth) {
    const struct {
        const char* name;
        int blueStarts, redStarts;
        std::vector<std::string> blue, red;
        int allies, enemies;
    } cases[] = {
        {"5-entry lists",
         5,
         6,
         {"cars/Ally0", "cars/Ally1", "cars/Ally0", "cars/Ally1", "cars/Ally1"},
         {"cars/Enemy0", "cars/Enemy1", "cars/Enemy0", "cars/Enemy1", "cars/Boss0"},
         5,
         6},
        {"3 blue start points", 3, 6, {"cars/Ally0"}, {"cars/Enemy0"}, 3, 6},
        {"empty lists", 5, 6, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        layout.blueStarts = c.blueStarts;
        layout.redStarts = c.redStarts;
        layout.blue = c.blue;
        layout.red = c.red;
        Build(layout, R"({"blueTeamPlayers": 6, "redTeamPlayers": 6})");
        EXPECT_EQ(static_cast<int>(Cars(names::kAlly).size()), c.allies);
        EXPECT_EQ(static_cast<int>(Cars(names::kEnemy).size()), c.enemies);
        for (GameObject* a : Cars(names::kAlly))
            EXPECT_GE(StartPointOf(*a, &BlueStartPosition, c.blueStarts), 0);
        EXPECT_TRUE(manager().matchRunning());
    }
}

// Without a car or a HUD no match is set up: no cars are made, the end check is not scheduled and
// the clock stays at 60 after a full second.
TEST_F(DeathMatchTest, WithoutAPlayerCarOrAHudTheManagerOnlyMarksTheMode) {
    const struct {
        const char* name;
        bool withCar, withHud;
    } cases[] = {{"no car", false, true}, {"no HUD", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        layout.withCar = c.withCar;
        layout.withHud = c.withHud;
        Build(layout);
        Seconds(1.0f);
        EXPECT_FALSE(manager().matchRunning());
        EXPECT_TRUE(Cars(names::kEnemy).empty());
        EXPECT_FALSE(manager().IsInvoking("CheckFinePartita"));
        EXPECT_FLOAT_EQ(manager().timerFinePartita, 60.0f);
        // Leaving must be harmless too when no match runs, and may not start the end sequence.
        manager().exitToGarage();  // nothing to end
        EXPECT_FALSE(manager().gameOverStarted);
    }
}

}  // namespace
}  // namespace deathmatchtest
