// The player machine gun (Shooter, ShooterP2) as a player item: the first-frame set-up with the
// icons, count and grant sound, firing only at exactly 1.0 every 2/15 s of game time, the shot
// with its impulse and 0.5 s life, and the spent gun freeing the slot in the frame of its last
// shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/Shooter/Shooter.h"
#include "combat/Shooter/ShooterP2.h"
#include "match/ModeManagers.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

/// What differs between the twins' scenes.
template <class Gun>
struct Twin;
template <>
struct Twin<Shooter> {
    static constexpr const char* kHud = names::kUI;
    static GameObject& Car() {
        return MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.5f, 0.0f});
    }
    static void SetFire(float value) {
        GameObject::Find(names::kRaceManager)->GetComponent<InputManager>()->Fire1 = value;
    }
};
template <>
struct Twin<ShooterP2> {
    static constexpr const char* kHud = names::kUIP2;
    static GameObject& Car() {
        return MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, {0.0f, 0.5f, 0.0f});
    }
    static void SetFire(float value) {
        GameObject::Find(names::kRaceManager)->GetComponent<P2_InputManager>()->Fire1 = value;
    }
};

template <class Gun>
class PlayerGunTest : public ::testing::Test {
protected:
    using T = Twin<Gun>;

    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeMatch<RaceManager_DeathMatch>();
        // Player two's fire button is only a label, switched off in the HUD: its count is still found.
        MakeHud(T::kHud, T::kHud == std::string(names::kUI));
        car = &T::Car();
        world.Step(dt);
    }
    /// What a grant does: the slot filled and the gun added with its bullets, template and sounds.
    Gun& Grant(int ammo = 40) {
        Slot(*car).funcPU = true;
        Gun& gun = Body(*car).template AddComponent<Gun>();
        gun.projectile = BulletTemplate<ProjectileImpact>("Bullet_P1");
        gun.ammo = ammo;
        gun.audio1 = Clip("chime");
        gun.audio2 = Clip("shot");
        return gun;
    }
    int Bullets() const { return static_cast<int>(Named("Bullet_P1").size()); }
    GameObject& Icon(const std::string& name) const { return *combattest::Icon(T::kHud, name); }
    Text& Count() const {
        return *GameObject::Find(T::kHud)
                    ->transform()
                    .Find("Firebutton/Ammo")
                    ->gameObject()
                    .template GetComponent<Text>();
    }

    World world;
    GameObject* car = nullptr;
    float dt = 0.02f;
};

using Guns = ::testing::Types<Shooter, ShooterP2>;
TYPED_TEST_SUITE(PlayerGunTest, Guns);

TYPED_TEST(PlayerGunTest, TheFirstFrameOnlySetsUpEvenWithFireHeld) {
    TestFixture::T::SetFire(1.0f);
    auto& gun = this->Grant();
    auto* source = Body(*this->car).template GetComponent<AudioSource>();
    this->world.Step(this->dt);
    EXPECT_EQ(this->Bullets(), 0);
    EXPECT_FALSE(gun.gest);
    EXPECT_EQ(gun.currentAmmo, 40);
    EXPECT_EQ(this->Count().text, "40");
    EXPECT_EQ(gun.count.Get(), &this->Count());
    EXPECT_EQ(gun.cam.Get(), &this->car->transform().Find("Mirino")->gameObject());
    EXPECT_TRUE(gun.inputManager);
    EXPECT_EQ(gun.icone.Get(), &this->Icon("Minigun"));
    EXPECT_EQ(gun.icone2.Get(), &this->Icon("NO-Powerup"));
    EXPECT_TRUE(this->Icon("Minigun").activeSelf());
    EXPECT_FALSE(this->Icon("NO-Powerup").activeSelf());
    EXPECT_EQ(source->oneShotCount(), 1) << "the grant sound";
    this->world.Step(this->dt);
    EXPECT_EQ(this->Bullets(), 1);
    EXPECT_EQ(this->Count().text, "39");
}

TYPED_TEST(PlayerGunTest, OnlyExactlyOneFires) {
    struct Case {
        float fire;
        bool fires;
    };
    const Case cases[] = {{0.0f, false}, {0.5f, false}, {0.999f, false}, {-1.0f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fire);
        TestFixture::T::SetFire(c.fire);
        auto& gun = this->Grant();
        for (int i = 0; i < 25; ++i) this->world.Step(this->dt);  // half a second
        EXPECT_EQ(gun.currentAmmo < 40, c.fires);
        EXPECT_EQ(this->Bullets() > 0, c.fires);
        Destroy(&gun);
        for (int i = 0; i < 30; ++i) this->world.Step(this->dt);  // the bullets' life runs out
        ASSERT_EQ(this->Bullets(), 0);
    }
}

TYPED_TEST(PlayerGunTest, AHeldButtonFiresEveryTwoFifteenthsAndTheFortiethShotFreesTheSlotAtOnce) {
    this->dt = 0.005f;  // a fine frame, so the shot times show the period itself
    TestFixture::T::SetFire(1.0f);
    Ref<TypeParam> gun = &this->Grant();
    this->world.Step(this->dt);  // set-up
    std::vector<float> shots;
    int last = 40;
    // Forty shots take a little over five seconds; twenty without them is a gun that stopped.
    for (int frame = 0; gun && shots.size() < 41; ++frame) {
        ASSERT_LT(frame, 4000) << "the gun stopped firing after " << shots.size() << " shots";
        this->world.Step(this->dt);
        const int now = gun ? gun->currentAmmo : 0;
        if (now < last) {
            ASSERT_EQ(now, last - 1) << "one bullet a frame at most";
            shots.push_back(Time::time());
            last = now;
            if (now == 0) {
                // The frame of the last shot: slot free and "NO-Powerup" showing; the gun goes with
                // the end of this very frame.
                EXPECT_FALSE(Slot(*this->car).funcPU);
                EXPECT_TRUE(this->Icon("NO-Powerup").activeSelf());
                EXPECT_FALSE(this->Icon("Minigun").activeSelf());
                EXPECT_EQ(this->Count().text, "0");
            } else {
                EXPECT_TRUE(Slot(*this->car).funcPU);
            }
        }
    }
    ASSERT_EQ(shots.size(), 40u);
    EXPECT_FALSE(gun) << "the spent gun is removed";
    const float period = 2.0f / 15.0f;
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const float gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, period - 1e-4f) << i;
        EXPECT_LE(gap, period + this->dt + 1e-4f) << i;
    }
    const float span = shots.back() - shots.front();
    EXPECT_NEAR(span, 5.2f, 39.0f * this->dt) << "40 shots take about 5.2 s";
}

TYPED_TEST(PlayerGunTest, ABulletLeavesTheAimPointAtProjectileForceAndIsGoneHalfASecondLater) {
    TestFixture::T::SetFire(1.0f);
    this->Grant();
    this->world.Step(this->dt);
    this->world.Step(this->dt);  // the shot
    TestFixture::T::SetFire(0.0f);
    ASSERT_EQ(this->Bullets(), 1);
    Ref<GameObject> bullet = Named("Bullet_P1").front();
    const Transform& aim = *this->car->transform().Find("Mirino");
    EXPECT_LT(glm::length(bullet->transform().position() - aim.position()), 1e-4f);
    this->world.Step(this->dt);  // the impulse is applied in the next physics step
    const Vector3 v = bullet->template GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.z, 150.0f, 0.5f);  // impulse 150 on mass 1, along the aim's forward axis
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    for (int i = 0; i < 23; ++i) this->world.Step(this->dt);  // 0.48 s after the shot
    EXPECT_TRUE(bullet);
    for (int i = 0; i < 2; ++i) this->world.Step(this->dt);  // 0.52 s
    EXPECT_FALSE(bullet) << "a bullet that hits nothing is gone after 0.5 s";
}

TYPED_TEST(PlayerGunTest, APauseHoldsTheGun) {
    TestFixture::T::SetFire(1.0f);
    auto& gun = this->Grant();
    this->world.Step(this->dt);
    this->world.Step(this->dt);
    ASSERT_EQ(gun.currentAmmo, 39);
    this->world.SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) this->world.Step(this->dt);
    EXPECT_EQ(gun.currentAmmo, 39);
    EXPECT_EQ(this->Bullets(), 1) << "nor does a paused bullet time out";
    this->world.SetTimeScale(1.0f);
    for (int i = 0; i < 7; ++i) this->world.Step(this->dt);
    EXPECT_EQ(gun.currentAmmo, 38);
}

TYPED_TEST(PlayerGunTest, WithoutHudOrAimPointTheGunStillSpendsItsChargesAndFreesTheSlot) {
    Destroy(GameObject::Find(TestFixture::T::kHud));
    Destroy(this->car->transform().Find("Mirino")->gameObject());
    this->world.Step(this->dt);
    TestFixture::T::SetFire(1.0f);
    Ref<TypeParam> gun = &this->Grant(3);
    for (int i = 0; i < 30 && gun; ++i) this->world.Step(this->dt);
    EXPECT_FALSE(gun);
    EXPECT_FALSE(Slot(*this->car).funcPU);
    EXPECT_EQ(this->Bullets(), 0);
}

}  // namespace
