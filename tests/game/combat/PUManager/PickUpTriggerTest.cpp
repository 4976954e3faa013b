// The pick-up trigger, on the machine-gun pick-up: who may take it in which mode, the four grants
// and what they hand over, one grant per pick-up, full slots, and the removal 0.1 s after a grant.
#include <gtest/gtest.h>

#include <optional>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "combat/Shooter/Shooter.h"
#include "combat/Shooter/ShooterAllyAI.h"
#include "combat/Shooter/ShooterP2.h"
#include "match/ModeManagers.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// Every frame in these tests is 0.02 s long, so waits are counted in steps: the 0.1 s removal
// falls at about five frames.
constexpr float kDt = 0.02f;
const Vector3 kPickUpAt{0.0f, 0.5f, 0.0f};
// Parking spot 40 m off along both x and z, so a waiting car touches the pick-up at no time before
// the test moves it.
const Vector3 kAway{40.0f, 0.5f, 40.0f};

class PickUpTriggerTest : public ::testing::Test {
protected:
    // Layers and physics come first, because the cars and pick-ups made later rely on collision
    // layers and trigger contacts. Both players' HUDs exist in every test, whichever player takes
    // the item.
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeHud(names::kUI);
        MakeHud(names::kUIP2);
    }
    static GameObject& PlayerOne(Vector3 at = kAway) {
        return MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, at);
    }
    static GameObject& PlayerTwo(Vector3 at = kAway) {
        return MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, at);
    }
    template <class Driver>
    static GameObject& ComputerCar(const char* name, const char* tag, Vector3 at = kAway) {
        GameObject& car = MakeCar(name, tag, tag, at);
        // The driver component is present but switched off, so the car stays where the test puts
        // it.
        car.AddComponent<Driver>().SetEnabled(false);
        return car;
    }
    /// Puts a car into the pick-up (offset sideways by dx) and runs one frame.
    void DriveIn(GameObject& car, float dx = 0.0f) {
        // The car is teleported, not driven; the single step that follows finds the overlap and
        // runs the grant. On return the grant has happened, or been refused.
        car.transform().SetPosition(kPickUpAt + Vector3(dx, 0.0f, 0.0f));
        world.Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    // gtest builds a new fixture for each test, so each one starts with an empty world. MakeCar,
    // MakePickUp and the other helpers take no world argument and work on the current one.
    World world;
};

TEST_F(PickUpTriggerTest, PlayersTakeTheirGunWithTheirBulletsAndSoundsInEveryMode) {
    MakeMatch<RaceManager>();  // survival: the players still take pick-ups
    struct Case {
        const char* name;
        // A default argument is lost through a function pointer, so the call below has to pass
        // kAway itself.
        GameObject& (*make)(Vector3);
        bool playerTwo;
    };
    const Case cases[] = {{"player one", &PlayerOne, false}, {"player two", &PlayerTwo, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnTriggerPUShot& pickUp = MakePickUp(kPickUpAt);
        GameObject& car = c.make(kAway);
        // One frame away from the pick-up lets the components start. The slot's own start clears
        // funcPU, so it has to be over before the grant sets that flag.
        Frames(1);
        DriveIn(car);
        EXPECT_TRUE(pickUp.funcS);
        EXPECT_TRUE(Slot(car).funcPU);
        GameObject& body = Body(car);
        if (c.playerTwo) {
            // Each player has a separate gun class. The test asks for the right one and also that
            // the other is absent, so a grant that took the wrong branch cannot pass.
            auto* gun = body.GetComponent<ShooterP2>();
            ASSERT_NE(gun, nullptr);
            EXPECT_EQ(body.GetComponent<Shooter>(), nullptr);
            EXPECT_TRUE(gun->enabled());
            EXPECT_EQ(gun->projectile, pickUp.projectileP2);
            EXPECT_EQ(gun->ammo, OnTriggerPUShot::kAmmo);
            EXPECT_EQ(gun->currentAmmo, 40);  // its first frame has run
            EXPECT_EQ(gun->audio1, pickUp.audio1);
            EXPECT_EQ(gun->audio2, pickUp.audio2);
        } else {
            auto* gun = body.GetComponent<Shooter>();
            ASSERT_NE(gun, nullptr);
            EXPECT_EQ(body.GetComponent<ShooterP2>(), nullptr);
            EXPECT_TRUE(gun->enabled());
            EXPECT_EQ(gun->projectile, pickUp.projectile);
            EXPECT_EQ(gun->ammo, 40);
            EXPECT_EQ(gun->currentAmmo, 40);
            EXPECT_EQ(gun->audio1, pickUp.audio1);
            EXPECT_EQ(gun->audio2, pickUp.audio2);
        }
        Destroy(car);
        // Both cases share one world. Ten frames are 0.2 s, enough for the 0.1 s removal, so the
        // next case finds the spot empty.
        Frames(10);
    }
}

// Both computer sides receive the same class, ShooterAllyAI; the bullet is what differs by side,
// while the body and aim point must belong to the very car that drove in.
TEST_F(PickUpTriggerTest, ComputerCarsGetTheOneAIGunWithTheirSidesBulletHolderAndAimPoint) {
    MakeMatch<RaceManager_DeathMatch>();
    struct Case {
        const char* tag;
        bool enemy;
    };
    for (const Case& c : {Case{names::kAlly, false}, Case{names::kEnemy, true}}) {
        SCOPED_TRACE(c.tag);
        OnTriggerPUShot& pickUp = MakePickUp(kPickUpAt);
        // The driver type is a template argument, so a run-time flag cannot be passed for it and
        // has to choose between two calls.
        GameObject& car =
            c.enemy ? ComputerCar<EnemyAI>("Enemy0", c.tag) : ComputerCar<AllyAI>("Ally0", c.tag);
        Frames(1);
        DriveIn(car);
        auto* gun = Body(car).GetComponent<ShooterAllyAI>();
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(Slot(car).funcPU);
        EXPECT_EQ(gun->projectile, c.enemy ? pickUp.projectileEnemyAI : pickUp.projectileAllyAI);
        EXPECT_EQ(gun->ammo, 40);
        // The grant's ammo is in place before the item's own start copies it.
        EXPECT_EQ(gun->currentAmmo, 40);
        EXPECT_EQ(gun->allyAI.Get(), &Body(car));
        EXPECT_EQ(gun->cam.Get(), car.transform().Find("Mirino"));
        Destroy(car);
        Frames(10);
    }
}

// A plain TEST without the fixture, because each of the 6 modes times 2 tags needs a world of its
// own: twelve runs in all.
TEST(PickUpModeTest, ComputerCarsTakePickUpsOnlyWhenTheMatchObjectCarriesNeitherSurvivalManager) {
    struct Case {
        const char* mode;
        void (*match)();
        bool taken;
    };
    const Case cases[] = {
        {"single-player survival", [] { MakeMatch<RaceManager>(); }, false},
        {"two-player survival", [] { MakeMatch<MP_RaceManager>(); }, false},
        {"deathmatch", [] { MakeMatch<RaceManager_DeathMatch>(); }, true},
        {"two-player deathmatch", [] { MakeMatch<MP_RaceManager_DeathMatch>(); }, true},
        {"lap race", [] { MakeMatch<RaceManagerRacer>(); }, true},
        {"match object without a manager", [] { MakeMatch<void>(); }, true},
        {"no match object", [] {}, true},
    };
    LoadLayers();
    for (const Case& c : cases) {
        for (const char* tag : {names::kAlly, names::kEnemy}) {
            SCOPED_TRACE(std::string(c.mode) + ", " + tag);
            // Declared inside the loop, so the match object, pick-up and car of one combination
            // cannot leak into the next.
            World world;
            world.GetOrAddSystem<PhysicsSystem>();
            c.match();
            OnTriggerPUShot& pickUp = MakePickUp(kPickUpAt);
            GameObject& car = MakeCar("Car", tag, tag, kAway);
            world.Step(kDt);
            car.transform().SetPosition(kPickUpAt);
            world.Step(kDt);
            // isDeathMatch is expected true for the lap race and even with no match object. It
            // therefore means "no survival manager found", not that a deathmatch is running.
            EXPECT_EQ(pickUp.isDeathMatch, c.taken);
            EXPECT_EQ(pickUp.funcS, c.taken);
            EXPECT_EQ(Slot(car).funcPU, c.taken);
            EXPECT_EQ(Body(car).GetComponent<ShooterAllyAI>() != nullptr, c.taken);
            // 25 frames are 0.5 s, well past the 0.1 s removal, so a pick-up still present now was
            // not granted.
            for (int i = 0; i < 25; ++i) world.Step(kDt);
            EXPECT_EQ(Named("PU_Gun").empty(), c.taken) << "a pick-up nobody took stays";
        }
    }
}

TEST_F(PickUpTriggerTest, OfTwoCarsEnteringInOneStepOnlyTheFirstGetsTheItem) {
    MakeMatch<RaceManager_DeathMatch>();
    OnTriggerPUShot& pickUp = MakePickUp(kPickUpAt);
    GameObject& ally = ComputerCar<AllyAI>("Ally0", names::kAlly);
    GameObject& enemy = ComputerCar<EnemyAI>("Enemy0", names::kEnemy, kAway + Vector3(10.0f, 0.0f, 0.0f));
    Frames(1);
    // Both cars are placed before a single step. DriveIn would step after each car and give the
    // first one a frame's lead. At 0.6 m to either side they both reach the trigger.
    ally.transform().SetPosition(kPickUpAt + Vector3(-0.6f, 0.0f, 0.0f));
    enemy.transform().SetPosition(kPickUpAt + Vector3(0.6f, 0.0f, 0.0f));
    world.Step(kDt);
    const bool allyHas = Body(ally).GetComponent<ShooterAllyAI>() != nullptr;
    const bool enemyHas = Body(enemy).GetComponent<ShooterAllyAI>() != nullptr;
    // The order of contacts within one step is left open, so the test accepts either winner but
    // not two or none. The slot checks then show that the loser's slot stays free.
    EXPECT_NE(allyHas, enemyHas) << "exactly one of the two";
    EXPECT_EQ(Slot(ally).funcPU, allyHas);
    EXPECT_EQ(Slot(enemy).funcPU, enemyHas);
    EXPECT_TRUE(pickUp.funcS);
}

TEST_F(PickUpTriggerTest, ThePickUpGoesATenthOfASecondAfterTheGrantAndGrantsNothingMeanwhile) {
    MakeMatch<RaceManager_DeathMatch>();
    // A Ref turns false once its object is destroyed, so it can still be asked after the removal,
    // when a plain reference would dangle.
    Ref<GameObject> pickUp = &MakePickUp(kPickUpAt).gameObject();
    GameObject& first = PlayerOne();
    GameObject& second = ComputerCar<AllyAI>("Ally0", names::kAlly, kAway + Vector3(10.0f, 0.0f, 0.0f));
    Frames(1);
    DriveIn(first);
    ASSERT_TRUE(Slot(first).funcPU);
    // The first car still stands on the pick-up, so the second comes in 0.8 m to the side.
    DriveIn(second, 0.8f);  // 0.02 s later, while the pick-up is still there
    EXPECT_FALSE(Slot(second).funcPU);
    Frames(3);  // 0.08 s after the grant
    EXPECT_TRUE(pickUp);
    Frames(2);  // 0.12 s
    EXPECT_FALSE(pickUp);
    EXPECT_EQ(Body(second).GetComponent<ShooterAllyAI>(), nullptr);
}

TEST_F(PickUpTriggerTest, AFullSlotPassesThroughAndThePickUpStaysForTheNextCar) {
    MakeMatch<RaceManager_DeathMatch>();
    OnTriggerPUShot& pickUp = MakePickUp(kPickUpAt);
    Ref<GameObject> pickUpObject = &pickUp.gameObject();
    GameObject& holder = PlayerOne();
    Slot(holder).funcPU = true;  // holding another item
    GameObject& next = ComputerCar<EnemyAI>("Enemy0", names::kEnemy, kAway + Vector3(10.0f, 0.0f, 0.0f));
    Frames(1);
    Slot(holder).funcPU = true;  // the slot's own start cleared it
    DriveIn(holder);
    // The holder stays inside for 0.6 s, six times the removal delay, so a pick-up that survives
    // this has neither granted nor scheduled its removal.
    Frames(30);
    EXPECT_FALSE(pickUp.funcS);
    EXPECT_EQ(Body(holder).GetComponent<Shooter>(), nullptr);
    EXPECT_TRUE(pickUpObject);
    // Clears the spot for the next car, 20 m beyond the usual parking place.
    holder.transform().SetPosition(kAway + Vector3(0.0f, 0.0f, 20.0f));
    DriveIn(next);
    EXPECT_NE(Body(next).GetComponent<ShooterAllyAI>(), nullptr);
    EXPECT_TRUE(Slot(next).funcPU);
}

TEST_F(PickUpTriggerTest, OtherCollidersOnlyRunTheModeTest) {
    MakeMatch<RaceManager_DeathMatch>();
    OnTriggerPUShot& pickUp = MakePickUp(kPickUpAt);
    // A player car's root trigger and a bullet: neither is a body that takes items.
    GameObject& car = PlayerOne();
    car.AddComponent<SphereCollider>().isTrigger = true;
    Body(car).SetTag(names::kProiettile);
    Frames(1);
    DriveIn(car);
    Frames(10);
    // This flag shows that the trigger did react to a contact, so the refusals below come from the
    // tag test and not from a car that missed the pick-up.
    EXPECT_TRUE(pickUp.isDeathMatch);
    EXPECT_FALSE(pickUp.funcS);
    EXPECT_FALSE(Slot(car).funcPU);
    EXPECT_EQ(Named("PU_Gun").size(), 1u);
}

}  // namespace
