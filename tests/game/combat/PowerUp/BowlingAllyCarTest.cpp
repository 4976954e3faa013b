// The bowling ball and the ally car on the dropped-item template: a player's ball leaves the rear
// aim point with a push, a computer car's is set down, each goes 10 s after it is made; the ally
// car is drawn at each grant, launched once and left in the scene; computer cars take balls only
// outside survival and never an ally car; the choice comes with the grant.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/PowerUp/AllyAIPowerUp.h"
#include "combat/PowerUp/AllyAIPowerUpP2.h"
#include "combat/PowerUp/BowlingPowerUp.h"
#include "combat/PowerUp/BowlingPowerUpAllyAI.h"
#include "combat/PowerUp/BowlingPowerUpEnemyAI.h"
#include "combat/PowerUp/BowlingPowerUpP2.h"
#include "combat/PowerUp/OnTriggerAllyAI.h"
#include "combat/PowerUp/OnTriggerBowling.h"
#include "match/ModeManagers.h"
#include "match/RaceManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"

namespace {

using namespace platform;
using namespace combattest;
using namespace poweruptest;

// Cars return here after each grant, so that what they launch starts away from the pick-up spot.
const Vector3 kCarAt{-20.0f, 0.5f, 0.0f};

/// A stand-in launched object: a free rigid body of this mass (no gravity, so its speed is the
/// push alone) with a small sphere that clears the car it leaves.
TemplateRef Launched(const std::string& name, float mass) {
    // The parts are added to the template's prototype, so each launched copy carries them. The
    // name matters: the tests find and count launched objects with Named.
    TemplateRef t = NamedTemplate(name);
    GameObject& thing = *t->prototype;
    thing.SetLayer(Layers::NameToLayer("Projectile"));
    auto& body = thing.AddComponent<Rigidbody>();
    body.mass = mass;
    body.useGravity = false;
    thing.AddComponent<SphereCollider>().radius = 0.3f;
    return t;
}

OnTriggerBowling& MakeBowlingPickUp(Vector3 at = kPickUpAt, const std::string& name = "PU_Bowling") {
    auto& pickUp = MakePickUpObject(names::kPowerUpBowling, at, name).AddComponent<OnTriggerBowling>();
    // The mass fixes the speed the throw test expects: a push of 50 on 20 kg gives 2.5 m/s.
    pickUp.bowling = Launched("Ball", 20.0f);
    pickUp.audio1 = Clip("grant");
    pickUp.audio2 = Clip("throw");
    return pickUp;
}

OnTriggerAllyAI& MakeAllyCarPickUp(const std::vector<std::string>& cars, Vector3 at = kPickUpAt,
                                   const std::string& name = "PU_AllyCar") {
    auto& pickUp = MakePickUpObject(names::kPowerUpAllyAI, at, name).AddComponent<OnTriggerAllyAI>();
    // One template per name, in the order of the list, so an index drawn by the trigger can be
    // checked against the same list of names. An empty list leaves the trigger with nothing to
    // draw.
    for (const std::string& car : cars) pickUp.allyCarPrefabs.push_back(Launched(car, 1200.0f));
    pickUp.audio1 = Clip("grant");
    pickUp.audio2 = Clip("launch");
    return pickUp;
}

/// One press and release of a player's "Fire1", a frame each.
class LaunchTest : public PowerUpTest {
protected:
    void Press(bool playerTwo) {
        SetFire(playerTwo, 1.0f);
        Frames(1);
        SetFire(playerTwo, 0.0f);
        Frames(1);
    }
};

// ---- the player's ball --------------------------------------------------------------------------

template <class Item>
class PlayerBallTest : public LaunchTest {
protected:
    // The item type alone decides which player is tested; the car, HUD and fire button all follow
    // from this flag.
    static constexpr bool kPlayerTwo = std::is_same_v<Item, BowlingPowerUpP2>;
};
using PlayerBalls = ::testing::Types<BowlingPowerUp, BowlingPowerUpP2>;
// Each TYPED_TEST of this suite is compiled and run once per item type, so both players' balls
// must meet the same expectations.
TYPED_TEST_SUITE(PlayerBallTest, PlayerBalls);

TYPED_TEST(PlayerBallTest,
           ThreePressesThrowThreeBallsBackwardAtTwoAndAHalfMetresASecondEachGoneTenSecondsLater) {
    constexpr bool two = TestFixture::kPlayerTwo;
    const char* hud = two ? names::kUIP2 : names::kUI;
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& car = MakePlayerCar(two, kCarAt);
    // The car is turned so that its axes differ from the world's. Unturned, a ball pushed along a
    // world axis, or one that copied the car's rotation, could pass unnoticed.
    car.transform().SetRotation(math::Euler({0.0f, 30.0f, 0.0f}));
    MakeBowlingPickUp();
    this->Frames(1);
    this->DriveIn(car);
    car.transform().SetPosition(kCarAt);
    ASSERT_NE(Body(car).template GetComponent<TypeParam>(), nullptr);
    EXPECT_TRUE(Icon(hud, "GiantBall")->activeSelf());
    // A reference to the live transform, not a copy, so position and forward are read as they
    // stand at each throw.
    const Transform& rear = *car.transform().Find("MirinoRear");

    std::vector<double> made;
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        const Vector3 from = rear.position();
        SetFire(two, 1.0f);
        this->Frames(1);
        made.push_back(Time::time());
        const std::vector<GameObject*> balls = Named("Ball");
        ASSERT_EQ(balls.size(), static_cast<std::size_t>(press));
        // Takes the last entry of Named as the newest ball, which the position check right after
        // it confirms, since earlier balls have moved off.
        GameObject& ball = *balls.back();
        EXPECT_NEAR(math::Length(ball.transform().position() - from), 0.0f, 1e-4f) << "made at MirinoRear";
        // The ball is made with no rotation of its own. The absolute value is needed because q and
        // -q are the same rotation. The car's 30 degree yaw would give cos 15 = 0.966 here and
        // fail.
        EXPECT_NEAR(std::abs(glm::dot(ball.transform().rotation(), math::kIdentity)), 1.0f, 1e-6f);
        EXPECT_EQ(Count(hud).text, std::to_string(3 - press));
        // A player's item ends within the frame of its last throw, whereas the computer car's item
        // lasts one frame longer.
        if (press == 3) {
            EXPECT_TRUE(Icon(hud, "NO-Powerup")->activeSelf()) << "spent in the frame of the third throw";
            EXPECT_FALSE(Icon(hud, "GiantBall")->activeSelf());
            EXPECT_FALSE(Slot(car).funcPU);
        }
        SetFire(two, 0.0f);
        this->Frames(1);
        // Velocity is read one frame after the ball is made: in its first frame the ball still
        // stands at the aim point, and the following step brings the push into effect.
        const Vector3 velocity = ball.GetComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(math::Length(velocity - rear.forward() * 2.5f), 0.0f, 1e-3f) << "50 / 20 kg, backward";
        // Confirms that the rear aim point really faces backward; the check before it merely
        // compares with that point's own forward.
        EXPECT_LT(glm::dot(velocity, car.transform().forward()), 0.0f);
    }
    // Each ball goes 10 s after it was made.
    std::vector<double> gone;
    // The frame limit ends the loop if a ball is never removed; the size check after it then fails
    // instead of the test hanging.
    for (int frame = 0; frame < 600 && !Named("Ball").empty(); ++frame) {
        const std::size_t before = Named("Ball").size();
        this->Frames(1);
        // Records one time for each ball missing since the last frame, so two that vanish together
        // still give two entries.
        for (std::size_t n = Named("Ball").size(); n < before; ++n) gone.push_back(Time::time());
    }
    ASSERT_EQ(gone.size(), 3u);
    // Pairs the i-th removal with the i-th throw. This holds because all balls live equally long,
    // so the oldest goes first.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(gone[i] - made[i], 10.0, 2 * kDt) << i;
}

// ---- the computer car's ball --------------------------------------------------------------------

TEST_F(LaunchTest, AComputerCarSetsItsBallsDownWithoutAPushAndTakesThePickUpOnlyOutsideSurvival) {
    struct Case {
        const char* name;
        bool survival;
        const char* tag;
        bool taken;
    };
    const Case cases[] = {
        {"an enemy in deathmatch", false, names::kEnemy, true},
        {"an ally in deathmatch", false, names::kAlly, true},
        {"an enemy in survival", true, names::kEnemy, false},
        {"an ally in survival", true, names::kAlly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode follows the survival flag, and both calls return a GameObject reference, so the
        // match can be destroyed the same way at the end of the case.
        GameObject& match = c.survival ? MakeMatch<RaceManager>() : MakeMatch<RaceManager_DeathMatch>();
        GameObject& car = MakeCar("Computer", c.tag, c.tag, kCarAt);
        OnTriggerBowling& pickUp = MakeBowlingPickUp();
        Ref<GameObject> pickUpObject = &pickUp.gameObject();
        Frames(1);
        DriveIn(car);
        car.transform().SetPosition(kCarAt);
        // Leaves time for the removal that follows a grant, so the Ref tells a taken pick-up from
        // one that was passed by.
        Frames(10);
        EXPECT_EQ(Slot(car).funcPU, c.taken);
        EXPECT_EQ(static_cast<bool>(pickUpObject), !c.taken) << "a car that passes leaves the pick-up";
        if (c.taken) {
            const bool enemy = std::string(c.tag) == names::kEnemy;
            // The two sides have different item classes with the common base DroppedAIItem. The
            // cast on one branch gives the conditional a single type, and the Ref later shows when
            // the item has ended itself.
            Ref<DroppedAIItem> item =
                enemy ? static_cast<DroppedAIItem*>(Body(car).GetComponent<BowlingPowerUpEnemyAI>())
                      : Body(car).GetComponent<BowlingPowerUpAllyAI>();
            ASSERT_TRUE(item);
            const Transform& rear = *car.transform().Find("MirinoRear");
            std::vector<double> made, gone;
            int frameOfThird = -1;
            // Runs until three balls have been made and all have gone again. The drops come at
            // varying intervals, so the loop watches the ball count rather than fixed times; the
            // limit stops it if a drop never comes.
            for (int frame = 0; frame < 2500 && (made.size() < 3 || !Named("Ball").empty()); ++frame) {
                const std::size_t before = Named("Ball").size();
                Frames(1);
                const std::vector<GameObject*> balls = Named("Ball");
                if (balls.size() > before) {
                    made.push_back(Time::time());
                    EXPECT_NEAR(math::Length(balls.back()->transform().position() - rear.position()), 0.0f,
                                1e-4f);
                    if (made.size() == 3) frameOfThird = frame;
                    // A push would show in the velocity one frame after the drop, so that frame is
                    // run here. The loop counter moves with it to stay equal to the frames run.
                    Frames(1);
                    ++frame;
                    EXPECT_NEAR(math::Length(balls.back()->GetComponent<Rigidbody>()->velocity()), 0.0f,
                                1e-4f)
                        << "set down, not pushed";
                } else {
                    for (std::size_t n = balls.size(); n < before; ++n) gone.push_back(Time::time());
                }
                // If the third ball appears in frame 700, the extra frame above has already raised
                // the counter to 701, so this check runs in the same pass, exactly one frame after
                // the drop.
                if (frameOfThird >= 0 && frame == frameOfThird + 1) {
                    EXPECT_FALSE(item) << "spent in the frame after the third";
                    EXPECT_FALSE(Slot(car).funcPU);
                }
            }
            ASSERT_EQ(made.size(), 3u);
            for (std::size_t i = 1; i < 3; ++i) {
                // Drops are 1 to 9 s apart. The slack of one frame below and two above covers the
                // rounding of a timer to whole frames. The wait before the first ball is not
                // measured.
                EXPECT_GE(made[i] - made[i - 1], 1.0 - kDt);
                EXPECT_LE(made[i] - made[i - 1], 9.0 + 2 * kDt);
            }
            ASSERT_EQ(gone.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(gone[i] - made[i], 10.0, 2 * kDt) << i;
        }
        Destroy(car);
        Destroy(match);
        // A taken pick-up has already removed itself, so just the one left by a survival case is
        // destroyed here.
        if (pickUpObject) Destroy(*pickUpObject);
        Frames(1);
    }
}

// ---- the ally car -------------------------------------------------------------------------------

TEST_F(LaunchTest, OnePressLaunchesTheGrantsAllyCarFromThatPlayersRearAndTheCarStays) {
    struct Case {
        const char* name;
        bool playerTwo;
        std::vector<std::string> list;
        unsigned seed;
    };
    const Case cases[] = {
        {"player one, two cars", false, {"Ally0", "Ally1"}, 1},
        {"player one, two cars, another seed", false, {"Ally0", "Ally1"}, 2},
        {"player two, two cars", true, {"Ally0", "Ally1"}, 3},
        {"player one, only Ally1", false, {"Ally1"}, 4},
        {"player two, only Ally0", true, {"Ally0"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding before the grant makes each case's draw repeatable.
        world.random().Seed(c.seed);
        GameObject& match = MakeMatch<RaceManager_DeathMatch>();
        // Both players in the scene: each launch must leave from its own player's car.
        GameObject& one = MakePlayerCar(false, kCarAt);
        GameObject& two = MakePlayerCar(true, {20.0f, 0.5f, 0.0f});
        GameObject& holder = c.playerTwo ? two : one;
        holder.transform().SetRotation(math::Euler({0.0f, -60.0f, 0.0f}));
        OnTriggerAllyAI& pickUp = MakeAllyCarPickUp(c.list);
        Frames(1);
        const Vector3 parked = holder.transform().position();
        DriveIn(holder);
        holder.transform().SetPosition(parked);
        // A choice that was not set becomes an empty name, so the comparison below fails cleanly
        // instead of reading through a null reference.
        const std::string chosen = pickUp.allyCarPrefab ? pickUp.allyCarPrefab->name : "";
        // autoCasuale is an index into this grant's list, not a car number: with the list
        // {"Ally1"} it must be 0 and still give Ally1.
        EXPECT_EQ(chosen, c.list[static_cast<std::size_t>(pickUp.autoCasuale)]);
        const char* hud = c.playerTwo ? names::kUIP2 : names::kUI;
        EXPECT_TRUE(Icon(hud, "AllyCar")->activeSelf());
        EXPECT_EQ(Count(hud).text, "1");

        const Vector3 rear = holder.transform().Find("MirinoRear")->position();
        SetFire(c.playerTwo, 1.0f);
        Frames(1);
        std::vector<GameObject*> launched;
        // Searches for both names, not just the chosen one, so a wrong car or a second launch also
        // shows up in the count of one.
        for (const std::string& name : {std::string("Ally0"), std::string("Ally1")})
            for (GameObject* car : Named(name)) launched.push_back(car);
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched.front()->name(), chosen);
        EXPECT_NEAR(math::Length(launched.front()->transform().position() - rear), 0.0f, 1e-4f);
        EXPECT_EQ(launched.front()->transform().parent(), nullptr) << "a car of its own";
        EXPECT_TRUE(Icon(hud, "NO-Powerup")->activeSelf()) << "spent at its one launch";
        EXPECT_EQ(Count(hud).text, "0");
        EXPECT_FALSE(Slot(holder).funcPU);
        SetFire(c.playerTwo, 0.0f);
        // Twice the 10 s a bowling ball lives, so an ally car removed by the same timer would be
        // noticed.
        Seconds(20.0f);
        EXPECT_EQ(Named(chosen).size(), 1u) << "the item never removes the ally car";

        // Nothing else removes the launched car, and one left behind would spoil the next case's
        // count.
        for (GameObject* car : Named(chosen)) Destroy(*car);
        Destroy(one);
        Destroy(two);
        Destroy(match);
        Frames(1);
    }
}

TEST_F(LaunchTest, TheAllyCarIsDrawnAnewAtEachGrantAndComputerCarsNeverTakeIt) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& car = MakePlayerCar(false, kCarAt);
    std::set<std::string> drawn;
    // With even odds, twelve draws give the same car every time in 2 of 4096 runs, so seeing both
    // names shows a fresh draw per grant.
    for (int grant = 0; grant < 12; ++grant) {
        OnTriggerAllyAI& pickUp = MakeAllyCarPickUp({"Ally0", "Ally1"});
        Frames(1);
        DriveIn(car);
        car.transform().SetPosition(kCarAt);
        ASSERT_TRUE(pickUp.allyCarPrefab);
        // The name is read right after the grant, because the pick-up is gone by the end of this
        // pass.
        drawn.insert(pickUp.allyCarPrefab->name);
        Frames(1);
        // The single launch uses up the item and frees the slot; without it the car would pass
        // through the next pick-up.
        Press(false);
        for (const char* name : {"Ally0", "Ally1"})
            for (GameObject* launched : Named(name)) Destroy(*launched);
        Frames(10);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Ally0", "Ally1"}));

    for (const char* tag : {names::kAlly, names::kEnemy}) {
        SCOPED_TRACE(tag);
        GameObject& computer = MakeCar("Computer", tag, tag, {20.0f, 0.5f, 0.0f});
        OnTriggerAllyAI& pickUp = MakeAllyCarPickUp({"Ally0"});
        Ref<GameObject> pickUpObject = &pickUp.gameObject();
        Frames(1);
        DriveIn(computer);
        // Long enough for a granted pick-up to disappear, so its presence afterwards means that no
        // grant took place.
        Frames(10);
        EXPECT_FALSE(Slot(computer).funcPU);
        EXPECT_TRUE(pickUpObject) << "computer cars pass through it, in deathmatch too";
        EXPECT_FALSE(pickUp.funcS);
        Destroy(computer);
        Destroy(*pickUpObject);
        Frames(1);
    }
}

// ---- the choice with the grant ------------------------------------------------------------------

TEST_F(LaunchTest, TwoAllyCarPickUpsTakenInTurnEachLaunchTheirOwnChoiceAndAnEmptyListGivesNothing) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& car = MakePlayerCar(false, kCarAt);
    // The second pick-up is made first, so a look-up by tag would find it, not the granter.
    OnTriggerAllyAI& second = MakeAllyCarPickUp({"Ally0"}, {0.0f, 0.5f, 30.0f}, "PU_AllyCar_Second");
    OnTriggerAllyAI& first = MakeAllyCarPickUp({"Ally1"}, kPickUpAt, "PU_AllyCar_First");
    Ref<GameObject> firstObject = &first.gameObject();
    Frames(1);
    // Checks the setup itself: a look-up by tag finds the second pick-up, so an item that searched
    // by tag would launch Ally0 where Ally1 is expected.
    ASSERT_EQ(GameObject::FindWithTag(names::kPowerUpAllyAI), &second.gameObject());

    DriveIn(car);
    car.transform().SetPosition(kCarAt);
    // The wait outlasts the pick-up's removal, so at the launch the item must hold its choice
    // itself and cannot ask the pick-up for it.
    Seconds(0.2f);
    ASSERT_FALSE(firstObject) << "the granting pick-up is gone";
    Press(false);
    EXPECT_EQ(Named("Ally1").size(), 1u) << "its own grant's choice";
    EXPECT_TRUE(Named("Ally0").empty()) << "not the other pick-up's";

    DriveIn(car, {0.0f, 0.5f, 30.0f});
    car.transform().SetPosition(kCarAt);
    Seconds(0.2f);
    Press(false);
    EXPECT_EQ(Named("Ally0").size(), 1u);
    // Ally1 is still the one from the first grant: the second launch neither repeated the old
    // choice nor removed the earlier car.
    EXPECT_EQ(Named("Ally1").size(), 1u);

    // No cars to choose from: nothing drawn, nothing launched, the slot free again at once.
    OnTriggerAllyAI& empty = MakeAllyCarPickUp({}, kPickUpAt, "PU_AllyCar_Empty");
    Frames(1);
    DriveIn(car);
    EXPECT_FALSE(empty.allyCarPrefab);
    EXPECT_TRUE(empty.funcS) << "the pick-up was taken";
    // The grant still happens with an empty list; the item then needs this one frame to end itself
    // and free the slot.
    Frames(1);
    EXPECT_EQ(Body(car).GetComponent<AllyAIPowerUp>(), nullptr);
    EXPECT_FALSE(Slot(car).funcPU);
    EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    // Pressing fire now must do nothing, so the total stays at the two cars launched before, one
    // Ally0 and one Ally1.
    SetFire(false, 1.0f);
    Frames(2);
    EXPECT_EQ(Named("Ally0").size() + Named("Ally1").size(), 2u) << "no third car";
}

}  // namespace
