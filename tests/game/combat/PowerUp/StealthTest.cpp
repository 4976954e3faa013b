// The 404 stealth on small worlds: its grants, the use refused while the other side has no car,
// and two red drivers on a short loop with player one's car in their sight, held on their loop
// for the 10 s of the effect and released at its end; the early end, the enemies' stealth against
// the blue cars, and the assets that come with the grant.
#include <gtest/gtest.h>

#include <string>

#include "combat/PowerUp/OnTrigger404.h"
#include "combat/PowerUp/PowerUP404.h"
#include "combat/PowerUp/PowerUP404AllyAI.h"
#include "combat/PowerUp/PowerUP404EnemyAI.h"
#include "combat/PowerUp/PowerUP404P2.h"
#include "combat/Shooter/ProjectileImpactEnemyAI.h"
#include "combat/Shooter/ShooterAllyAI.h"
#include "match/ModeManagers.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"
#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace combattest;
using namespace poweruptest;

// In view of the red drivers on their loop, and far outside the 1.5 radius of a pick-up at the
// origin, so a car parked here does not touch it.
const Vector3 kPlayerAt{0.0f, 0.5f, 30.0f};

// Arena fills car, red0 and red1; they are null until then. UseStealth needs car set and a red car
// on the field, or the use is refused and it throws.
class StealthTest : public PowerUpTest {
protected:
    /// A red or blue driver on its car, standing where it is put (no rigid body, vehicle model
    /// off), with an item slot on its body; the driver's start-up has run.
    template <class Driver>
    Driver& Computer(const std::string& name, Vector3 at, float noMoveTime = 100.0f) {
        Driver& d = aitest::BareCar<Driver>(name, at, 0.0f, 3);
        // Set before the off and on below, which run the driver's start-up again with it in place.
        // The default of 100 s outlasts the effect, so a driver that stands still on purpose does
        // not begin its unstick spin.
        d.NoMoveTime = noMoveTime;
        d.SetEnabled(false);
        d.SetEnabled(true);
        Body(d.gameObject()).template AddComponent<PUManager>();
        return d;
    }
    /// The short loop the red drivers stand on, and player one's car in front of them.
    void Arena() {
        // Three waypoints, so a driver's path index runs 0, 1, 2 and back to 0.
        aitest::Loop({{-6.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 12.0f}});
        car = &MakePlayerCar(false, kPlayerAt);
        car->GetComponent<Rigidbody>()->isKinematic = true;  // the bullets do not push it about
        red0 = &Computer<EnemyAI>("Enemy0", {-6.0f, 0.4f, 0.0f});
        // Two seconds of standing still are enough for this driver, so its unstick spin falls
        // within the 10 s of the effect and tests the hold against it.
        red1 = &Computer<EnemyAI>("Enemy1", {6.0f, 0.4f, 0.0f}, 2.0f);
    }
    /// Player one's stealth, granted by a pick-up driven through and used with "Fire1" held.
    PowerUP404& UseStealth() {
        // The button is down before the car drives in, so the item is used as soon as it can be.
        // The car goes straight back to its place, where the red drivers can see it, before the
        // frame of the use.
        MakeTimedPickUp<OnTrigger404>(names::kPowerUp404, kPickUpAt, "PU_404");
        Frames(1);
        SetFire(false, 1.0f);
        DriveIn(*car);
        car->transform().SetPosition(kPlayerAt);
        auto* item = Body(*car).GetComponent<PowerUP404>();
        // Throws because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a reference.
        if (item == nullptr) throw std::runtime_error("no stealth granted");
        Frames(1);
        if (!item->shotted) throw std::runtime_error("the stealth was not used");
        return *item;
    }
    // The full hold: locked on its path, not searching and with no enemy in sight. The sight flag
    // may drop a frame later than the other two, so the tests check only those two right after a
    // lock.
    static bool Held(const CombatDriver& d) { return d.pathF && !d.searching && !d.enemyF; }

    GameObject* car = nullptr;
    EnemyAI* red0 = nullptr;
    EnemyAI* red1 = nullptr;
};

// Runs every side through the same pick-up type and checks the item that lands on its body. A
// refusal must leave the pick-up unused, the slot free and no timed item of any kind on a computer
// car.
TEST_F(StealthTest, ThePickUpGrantsEachSideItsOwnItemAndNothingToComputerCarsInSurvival) {
    enum class Mode { DeathMatch, Survival };
    enum class Who { PlayerOne, PlayerTwo, Ally, Enemy };
    struct Case {
        const char* name;
        Mode mode;
        Who who;
        bool granted;
    };
    const Case cases[] = {
        {"player one", Mode::Survival, Who::PlayerOne, true},
        {"player two", Mode::Survival, Who::PlayerTwo, true},
        {"an ally in a deathmatch", Mode::DeathMatch, Who::Ally, true},
        {"an enemy in a deathmatch", Mode::DeathMatch, Who::Enemy, true},
        {"an ally in survival", Mode::Survival, Who::Ally, false},
        {"an enemy in survival", Mode::Survival, Who::Enemy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the objects of the previous case away, with the HUDs from SetUp among them, so
        // both are built anew.
        world.Clear();
        MakeHud(names::kUI);
        MakeHud(names::kUIP2);
        if (c.mode == Mode::DeathMatch)
            MakeMatch<RaceManager_DeathMatch>();
        else
            MakeMatch<RaceManager>();
        auto& pickUp = MakeTimedPickUp<OnTrigger404>(names::kPowerUp404);
        GameObject& holder = c.who == Who::PlayerOne   ? MakePlayerCar(false)
                             : c.who == Who::PlayerTwo ? MakePlayerCar(true)
                             : c.who == Who::Ally      ? AllyCar()
                                                       : EnemyCar();
        Frames(1);
        DriveIn(holder);
        GameObject& body = Body(holder);
        EXPECT_EQ(pickUp.funcA, c.granted);
        EXPECT_EQ(Slot(holder).funcPU, c.granted);
        switch (c.who) {
            case Who::PlayerOne:
                EXPECT_NE(body.GetComponent<PowerUP404>(), nullptr);
                break;
            case Who::PlayerTwo:
                EXPECT_NE(body.GetComponent<PowerUP404P2>(), nullptr);
                break;
            case Who::Ally:
            case Who::Enemy: {
                // The two item classes differ, so one branch is cast to the shared base to give
                // the conditional a single type.
                StealthAIItem* item = c.who == Who::Ally
                                          ? static_cast<StealthAIItem*>(body.GetComponent<PowerUP404AllyAI>())
                                          : body.GetComponent<PowerUP404EnemyAI>();
                EXPECT_EQ(item != nullptr, c.granted);
                EXPECT_EQ(body.GetComponents<TimedAIItem>().size(), c.granted ? 1u : 0u);
                if (item != nullptr) {
                    EXPECT_EQ(item->allyAI.Get(), &body);
                    EXPECT_EQ(item->cam.Get(), &body);
                    EXPECT_EQ(item->effetto, pickUp.effetto);
                }
                break;
            }
        }
    }
}

TEST_F(StealthTest, AUseWithNoRedCarIsRefusedAndTriedAgainInEveryFrameOfTheHeldButton) {
    MakeMatch<void>();
    car = &MakePlayerCar(false, kPlayerAt);
    MakeTimedPickUp<OnTrigger404>(names::kPowerUp404);
    Frames(1);
    SetFire(false, 1.0f);
    DriveIn(*car);
    auto* item = Body(*car).GetComponent<PowerUP404>();
    ASSERT_NE(item, nullptr);
    // Thirty refused attempts with the button held; none may cost the charge, change the icons or
    // leave an effect object behind.
    Frames(30);
    EXPECT_FALSE(item->shotted);
    EXPECT_EQ(item->currentAmmo, 1);
    EXPECT_TRUE(Icon(names::kUI, "404")->activeSelf()) << "the icon stays";
    EXPECT_FALSE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    EXPECT_TRUE(Named(kEffectName).empty());

    SetFire(false, 0.5f);  // part-way through the button's response
    // The red car arrives while the button stands at 0.5, so its value is the one thing left that
    // can hold the use back.
    EnemyCar("Enemy0", kAway);
    Frames(3);
    EXPECT_FALSE(item->shotted) << "only exactly 1.0 uses it";
    SetFire(false, 1.0f);
    Frames(1);
    EXPECT_TRUE(item->shotted) << "the first frame with the button at 1.0 and a red car there";
    EXPECT_EQ(item->currentAmmo, 0);
}

// Builds the item by hand, without a pick-up, so the test itself sets the slot, ammo, body and
// effect that a grant would bring.
TEST_F(StealthTest, AComputerCarsRefusedUseKeepsItsChargeForItsNextDelay) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& ally = AllyCar("Ally0", kAway);
    Frames(1);
    Slot(ally).funcPU = true;
    auto& item = Body(ally).AddComponent<PowerUP404AllyAI>();
    item.ammo = 1;
    item.allyAI = &Body(ally);
    item.cam = &Body(ally);
    item.effetto = NamedTemplate(kEffectName);
    Frames(1);
    // Written after the item's first frame, so start-up cannot replace it. At 0.01 s it is shorter
    // than one frame of 0.02 s and runs out at once.
    item.attesaCasuale = 0.01f;
    Frames(2);
    EXPECT_FALSE(item.shotted) << "no red car on the field";
    EXPECT_EQ(item.currentAmmo, 1);
    // The old delay was 0.01 s at most, so a value of 0.9 or more can only come from a new draw.
    EXPECT_GE(item.attesaCasuale, 0.9f) << "a new delay drawn";
    EnemyCar("Enemy0", kAway + Vector3(20.0f, 0.0f, 0.0f));
    const float delay = item.attesaCasuale;
    // Waits for the delay just read plus half a second of margin, since the second attempt comes
    // only when that delay has run out.
    ASSERT_TRUE(StepsUntil([&] { return item.shotted; }, delay + 0.5f));
    EXPECT_EQ(item.currentAmmo, 0);
    EXPECT_TRUE(Slot(ally).funcPU);
}

// Steps the effect frame by frame and counts the frames. The events at frames 100, 150 and 200
// each try to break the hold in a different way: a waypoint reached, a driver's start-up run again
// and a new car.
TEST_F(StealthTest, TheRedDriversFollowTheirLoopSeeingNoOneForTenSecondsThenSearchAtOnce) {
    MakeMatch<void>();
    Arena();
    // A machine gun on Enemy0, ready to fire while its driver sees its target.
    GameObject& gunCar = red0->gameObject();
    GameObject& aim = GameObject::Create("Mirino", &gunCar.transform());
    aim.transform().SetLocalPosition({0.0f, 0.1f, 2.6f});
    Slot(gunCar).funcPU = true;
    auto& gun = Body(gunCar).AddComponent<ShooterAllyAI>();
    gun.projectile = BulletTemplate<ProjectileImpactEnemyAI>("Bullet_Enemy");
    gun.cam = &aim.transform();
    gun.allyAI = &Body(gunCar);
    // Far more than the gun can fire in this test, so a count that stands still means it holds its
    // fire and not that it is empty.
    gun.ammo = 100000;
    Seconds(1.5f);  // the start phase with a target
    gun.attesaCasuale = -1.0f;
    Frames(5);
    ASSERT_TRUE(red0->enemyF && red1->enemyF) << "both see player one's car";
    ASSERT_LT(gun.currentAmmo, gun.ammo) << "and the gun fires";

    // The item removes itself when the effect ends, which empties this Ref and ends the loop
    // below.
    Ref<PowerUP404> item = &UseStealth();
    Frames(1);  // the first effect step, after the drivers' physics step of that frame
    EXPECT_TRUE(red0->pathF && !red0->searching);
    EXPECT_TRUE(red0->enemyF) << "the sight test ran before the hold";
    Frames(1);  // the first physics step under the hold
    // Read only now, because the gun could still fire while the driver's sight flag was up in the
    // frames before.
    const int shots = gun.currentAmmo;
    bool spun = false;
    GameObject* late = nullptr;
    // Three frames are already behind: the one of the use inside UseStealth and the two stepped
    // above.
    int frames = 3;
    // The cap stops the loop if the effect never ends; the frame count checked after it then
    // fails.
    while (item && frames < 1000) {
        ASSERT_TRUE(Held(*red0)) << frames;
        ASSERT_TRUE(Held(*red1)) << frames;
        if (late != nullptr) {
            ASSERT_TRUE(Held(*late->GetComponent<EnemyAI>())) << frames;
        }
        spun = spun || aitest::Force(*red1).enabled();
        if (frames == 100) {
            // Standing on its waypoint, Enemy0 moves on to the next one.
            GameObject* w = red0->path[static_cast<std::size_t>(red0->currentPath)].Get();
            // Puts the car at its waypoint, lowered by 0.6 from 1.0 to the 0.4 at which the cars
            // stand. The index wraps, so from waypoint 2 the next is (2 + 1) % 3 = 0.
            const int before = red0->currentPath;
            red0->transform().SetPosition(w->transform().position() + Vector3(0.0f, -0.6f, 0.0f));
            Frames(1);
            ++frames;
            EXPECT_EQ(red0->currentPath, (before + 1) % 3);
        }
        if (frames == 150) {
            // A respawn's enable re-runs the driver's start-up, which unlocks it.
            red1->SetEnabled(false);
            red1->SetEnabled(true);
            ASSERT_FALSE(red1->pathF);
            Frames(1);
            ++frames;
            EXPECT_TRUE(red1->pathF && !red1->searching) << "held again in the next frame";
            // The lock is back after one frame but the sight flag may need another, so this extra
            // frame comes before the loop asks for the full hold again. Each frame stepped inside
            // these blocks is counted too, or the total at the end would be short.
            Frames(1);
            ++frames;
            continue;
        }
        if (frames == 200) {
            // A car that joins mid-effect: the item has to look for red cars again while it runs,
            // as a list made at the use would miss this one.
            late = &Computer<EnemyAI>("Enemy2", {0.0f, 0.4f, 12.0f}).gameObject();
            ASSERT_FALSE(Held(*late->GetComponent<EnemyAI>())) << "its start-up unlocked it";
            Frames(1);
            ++frames;
            const EnemyAI& newcomer = *late->GetComponent<EnemyAI>();
            EXPECT_TRUE(newcomer.pathF && !newcomer.searching) << "held from its first frame";
            EXPECT_EQ(item->enemies.size(), 6u) << "three cars, root and body each";
        }
        Frames(1);
        ++frames;
    }
    // 10 s at 0.02 s are 500 frames; the rest is the start and the end, with two frames of
    // tolerance either way.
    EXPECT_NEAR(frames, 503, 2) << "10 s and a frame of effect";
    EXPECT_TRUE(spun) << "Enemy1's unstick spin unlocked it, and it was locked again";
    EXPECT_EQ(gun.currentAmmo, shots) << "a blinded car's gun holds fire";

    // The end released every red driver in the same frame.
    for (CombatDriver* d : {static_cast<CombatDriver*>(red0), static_cast<CombatDriver*>(red1),
                            static_cast<CombatDriver*>(late->GetComponent<EnemyAI>())}) {
        // Searching on and the path lock off is the released state, and it must hold for the late
        // car as well.
        EXPECT_TRUE(d->searching);
        EXPECT_FALSE(d->pathF);
    }
    EXPECT_TRUE(Named(kEffectName).empty());
    EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    EXPECT_FALSE(Icon(names::kUI, "404")->activeSelf());
    Frames(1);
    EXPECT_TRUE(red0->enemyF) << "player one's car is in sight again";
    Frames(10);
    EXPECT_LT(gun.currentAmmo, shots) << "and the gun fires again";
}

// Covers the other way an effect can end. The timed end sets the drivers searching again; this one
// leaves the remaining driver as it was.
TEST_F(StealthTest, TheLastRedCarGoneEndsTheEffectInTheNextFrameWithoutReleasingAnyDriver) {
    MakeMatch<void>();
    Arena();
    Seconds(1.5f);
    Ref<PowerUP404> item = &UseStealth();
    // Well short of 10 s, so the end seen below cannot be the timed one.
    Seconds(4.0f);
    ASSERT_TRUE(item && Held(*red0));
    // Enemy1 goes, and so does Enemy0's body: one object with the tag is left, its driver on it.
    Destroy(red1->gameObject());
    // The root keeps its tag and its driver, which leaves one tagged object, and a single one does
    // not count as a car.
    Destroy(Body(red0->gameObject()));
    Frames(1);
    ASSERT_TRUE(item) << "still there in the frame the cars go";
    Frames(1);
    EXPECT_FALSE(item) << "the early end";
    EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    EXPECT_FALSE(Icon(names::kUI, "404")->activeSelf());
    EXPECT_TRUE(Named(kEffectName).empty()) << "the effect object went with it";
    EXPECT_FALSE(Slot(*car).funcPU);
    Frames(5);
    EXPECT_TRUE(red0->pathF) << "the driver left was not released";
    EXPECT_FALSE(red0->searching);
}

// Blue and red drivers stand in the same scene with their targets in sight, so a stealth that
// blinded the wrong side, or both, would show at once.
TEST_F(StealthTest, AnEnemysStealthBlindsTheBlueDriversOnlyAndTheRedOnesChaseOn) {
    MakeMatch<RaceManager_DeathMatch>();
    aitest::Loop({{-6.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 12.0f}});
    car = &MakePlayerCar(false, kPlayerAt);
    AllyAI& blue = Computer<AllyAI>("Ally0", {-6.0f, 0.4f, 0.0f});
    EnemyAI& red = Computer<EnemyAI>("Enemy0", {6.0f, 0.4f, -10.0f});
    Seconds(1.5f);
    ASSERT_TRUE(blue.enemyF && red.enemyF);
    GameObject& holder = Body(red.gameObject());
    Slot(red.gameObject()).funcPU = true;
    auto& item = holder.AddComponent<PowerUP404EnemyAI>();
    item.ammo = 1;
    item.allyAI = &holder;
    item.cam = &holder;
    item.effetto = NamedTemplate(kEffectName);
    Frames(1);
    item.attesaCasuale = 0.01f;
    Frames(3);
    ASSERT_TRUE(item.shotted);
    // 200 frames are 4 s, so the whole loop lies inside the effect's 10 s.
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        ASSERT_TRUE(Held(blue)) << i;
        ASSERT_TRUE(red.searching && red.enemyF) << i;
    }
    EXPECT_EQ(Named(kEffectName).size(), 1u);
    EXPECT_EQ(item.enemies.size(), 2u) << "the blue car's root and body";
}

// The item must get its sounds and effect at the grant itself, because by its first frame there is
// no pick-up left to take them from.
TEST_F(StealthTest, AStealthWhosePickUpIsGoneBeforeItsFirstFrameStillWorks) {
    MakeMatch<void>();
    Arena();
    Seconds(1.5f);
    auto& pickUp = MakeTimedPickUp<OnTrigger404>(names::kPowerUp404);
    // The grant, then the pick-up gone (and no other stealth pick-up out) before the item's first
    // frame.
    pickUp.OnTriggerEnter(*Body(*car).GetComponent<Collider>());
    // Without its tag the pick-up cannot be found by a tag search even before its removal is
    // complete.
    pickUp.gameObject().SetTag("Untagged");
    Destroy(pickUp.gameObject());
    SetFire(false, 1.0f);
    Frames(2);
    auto* item = Body(*car).GetComponent<PowerUP404>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->shotted);
    EXPECT_TRUE(item->audio1 && item->audio2) << "both sounds came with the grant";
    ASSERT_EQ(Named(kEffectName).size(), 1u);
    // The hold needs a frame to lock the driver and one more for the sight flag to drop, as in the
    // ten-second test.
    Frames(2);
    EXPECT_TRUE(Held(*red0));
}

}  // namespace
