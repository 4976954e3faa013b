#pragma once
// Small scenes for the power-up tests, on top of the item rig: player cars with their health,
// computer cars with driver and health, the timed pick-ups with a stand-in effect, the health
// pick-up, and the frame stepping the tests share.
#include <string>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "combat/PowerUp/HealtBoost.h"
#include "combat/PowerUp/TimedPowerUp.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Renderer.h"
#include "tests/support/CombatRig.h"

namespace poweruptest {

inline constexpr float kDt = 0.02f;
inline const platform::Vector3 kPickUpAt{0.0f, 0.5f, 0.0f};
inline const platform::Vector3 kAway{40.0f, 0.5f, 40.0f};

/// The name of the stand-in effect object the timed pick-ups hand over.
inline constexpr const char* kEffectName = "FX_Test";

/// A pick-up's object: a tagged trigger of radius 1.5 on "Ignore Raycast".
inline platform::GameObject& MakePickUpObject(const char* tag, platform::Vector3 at,
                                              const std::string& name) {
    using namespace platform;
    GameObject& object = GameObject::Create(name);
    object.SetTag(tag);
    object.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    object.transform().SetPosition(at);
    auto& trigger = object.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.5f;
    return object;
}

/// Player one's car with its Health, or player two's with its P2_Health.
inline platform::GameObject& MakePlayerCar(bool playerTwo, platform::Vector3 at = kAway) {
    using namespace combattest;
    platform::GameObject& car = playerTwo ? MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, at)
                                          : MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, at);
    if (playerTwo)
        car.AddComponent<P2_Health>();
    else
        car.AddComponent<Health>();
    return car;
}

/// A computer car: tagged root and body, its driver switched off, and its health.
template <class Driver, class CarHealth>
platform::GameObject& ComputerCar(const char* name, const char* tag, platform::Vector3 at = kAway) {
    platform::GameObject& car = combattest::MakeCar(name, tag, tag, at);
    car.AddComponent<Driver>().SetEnabled(false);
    car.AddComponent<CarHealth>();
    return car;
}
inline platform::GameObject& EnemyCar(const char* name = "Enemy0", platform::Vector3 at = kAway) {
    return ComputerCar<EnemyAI, EnemyHealth>(name, names::kEnemy, at);
}
inline platform::GameObject& AllyCar(const char* name = "Ally0", platform::Vector3 at = kAway) {
    return ComputerCar<AllyAI, AllyHealth>(name, names::kAlly, at);
}

/// A timed pick-up (trigger r 1.5 on "Ignore Raycast", tagged) with a stand-in effect and sounds.
template <class PickUp>
PickUp& MakeTimedPickUp(const char* tag, platform::Vector3 at = kPickUpAt,
                        const std::string& name = "PU_Timed") {
    auto& pickUp = MakePickUpObject(tag, at, name).AddComponent<PickUp>();
    pickUp.effetto = combattest::NamedTemplate(kEffectName);
    pickUp.audio1 = combattest::Clip("grant");
    pickUp.audio2 = combattest::Clip("use");
    return pickUp;
}

/// The health pick-up: a tagged trigger with a sound source, its model and shadow renderers.
inline HealtBoost& MakeHealthPickUp(platform::Vector3 at = kPickUpAt, const std::string& name = "PU_Health") {
    using namespace platform;
    GameObject& object = GameObject::Create(name);
    object.SetTag(names::kHealtBoost);
    object.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    object.transform().SetPosition(at);
    auto& trigger = object.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.5f;
    object.AddComponent<AudioSource>().playOnAwake = false;
    auto& boost = object.AddComponent<HealtBoost>();
    boost.audio1 = combattest::Clip("heal");
    boost.mesh = &GameObject::Create("Model", &object.transform()).AddComponent<MeshRenderer>();
    boost.shadow = &GameObject::Create("Shadow", &object.transform()).AddComponent<MeshRenderer>();
    return boost;
}

/// Player one's (two's) "Fire1".
inline void SetFire(bool playerTwo, float value) {
    platform::GameObject* match = platform::GameObject::Find(names::kRaceManager);
    if (playerTwo)
        match->GetComponent<P2_InputManager>()->Fire1 = value;
    else
        match->GetComponent<InputManager>()->Fire1 = value;
}

/// The health value of a player's car.
inline Stats& PlayerValue(platform::GameObject& car) {
    if (auto* one = car.GetComponent<Health>()) return one->health;
    return car.GetComponent<P2_Health>()->healthP2;
}

inline platform::Text& Count(const char* hud) {
    return *platform::GameObject::Find(hud)
                ->transform()
                .Find("Firebutton/Ammo")
                ->gameObject()
                .GetComponent<platform::Text>();
}

/// The test world with physics, the layer table and both HUDs.
class PowerUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        combattest::LoadLayers();
        world.GetOrAddSystem<platform::PhysicsSystem>();
        world.random().Seed(5);
        combattest::MakeHud(names::kUI);
        combattest::MakeHud(names::kUIP2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    /// Steps until done() holds, at most maxSeconds; whether it did.
    template <class Pred>
    bool StepsUntil(Pred done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt + 0.5f); ++i) {
            if (done()) return true;
            world.Step(kDt);
        }
        return done();
    }
    /// Puts a car into the pick-up and runs one frame.
    void DriveIn(platform::GameObject& car, platform::Vector3 at = kPickUpAt) {
        car.transform().SetPosition(at);
        world.Step(kDt);
    }
    /// Moves a car far off and runs one frame, so it may enter again.
    void DriveOut(platform::GameObject& car) {
        car.transform().SetPosition(kAway);
        world.Step(kDt);
    }

    platform::World world;
};

}  // namespace poweruptest
