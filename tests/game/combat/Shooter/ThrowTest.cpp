// The thrown weapons in the players' hands (GrenadeShooter, GrenadeShooterP2, GiantBombShooter,
// GiantBombShooterP2), taken from their real pick-ups: 3 throws, the count, one throw per press,
// "NO-Powerup" in the frame of the third; each throw unturned at its aim point ("Mirino", or
// "MirinoRear" facing backward) and pushed along it; and what the two pick-ups hand to each car.
#include <gtest/gtest.h>

#include <string>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "combat/Shooter/GiantBombShooter.h"
#include "combat/Shooter/GiantBombShooterAllyAI.h"
#include "combat/Shooter/GiantBombShooterP2.h"
#include "combat/Shooter/GrenadeShooter.h"
#include "combat/Shooter/GrenadeShooterAllyAI.h"
#include "combat/Shooter/GrenadeShooterP2.h"
#include "match/ModeManagers.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

constexpr float kDt = 0.02f;

// Declared without a body, so a launcher added to the typed suite without its own specialization
// below fails to compile instead of running with wrong names.
template <class Launcher>
struct Twin;
// The player half of a Twin: HUD, car and fire input. Each specialization inherits one player half
// and one weapon half, so the four launchers share the same two tests.
struct PlayerOneTwin {
    static constexpr bool kTwo = false;
    static constexpr const char* kHud = names::kUI;
    static GameObject& Car() { return MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {0, 0.5f, 20}); }
    // Sets the input field directly, so a press lasts until the next call. It needs the match
    // object from MakeMatch to exist already.
    static void SetFire(float value) {
        GameObject::Find(names::kRaceManager)->GetComponent<InputManager>()->Fire1 = value;
    }
};
struct PlayerTwoTwin {
    static constexpr bool kTwo = true;
    static constexpr const char* kHud = names::kUIP2;
    static GameObject& Car() {
        return MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, {0, 0.5f, 20});
    }
    static void SetFire(float value) {
        GameObject::Find(names::kRaceManager)->GetComponent<P2_InputManager>()->Fire1 = value;
    }
};
struct GrenadeKind {
    using PickUp = OnTriggerPUGrenade;
    static constexpr const char* kPickUp = "PU_Grenade";
    static constexpr const char* kIcon = "Grenade";
    static constexpr const char* kAim = "Mirino";
    static constexpr float kSpeed = 11.0f;  // 55 on 5 kg
};
struct BombKind {
    using PickUp = OnTriggerPUGiantBomb;
    static constexpr const char* kPickUp = "PU_Bomb";
    static constexpr const char* kIcon = "Bomb";
    static constexpr const char* kAim = "MirinoRear";
    static constexpr float kSpeed = 5.5f;  // 55 on 10 kg
};
template <>
struct Twin<GrenadeShooter> : PlayerOneTwin, GrenadeKind {
    static constexpr const char* kThrown = "Grenade_P1";
};
template <>
struct Twin<GrenadeShooterP2> : PlayerTwoTwin, GrenadeKind {
    static constexpr const char* kThrown = "Grenade_P2";
};
template <>
struct Twin<GiantBombShooter> : PlayerOneTwin, BombKind {
    static constexpr const char* kThrown = "Bomb_P1";
};
template <>
struct Twin<GiantBombShooterP2> : PlayerTwoTwin, BombKind {
    static constexpr const char* kThrown = "Bomb_P2";
};

template <class Launcher>
class ThrowTest : public ::testing::Test {
protected:
    using T = Twin<Launcher>;

    // Builds the match and HUD before the pick-up and the car, then runs one step while the car is
    // still 20 units from the pick-up at the origin. The car therefore enters it only when Take
    // moves it.
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeMatch<RaceManager>();
        MakeHud(T::kHud);
        pickUp = &MakeThrowPickUp<typename T::PickUp>({0.0f, 0.5f, 0.0f}, T::kPickUp);
        car = &T::Car();
        world.Step(kDt);
    }
    /// Drives the car into the pick-up: the grant, in the physics step, and the launcher's set-up
    /// in the same frame.
    Launcher& Take() {
        car->transform().SetPosition({0.0f, 0.5f, 0.0f});
        world.Step(kDt);
        // Moved away again, so that later steps and throws happen clear of the pick-up.
        car->transform().SetPosition({0.0f, 0.5f, 20.0f});
        Launcher* launcher = Body(*car).template GetComponent<Launcher>();
        EXPECT_NE(launcher, nullptr);
        EXPECT_FALSE(launcher->gest);
        return *launcher;
    }
    // Counts the objects present now, not the throws made: the first throw must still exist when
    // the third is counted, 16 steps or 0.32 s later.
    int Thrown() const { return static_cast<int>(Named(T::kThrown).size()); }
    // The namespace is spelled out because this member hides the rig's function of the same name.
    GameObject& Icon(const std::string& name) const { return *combattest::Icon(T::kHud, name); }
    std::string Count() const {
        return GameObject::Find(T::kHud)
            ->transform()
            .Find("Firebutton/Ammo")
            ->gameObject()
            .template GetComponent<Text>()
            ->text;
    }

    World world;
    GameObject* car = nullptr;
    typename T::PickUp* pickUp = nullptr;
};

using Launchers = ::testing::Types<GrenadeShooter, GrenadeShooterP2, GiantBombShooter, GiantBombShooterP2>;
TYPED_TEST_SUITE(ThrowTest, Launchers);

TYPED_TEST(ThrowTest, APickUpGivesThreeThrowsOnePerPressAndTheThirdFreesTheSlotInItsFrame) {
    using T = typename TestFixture::T;
    T::SetFire(1.0f);  // held through the grant: the set-up frame throws nothing
    // A Ref rather than a plain reference, because the last check asks it whether the launcher
    // still exists after it was destroyed.
    Ref<TypeParam> launcher = &this->Take();
    EXPECT_EQ(launcher->ammo, 3) << "the pick-up sets 3, not the launcher's own 5";
    EXPECT_EQ(launcher->grenade, T::kTwo ? this->pickUp->grenadeP2 : this->pickUp->grenade);
    EXPECT_EQ(launcher->audio2, this->pickUp->audio2);
    EXPECT_EQ(this->Count(), "3");
    EXPECT_TRUE(this->Icon(T::kIcon).activeSelf());
    EXPECT_FALSE(this->Icon("NO-Powerup").activeSelf());
    this->world.Step(kDt);
    EXPECT_EQ(this->Thrown(), 1) << "the held press throws once, after the set-up";
    for (int i = 0; i < 10; ++i) this->world.Step(kDt);
    EXPECT_EQ(this->Thrown(), 1) << "holding throws once";
    EXPECT_EQ(this->Count(), "2");
    // Half-way is neither a press nor a release. The 0 in the loop below is what arms the next
    // throw.
    T::SetFire(0.5f);
    this->world.Step(kDt);
    T::SetFire(1.0f);
    this->world.Step(kDt);
    EXPECT_EQ(this->Thrown(), 1) << "a value in between does not re-arm";
    // Throw 2 leaves "1" on the HUD with the slot still taken; throw 3 leaves "0", clears funcPU
    // and swaps the weapon icon for NO-Powerup in the same step.
    for (int throwNo = 2; throwNo <= 3; ++throwNo) {
        SCOPED_TRACE(throwNo);
        T::SetFire(0.0f);
        // The release needs a step of its own; set to 0 and back to 1 without one, the launcher
        // would see the button as held.
        this->world.Step(kDt);
        T::SetFire(1.0f);
        this->world.Step(kDt);
        EXPECT_EQ(this->Thrown(), throwNo);
        EXPECT_EQ(this->Count(), std::to_string(3 - throwNo));
        const bool last = throwNo == 3;
        EXPECT_EQ(Slot(*this->car).funcPU, !last);
        EXPECT_EQ(this->Icon("NO-Powerup").activeSelf(), last);
        EXPECT_EQ(this->Icon(T::kIcon).activeSelf(), !last);
    }
    // The component is checked one step later than the slot and the icons, which are already free
    // in the frame of the throw.
    this->world.Step(kDt);
    EXPECT_FALSE(launcher) << "the spent launcher is gone from the body";
}

TYPED_TEST(ThrowTest, AThrowLeavesItsAimPointUnturnedAndIsPushedAlongIt) {
    using T = typename TestFixture::T;
    // The car turned a quarter to the right: the throw still comes out along the aim point.
    this->car->transform().SetRotation(math::Euler({0.0f, 90.0f, 0.0f}));
    this->Take();
    // Set again after the physics step in Take, so the car faces a quarter turn to the right going
    // into the throw.
    this->car->transform().SetRotation(math::Euler({0.0f, 90.0f, 0.0f}));
    this->world.Step(kDt);
    T::SetFire(1.0f);
    this->world.Step(kDt);
    ASSERT_EQ(this->Thrown(), 1);
    GameObject& thrown = *Named(T::kThrown).front();
    const Transform& aim = *this->car->transform().Find(T::kAim);
    // Checked in the step that created it: a physics step at 11 units per second would already
    // have moved it 0.22, far beyond the 0.001 allowed.
    EXPECT_LT(glm::length(thrown.transform().position() - aim.position()), 1e-3f);
    EXPECT_LT(glm::length(thrown.transform().rotation() - math::kIdentity), 1e-4f) << "created unturned";
    // One more physics step turns the push into velocity. Gravity acts too, so y is checked only
    // for its sign and the other axes have a 0.3 margin.
    this->world.Step(kDt);
    const Vector3 v = thrown.GetComponent<Rigidbody>()->velocity();
    const Vector3 along = aim.forward() * T::kSpeed;
    EXPECT_NEAR(v.x, along.x, 0.3f);
    EXPECT_NEAR(v.z, along.z, 0.3f);
    EXPECT_LT(v.y, 0.0f) << "it falls";
    // Compared as std::string, since == on two character pointers would compare addresses. With
    // the car facing +x, a grenade should have v.x near 11 and a bomb near -5.5.
    const float sign = T::kAim == std::string("MirinoRear") ? -1.0f : 1.0f;
    EXPECT_NEAR(v.x, sign * T::kSpeed, 0.3f) << "front throws go ahead, bombs behind";
}

// Uses the death-match manager because computer cars take pick-ups in that mode, and not under the
// plain RaceManager of the typed tests.
class ThrowPickUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeMatch<RaceManager_DeathMatch>();
    }
    World world;
};

TEST_F(ThrowPickUpTest, ComputerCarsGetTheirWeaponsAIThrowerWithTheirSidesObjectAndAimPoint) {
    struct Case {
        const char* name;
        bool bomb;
        bool enemy;
    };
    const Case cases[] = {{"grenade, ally", false, false},
                          {"grenade, enemy", false, true},
                          {"bomb, ally", true, false},
                          {"bomb, enemy", true, true}};
    // Each case builds its own pick-up and car at the same spots and removes both at the end, so
    // no case meets leftovers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThrowPickUp* pickUp =
            c.bomb ? static_cast<ThrowPickUp*>(&MakeThrowPickUp<OnTriggerPUGiantBomb>({}, "PU_Bomb"))
                   : static_cast<ThrowPickUp*>(&MakeThrowPickUp<OnTriggerPUGrenade>({}, "PU_Grenade"));
        const char* tag = c.enemy ? names::kEnemy : names::kAlly;
        GameObject& car = MakeCar("Computer", tag, tag, {40.0f, 0.5f, 0.0f});
        if (c.enemy) {
            // The AI component is present but disabled, so the car has it without being driven by
            // it during the steps.
            car.AddComponent<EnemyAI>().SetEnabled(false);
        } else {
            car.AddComponent<AllyAI>().SetEnabled(false);
        }
        world.Step(kDt);
        car.transform().SetPosition({0.0f, 0.5f, 0.0f});
        world.Step(kDt);
        EXPECT_TRUE(pickUp->funcG);
        // Both sides get the same component class for a weapon, whatever its name says; the side
        // shows in the thrown object it is handed.
        AIThrower* thrower = c.bomb
                                 ? static_cast<AIThrower*>(Body(car).GetComponent<GiantBombShooterAllyAI>())
                                 : static_cast<AIThrower*>(Body(car).GetComponent<GrenadeShooterAllyAI>());
        ASSERT_NE(thrower, nullptr);
        EXPECT_EQ(thrower->grenade, c.enemy ? pickUp->grenadeEnemyAI : pickUp->grenadeAllyAI);
        EXPECT_EQ(thrower->ammo, 3);
        EXPECT_EQ(thrower->currentAmmo, 3);
        EXPECT_EQ(thrower->allyAI.Get(), &Body(car));
        EXPECT_EQ(thrower->cam.Get(), car.transform().Find(c.bomb ? "MirinoRear" : "Mirino"));
        Destroy(car);
        Destroy(pickUp->gameObject());
        world.Step(kDt);
    }
}

TEST_F(ThrowPickUpTest, OnlyTheGrenadePickUpHandsItsEffectToThePlayersLauncher) {
    MakeHud(names::kUI);
    auto& grenades = MakeThrowPickUp<OnTriggerPUGrenade>({}, "PU_Grenade");
    auto& bombs = MakeThrowPickUp<OnTriggerPUGiantBomb>({30.0f, 0.5f, 0.0f}, "PU_Bomb");
    bombs.explosionEffect = NamedTemplate("Unused");
    // Made on top of the grenade pick-up, so the first step grants it; the bomb pick-up waits 30
    // units away.
    GameObject& car = MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.5f, 0.0f});
    world.Step(kDt);
    auto* launcher = Body(car).GetComponent<GrenadeShooter>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->explosionEffect, grenades.explosionEffect);
    // Brings the car back to an empty slot without three throws: the launcher is destroyed and
    // funcPU cleared by hand, the same end state the third throw leaves.
    Destroy(launcher);
    Slot(car).funcPU = false;
    world.Step(kDt);
    car.transform().SetPosition({30.0f, 0.5f, 0.0f});
    world.Step(kDt);
    EXPECT_NE(Body(car).GetComponent<GiantBombShooter>(), nullptr);
    EXPECT_EQ(Body(car).GetComponent<GrenadeShooter>(), nullptr);
}

}  // namespace
