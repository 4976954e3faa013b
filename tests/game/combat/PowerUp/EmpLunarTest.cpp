// The EMP and the lunar gravity on the timed template: who gets which item, the other side's
// drivers and vehicle models off for 10 s and a frame with the EMP's sky, a car that enters play
// mid-effect stalled at once, the early end when the last opponent goes, a refused use, the
// moon's gravity and the holder's push, and the assets and the world put back when the item goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "combat/PowerUp/OnTriggerEMP.h"
#include "combat/PowerUp/OnTriggerLunarGravity.h"
#include "combat/PowerUp/PowerUPEMP.h"
#include "combat/PowerUp/PowerUPEMPAllyAI.h"
#include "combat/PowerUp/PowerUPEMPEnemyAI.h"
#include "combat/PowerUp/PowerUPEMPP2.h"
#include "combat/PowerUp/PowerUPLunarGravity.h"
#include "combat/PowerUp/PowerUPLunarGravityAllyAI.h"
#include "combat/PowerUp/PowerUPLunarGravityP2.h"
#include "match/ModeManagers.h"
#include "match/RaceManager.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSettings.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"
#include "tests/support/AIRig.h"
#include "tests/support/CarRig.h"

namespace {

using namespace platform;
using namespace combattest;
using namespace poweruptest;

const Vector3 kCarAt{-20.0f, 0.5f, 0.0f};

/// The frames of 10 s of effect and the one after.
constexpr int kEffectFrames = static_cast<int>(10.0f / kDt) + 1;

// Starts every test under the arena sky with ground to stand on, and offers three distinct skies
// so that the name of the current one tells which effect is running. Driven builds cars that can
// be stalled, PlayerWith a player already holding an item, and UseNow fires it.
class EmpLunarTest : public PowerUpTest {
protected:
    void SetUp() override {
        PowerUpTest::SetUp();
        aitest::Ground();
        arena = Material::Create("Sky_Test_Arena", {0.3f, 0.5f, 0.9f, 1.0f}, "sky");
        emp = Material::Create("Sky_Test_EMP", {0.2f, 0.0f, 0.4f, 1.0f}, "sky");
        moon = Material::Create("Sky_Test_Moon", {0.0f, 0.0f, 0.05f, 1.0f}, "sky");
        // Set before any item exists, since this is the sky each effect is expected to put back at
        // its end.
        RenderSettings::SetSkybox(arena);
    }

    /// A computer car of this side standing on the ground, its driver and vehicle model on (the
    /// motor without torque, so it stays put), its body tagged as its root with the item slot.
    GameObject& Driven(const char* tag, const std::string& name, Vector3 at) {
        EnemyCarControl& control = cartest::MakeCar<EnemyCarControl>(name, tag);
        // The vehicle model has to be enabled for the stall to be visible, so the car is kept in
        // place by taking its torque away instead.
        control.maxTorque = 0.0f;
        GameObject& car = control.gameObject();
        // Either driver can later be found as a CombatDriver, which is how Stalled and Running
        // reach it without knowing the side.
        if (std::string(tag) == names::kAlly)
            car.AddComponent<AllyAI>();
        else
            car.AddComponent<EnemyAI>();
        control.SetEnabled(true);
        GameObject& body = Body(car);
        // Root and body both carry the side's tag, so each of these cars counts as two tagged
        // objects. The expected list sizes and the early end of the effects depend on this.
        body.SetTag(tag);
        body.SetLayer(Layers::NameToLayer("Vehicle"));
        body.AddComponent<PUManager>();
        body.AddComponent<AudioSource>().playOnAwake = false;
        car.transform().SetPosition(at);
        return car;
    }
    // Not the opposite of Running: a car with only its driver or only its vehicle model on
    // satisfies neither, so a half-finished switch fails both checks. The car needs both
    // components, as Driven gives it.
    static bool Stalled(GameObject& car) {
        auto* driver = car.GetComponent<CombatDriver>();
        return !driver->enabled() && !car.GetComponent<EnemyCarControl>()->enabled();
    }
    static bool Running(GameObject& car) {
        auto* driver = car.GetComponent<CombatDriver>();
        return driver->enabled() && car.GetComponent<EnemyCarControl>()->enabled();
    }

    template <class PickUp>
    PickUp& MakeSkyPickUp(const char* tag, Vector3 at = kPickUpAt, const std::string& name = "PU_Sky") {
        auto& pickUp = MakePickUpObject(tag, at, name).AddComponent<PickUp>();
        // The template's name lets the tests find the effect object with Named(kEffectName) and
        // check that it is gone afterwards.
        pickUp.effetto = NamedTemplate(kEffectName);
        pickUp.skyboxOriginale = arena;
        // Both pick-ups keep the sky of their effect in a field called skyboxEMP; for the lunar
        // gravity it holds the moon's sky.
        pickUp.skyboxEMP = std::is_same_v<PickUp, OnTriggerEMP> ? emp : moon;
        pickUp.audio1 = Clip("grant");
        pickUp.audio2 = Clip("use");
        return pickUp;
    }
    /// Player one's car, holding the item the pick-up grants it; set up, not yet used.
    GameObject& PlayerWith(bool lunar) {
        GameObject& car = MakePlayerCar(false, kCarAt);
        // Added switched off, so that a lunar item has a force to switch on and its later state
        // shows whether the item put it back.
        car.AddComponent<ConstantForce>().SetEnabled(false);
        if (lunar)
            MakeSkyPickUp<OnTriggerLunarGravity>(names::kPowerUpLunarGravity);
        else
            MakeSkyPickUp<OnTriggerEMP>(names::kPowerUpEMP);
        Frames(1);
        DriveIn(car);
        car.transform().SetPosition(kCarAt);
        Frames(1);  // set up
        return car;
    }
    // Only the pressed frame is stepped. The release is set but first read in the caller's next
    // frame, so the frames counted after this call begin with the running effect.
    void UseNow() {
        SetFire(false, 1.0f);
        Frames(1);
        SetFire(false, 0.0f);
    }
    // An empty name stands for no skybox at all, which the scene change case relies on.
    static std::string SkyNow() {
        const MaterialRef sky = RenderSettings::skybox();
        return sky ? sky->name : "";
    }

    MaterialRef arena, emp, moon;
};

// ---- the grants ---------------------------------------------------------------------------------

TEST_F(EmpLunarTest, EachSideGetsItsOwnItemWithItsHolderAsItsEffectPointAndComputerCarsNoneInSurvival) {
    struct Case {
        const char* name;
        bool lunar;
        const char* tag;
        bool survival;
        const char* item;  ///< null: nothing granted
    };
    // The players are granted their items even in survival, computer cars are not. The EMP has an
    // item type for each computer side, while allies and enemies share one for the lunar gravity.
    const Case cases[] = {
        {"EMP, player one", false, names::kPlayerIgnore, true, "PowerUPEMP"},
        {"EMP, player two", false, names::kPlayerIgnore2, true, "PowerUPEMPP2"},
        {"EMP, an ally", false, names::kAlly, false, "PowerUPEMPAllyAI"},
        {"EMP, an enemy", false, names::kEnemy, false, "PowerUPEMPEnemyAI"},
        {"EMP, an enemy in survival", false, names::kEnemy, true, nullptr},
        {"lunar, player one", true, names::kPlayerIgnore, true, "PowerUPLunarGravity"},
        {"lunar, player two", true, names::kPlayerIgnore2, true, "PowerUPLunarGravityP2"},
        {"lunar, an ally", true, names::kAlly, false, "PowerUPLunarGravityAllyAI"},
        {"lunar, an enemy", true, names::kEnemy, false, "PowerUPLunarGravityAllyAI"},
        {"lunar, an ally in survival", true, names::kAlly, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& match = c.survival ? MakeMatch<RaceManager>() : MakeMatch<RaceManager_DeathMatch>();
        // rfind with position 0 can match only at the start, so this is a prefix test. It covers
        // both players because the second one's tag begins with the first one's.
        const bool player = std::string(c.tag).rfind(names::kPlayerIgnore, 0) == 0;
        GameObject& car = player ? MakePlayerCar(std::string(c.tag) == names::kPlayerIgnore2, kCarAt)
                                 : MakeCar("Computer", c.tag, c.tag, kCarAt);
        // Held as a Ref so that it turns false when the grant takes the pick-up away, and stays
        // true when the car was passed over.
        Ref<GameObject> pickUp =
            c.lunar ? &MakeSkyPickUp<OnTriggerLunarGravity>(names::kPowerUpLunarGravity).gameObject()
                    : &MakeSkyPickUp<OnTriggerEMP>(names::kPowerUpEMP).gameObject();
        Frames(1);
        DriveIn(car);
        car.transform().SetPosition(kCarAt);
        // Searching by type name rather than for the expected type means that a wrong item is
        // found and reported too, instead of just looking like a missing one.
        Component* granted = nullptr;
        for (const auto& component : Body(car).components()) {
            if (std::string(component->TypeName()).rfind("PowerUP", 0) == 0) granted = component.get();
        }
        if (c.item == nullptr) {
            EXPECT_EQ(granted, nullptr);
            EXPECT_TRUE(pickUp) << "a car that passes leaves the pick-up";
        } else {
            ASSERT_NE(granted, nullptr);
            EXPECT_EQ(std::string(granted->TypeName()), c.item);
            // The cast gives null for the players' items, so the holder is checked for computer
            // cars alone.
            if (auto* ai = dynamic_cast<TimedAIItem*>(granted)) {
                EXPECT_EQ(ai->Holder().Get(), &Body(car));
                // The effect point is the body itself, unlike the dropped items, which take the
                // rear aim point.
                EXPECT_EQ(ai->cam.Get(), &Body(car));
            }
            Frames(1);  // the first frame or start: the skies came with the grant
            if (auto* ai = dynamic_cast<SkyAIItem*>(granted)) {
                EXPECT_EQ(ai->skyboxOriginale, arena);
                EXPECT_EQ(ai->skyboxEMP, c.lunar ? moon : emp);
            }
        }
        Destroy(car);
        Destroy(match);
        // Needed only when nothing was granted; otherwise the pick-up is already gone and the Ref
        // is false.
        if (pickUp) Destroy(*pickUp);
        Frames(1);
    }
}

// ---- the EMP ------------------------------------------------------------------------------------

/// Makes a red car in its own frame step, before the items of that frame run: as a spawn point
/// delivers one.
class SpawnsRedCar : public Component {
public:
    std::function<void()> spawn;
    void Update() override {
        // The exchange empties the function before calling it, so each one runs once, and a new
        // one set from inside the call would not be wiped out afterwards.
        if (spawn) std::exchange(spawn, nullptr)();
    }
};

TEST_F(EmpLunarTest, APlayersEmpStallsTheRedCarsForTenSecondsAndAFrameUnderItsSkyThenFreesThemAll) {
    // Created ahead of the cars and the item, because the late car has to appear before the item's
    // step in the same frame.
    auto& spawner = GameObject::Create("Spawner").AddComponent<SpawnsRedCar>();
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& one = Driven(names::kEnemy, "Enemy0", {0.0f, 1.2f, 40.0f});
    GameObject& two = Driven(names::kEnemy, "Enemy1", {20.0f, 1.2f, 40.0f});
    GameObject& blue = Driven(names::kAlly, "Ally0", {-20.0f, 1.2f, 40.0f});
    GameObject& car = PlayerWith(false);
    // The cars must be seen running first, or the stall checked below would prove nothing.
    Frames(5);
    ASSERT_TRUE(Running(one) && Running(two));
    auto* item = Body(car).GetComponent<PowerUPEMP>();
    ASSERT_NE(item, nullptr);
    Ref<PowerUPEMP> held = item;

    UseNow();
    ASSERT_TRUE(item->shotted);
    GameObject* late = nullptr;
    int frames = 0;
    // The loop ends with the item; the five extra frames are a limit that keeps an item that never
    // ends from hanging the test.
    while (held && frames < kEffectFrames + 5) {
        if (frames == 100)
            spawner.spawn = [&] { late = &Driven(names::kEnemy, "Enemy2", {40.0f, 1.2f, 40.0f}); };
        Frames(1);
        ++frames;
        // From here on the raw item pointer is read, so the loop must leave as soon as the Ref
        // shows that the item has been destroyed.
        if (!held) break;
        SCOPED_TRACE(frames);
        ASSERT_TRUE(Stalled(one) && Stalled(two)) << "again in every frame of the effect";
        ASSERT_TRUE(Running(blue)) << "only the other side";
        ASSERT_EQ(SkyNow(), "Sky_Test_EMP");
        if (late != nullptr) {
            ASSERT_TRUE(Stalled(*late)) << "stalled from the frame it came";
        }
        // Two tagged objects per car: 2 cars give 4, and the late third makes it 6 in the very
        // frame it arrives, so the list has to be rebuilt during the effect.
        EXPECT_EQ(item->enemies.size(), late != nullptr ? 6u : 4u) << "the tagged objects, bodies too";
    }
    // One frame either way is allowed, since the 10 s are reached by adding up steps.
    EXPECT_NEAR(frames, kEffectFrames + 1, 1) << "10 s and a frame, and the end";
    // The late car is included: it was stalled only from its arrival on, yet the end must free it
    // as well.
    EXPECT_TRUE(Running(one) && Running(two) && Running(*late)) << "every red car is switched back on";
    EXPECT_EQ(SkyNow(), "Sky_Test_Arena");
    EXPECT_TRUE(Named(kEffectName).empty()) << "\"FX_EMP\" goes at the end";
    EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    EXPECT_FALSE(Slot(car).funcPU);
}

TEST_F(EmpLunarTest, TheEmpEndsTheFrameAfterTheLastRedCarGoesAndTouchesNoDriverThen) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& red = Driven(names::kEnemy, "Enemy0", {0.0f, 1.2f, 40.0f});
    // A red car whose body carries no tag: one tagged object, so the effect ends with it still there.
    GameObject& lone = Driven(names::kEnemy, "Enemy1", {20.0f, 1.2f, 40.0f});
    // Leaves three tagged objects in play, two for the first car and one for this. Once the first
    // car goes a single one remains, which is enough to end the effect.
    Body(lone).SetTag("Untagged");
    GameObject& car = PlayerWith(false);
    Frames(1);
    Ref<PowerUPEMP> held = Body(car).GetComponent<PowerUPEMP>();
    UseNow();
    Frames(20);
    ASSERT_TRUE(Stalled(red) && Stalled(lone));

    Destroy(red);
    // Destroy takes effect at the end of the frame, so the item still finds all three objects
    // during this step and goes on.
    Frames(1);  // gone at the end of this frame
    ASSERT_TRUE(held);
    EXPECT_EQ(SkyNow(), "Sky_Test_EMP");
    Frames(1);  // one tagged object left: the early end
    EXPECT_FALSE(held);
    EXPECT_EQ(SkyNow(), "Sky_Test_Arena");
    EXPECT_TRUE(Named(kEffectName).empty());
    EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    EXPECT_FALSE(Icon(names::kUI, "EMP")->activeSelf());
    EXPECT_TRUE(Stalled(lone)) << "an early end switches no driver back on";
}

TEST_F(EmpLunarTest, WithNoOpposingCarTheUseIsRefusedAndAComputerCarKeepsItsCharge) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& car = PlayerWith(false);
    auto* item = Body(car).GetComponent<PowerUPEMP>();
    // Held over ten frames to show that the refusal costs nothing: no charge, no icon and no
    // change of sky.
    SetFire(false, 1.0f);
    Frames(10);
    EXPECT_FALSE(item->shotted) << "no red car: refused";
    EXPECT_EQ(item->currentAmmo, 1);
    EXPECT_TRUE(Icon(names::kUI, "EMP")->activeSelf()) << "the icon stays";
    EXPECT_EQ(SkyNow(), "Sky_Test_Arena");
    SetFire(false, 0.0f);

    // An enemy's EMP with no blue car: its delay runs out, the use is refused and the charge kept;
    // once a blue car is there the next delay uses it.
    GameObject& enemy = Driven(names::kEnemy, "Enemy0", {0.0f, 1.2f, 40.0f});
    MakeSkyPickUp<OnTriggerEMP>(names::kPowerUpEMP, kPickUpAt, "PU_EMP_2");
    Frames(1);
    DriveIn(enemy);
    enemy.transform().SetPosition({0.0f, 1.2f, 40.0f});
    auto* ai = Body(enemy).GetComponent<PowerUPEMPEnemyAI>();
    ASSERT_NE(ai, nullptr);
    // Long enough for the item's delay to run out at least once with no blue car to aim at.
    Seconds(10.0f);
    EXPECT_FALSE(ai->shotted);
    EXPECT_EQ(ai->currentAmmo, 1) << "the charge is kept";
    EXPECT_TRUE(Slot(enemy).funcPU);
    GameObject& blue = Driven(names::kAlly, "Ally0", {-20.0f, 1.2f, 40.0f});
    // The refused use must have started another delay rather than ended the item; otherwise this
    // wait would run out.
    ASSERT_TRUE(StepsUntil([&] { return ai->shotted; }, 10.0f));
    EXPECT_EQ(ai->currentAmmo, 0);
    // The charge is used in one step and the stall is looked for after the next, when the running
    // effect has had its turn.
    Frames(1);
    EXPECT_TRUE(Stalled(blue));
}

// ---- the lunar gravity --------------------------------------------------------------------------

TEST_F(EmpLunarTest, APlayersLunarGravityLowersGravityAndPushesItsCarUntilTheEndOrTheLastRedCar) {
    struct Case {
        const char* name;
        bool lastRedCarGoes;
    };
    // Both ways of ending must leave the same world behind, so the checks after the branch are
    // shared.
    for (const Case& c : {Case{"to the end", false}, Case{"until the last red car goes", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& match = MakeMatch<RaceManager_DeathMatch>();
        GameObject& red = Driven(names::kEnemy, "Enemy0", {0.0f, 1.2f, 40.0f});
        GameObject& car = PlayerWith(true);
        auto& push = *car.GetComponent<ConstantForce>();
        Ref<PowerUPLunarGravity> held = Body(car).GetComponent<PowerUPLunarGravity>();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->forzaG.Get(), &push) << "its car's constant force, from the set-up";
        UseNow();
        // Checked in each frame and not just once, so that an effect which lapses midway is
        // noticed.
        for (int frame = 0; frame < 100; ++frame) {
            Frames(1);
            ASSERT_EQ(Physics::gravity(), Vector3(0.0f, -1.62f, 0.0f));
            ASSERT_TRUE(push.enabled());
            // The push points straight down along the world's y axis, on top of the lowered
            // gravity.
            ASSERT_EQ(push.force, Vector3(0.0f, -3000.0f, 0.0f));
            ASSERT_EQ(SkyNow(), "Sky_Test_Moon");
        }
        if (c.lastRedCarGoes) {
            Destroy(red);
            // Two frames, as with the EMP: the car disappears at the end of the first and the item
            // notices in the second.
            Frames(2);
        } else {
            // A limit of 10 s is enough because 100 frames of the effect have already passed.
            ASSERT_TRUE(StepsUntil([&] { return !held; }, 10.0f));
        }
        EXPECT_FALSE(held);
        EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
        EXPECT_FALSE(push.enabled());
        EXPECT_EQ(push.force, Vector3(0.0f));
        EXPECT_EQ(SkyNow(), "Sky_Test_Arena");
        EXPECT_TRUE(Named(kEffectName).empty());
        Destroy(car);
        // In the other case the red car was destroyed during the effect, so its reference must not
        // be used again.
        if (!c.lastRedCarGoes) Destroy(red);
        Destroy(match);
        Frames(1);
    }
}

TEST_F(EmpLunarTest, AComputerCarsLunarGravityLastsTheFullTenSecondsWhileAnyCarIsThere) {
    MakeMatch<RaceManager_DeathMatch>();
    // A lone blue car: no red car and no player, but its own two tagged objects keep it going.
    GameObject& blue = Driven(names::kAlly, "Ally0", {0.0f, 1.2f, 40.0f});
    MakeSkyPickUp<OnTriggerLunarGravity>(names::kPowerUpLunarGravity);
    Frames(1);
    DriveIn(blue);
    blue.transform().SetPosition({0.0f, 1.2f, 40.0f});
    Ref<PowerUPLunarGravityAllyAI> item = Body(blue).GetComponent<PowerUPLunarGravityAllyAI>();
    ASSERT_TRUE(item);
    // Computer cars use the item by themselves after a delay, so the test waits for the use
    // instead of pressing anything.
    ASSERT_TRUE(StepsUntil([&] { return item->shotted; }, 10.0f));
    int frames = 0;
    while (item && frames < kEffectFrames + 5) {
        Frames(1);
        ++frames;
        if (item) {
            ASSERT_EQ(Physics::gravity(), Vector3(0.0f, -1.62f, 0.0f)) << frames;
        }
    }
    // The same length as the player's EMP: the holder's own root and body keep the count at two,
    // so the early end never applies.
    EXPECT_NEAR(frames, kEffectFrames + 1, 1);
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(SkyNow(), "Sky_Test_Arena");
    EXPECT_FALSE(Slot(blue).funcPU);
}

// ---- assets and the world put back --------------------------------------------------------------

TEST_F(EmpLunarTest, TheSkiesComeWithTheGrantAndAnItemWithoutThemGivesUp) {
    MakeMatch<RaceManager_DeathMatch>();
    // Without a red car in play the use further down would be refused and no sky would change.
    Driven(names::kEnemy, "Enemy0", {0.0f, 1.2f, 40.0f});
    GameObject& car = MakePlayerCar(false, kCarAt);
    car.AddComponent<ConstantForce>().SetEnabled(false);
    // Another EMP pick-up, found first by its tag, with skies of its own.
    auto& other = MakeSkyPickUp<OnTriggerEMP>(names::kPowerUpEMP, {0.0f, 0.5f, 60.0f}, "PU_EMP_Other");
    // Skies with names of their own, so that a wrong source would show in SkyNow.
    other.skyboxOriginale = Material::Create("Sky_Test_Other");
    other.skyboxEMP = Material::Create("Sky_Test_Other_EMP");
    auto& granter = MakeSkyPickUp<OnTriggerEMP>(names::kPowerUpEMP);
    Ref<GameObject> granterObject = &granter.gameObject();
    Frames(1);
    // Confirms the trap is set: an item looking for its pick-up by tag would get this one and not
    // the granter.
    ASSERT_EQ(GameObject::FindWithTag(names::kPowerUpEMP), &other.gameObject());
    DriveIn(car);
    car.transform().SetPosition(kCarAt);
    Seconds(0.2f);
    // The granter must be gone before the use, so the sky can only come from what was handed over
    // earlier.
    ASSERT_FALSE(granterObject);
    UseNow();
    Frames(1);
    EXPECT_EQ(SkyNow(), "Sky_Test_EMP") << "the granter's sky, not the other pick-up's";
    Ref<PowerUPEMP> held = Body(car).GetComponent<PowerUPEMP>();
    // One second more than the effect lasts, to leave room for its closing frames.
    ASSERT_TRUE(StepsUntil([&] { return !held; }, 11.0f));
    EXPECT_EQ(SkyNow(), "Sky_Test_Arena");

    // Nothing handed over and no pick-up left to read: the slot is free again at once.
    Destroy(other.gameObject());
    Frames(1);
    Slot(car).funcPU = true;
    Ref<PowerUPLunarGravity> bare = &Body(car).AddComponent<PowerUPLunarGravity>();
    bare->effetto = NamedTemplate(kEffectName);  // an effect, but no skies
    // One frame is all the item gets: it must find its skies missing, free the slot and remove
    // itself during set-up.
    Frames(1);
    EXPECT_FALSE(bare);
    EXPECT_FALSE(Slot(car).funcPU);
    EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
}

TEST_F(EmpLunarTest, ALunarGravityDestroyedWithItsCarMidEffectPutsTheWorldBackButNotOnceTheSceneHasChanged) {
    struct Case {
        const char* name;
        bool computer;
        bool afterSceneChange;
    };
    // The third case is the opposite of the first two: once the scene has a different name, the
    // item has to leave the sky alone.
    const Case cases[] = {{"a player's car destroyed", false, false},
                          {"a computer car destroyed", true, false},
                          {"a player's car destroyed after a scene change", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names the scene in which the effect starts; the third case changes the name before the
        // holder is destroyed.
        world.SetSceneName("Arena");
        GameObject& match = MakeMatch<RaceManager_DeathMatch>();
        GameObject& red = Driven(names::kEnemy, "Enemy0", {0.0f, 1.2f, 40.0f});
        GameObject* holder = nullptr;
        if (c.computer) {
            holder = &Driven(names::kAlly, "Ally0", {-20.0f, 1.2f, 40.0f});
            MakeSkyPickUp<OnTriggerLunarGravity>(names::kPowerUpLunarGravity);
            Frames(1);
            DriveIn(*holder);
            // The raw pointer is enough here, as the item cannot run out before its first use.
            auto* item = Body(*holder).GetComponent<PowerUPLunarGravityAllyAI>();
            ASSERT_TRUE(StepsUntil([&] { return item->shotted; }, 10.0f));
        } else {
            holder = &PlayerWith(true);
            UseNow();
        }
        Frames(10);
        ASSERT_EQ(Physics::gravity(), Vector3(0.0f, -1.62f, 0.0f));
        if (c.afterSceneChange) {
            holder->SetActive(false);  // its item runs no more steps in the new scene
            world.SetSceneName("Menu");
            // Stands for the new scene's own settings. Gravity ends at -9.81 whether or not the
            // item writes it, so in this case the sky is what gives a late write away: it would be
            // the arena's instead of none.
            RenderSettings::SetSkybox(nullptr);
            Physics::SetGravity({0.0f, -9.81f, 0.0f});
        }
        Destroy(*holder);
        Frames(1);
        EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
        EXPECT_EQ(SkyNow(), c.afterSceneChange ? "" : "Sky_Test_Arena") << "no late write into another scene";
        // After a scene change the effect object may still be there, so it is not held against the
        // item and is cleared in the next step.
        EXPECT_TRUE(Named(kEffectName).empty() || c.afterSceneChange);
        for (GameObject* effect : Named(kEffectName)) Destroy(*effect);
        Destroy(red);
        Destroy(match);
        // The third case leaves no sky set, so the arena's is put back to start every case from
        // the same state.
        RenderSettings::SetSkybox(arena);
        Frames(1);
    }
}

}  // namespace
