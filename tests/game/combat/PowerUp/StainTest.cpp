// The oil and fire stains as the content makes them: who spins and for how long, the stain's
// 6.4 s, the count of tagged objects, a spun player's dead inputs and its controller put back,
// and the fire's 40 per collider entry with no kill credit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "combat/PowerUp/OilStain.h"
#include "platform/core/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/ConstantForce.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"
#include "tests/support/AIRig.h"
#include "tests/support/CarRig.h"

namespace {

using namespace platform;
using namespace poweruptest;

// Fetches a content template by name through the loader that SetUp registers. The cast gives null
// if the library hands back an asset of another type, and Drop passes the result on unchecked, so
// a name must belong to a template.
TemplateRef Load(const std::string& name) {
    return std::dynamic_pointer_cast<Template>(AssetLibrary::Instance().Load(Template::kKind, Value(name)));
}

// LoneRedBody is the enemy car with its root left "Untagged": only its body carries the enemy tag,
// so the scene holds one tagged object where an ordinary red car gives two, root and body.
enum class Car { PlayerOne, PlayerTwo, Enemy, Ally, LoneRedBody };

/// A world with ground, the match object (tables switched off, so a test writes them), the HUD
/// panels the player controllers start with, and the content's stains.
class StainTest : public ::testing::Test {
protected:
    void SetUp() override {
        combattest::LoadLayers();
        // Emptied first, so that no test is handed a template an earlier test left in the cache.
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
        world.GetOrAddSystem<PhysicsSystem>();
        aitest::Ground();
        GameObject& match = cartest::MakeMatchObject();
        match.GetComponent<InputManager>()->SetEnabled(false);
        match.GetComponent<P2_InputManager>()->SetEnabled(false);
        cartest::MakeHud();
    }

    /// A car on the ground at x, with its controller (and a computer car's driver) and its constant
    /// force; its body carries the side's tag on the layer "Vehicle".
    GameObject& MakeDriven(Car kind, float x) {
        GameObject* root = nullptr;
        // Enemy and LoneRedBody both keep this default; the other kinds replace it in their case.
        const char* bodyTag = names::kEnemy;
        switch (kind) {
            case Car::PlayerOne:
                root = &cartest::MakeCar<TevosCarController>("Car0", names::kPlayer).gameObject();
                root->GetComponent<TevosCarController>()->Control = 4;  // the game pad: the table drives
                bodyTag = names::kPlayerIgnore;
                break;
            case Car::PlayerTwo:
                root = &cartest::MakeCar<P2_TevosCarController>("Car0_P2", names::kPlayer2).gameObject();
                bodyTag = names::kPlayerIgnore2;
                break;
            case Car::Enemy:
            case Car::LoneRedBody:
                root = &cartest::MakeCar<EnemyCarControl>("Enemy0",
                                                          kind == Car::Enemy ? names::kEnemy : "Untagged")
                            .gameObject();
                // The driver is switched off so that it does not steer, but it has to be on the
                // car: AComputerCarThatLostItsDriverMidSpinIsNotSwitchedBack shows that a car
                // without one stays in its spin.
                root->AddComponent<EnemyAI>().SetEnabled(false);
                break;
            case Car::Ally:
                root = &cartest::MakeCar<EnemyCarControl>("Ally0", names::kAlly).gameObject();
                root->AddComponent<AllyAI>().SetEnabled(false);
                bodyTag = names::kAlly;
                break;
        }
        GameObject& body = root->transform().Find("Carrozzeria")->gameObject();
        body.SetTag(bodyTag);
        body.SetLayer(Layers::NameToLayer("Vehicle"));
        root->transform().SetPosition({x, 1.2f, 0.0f});
        Controller(*root).SetEnabled(true);
        return *root;
    }
    // Tries the two player controllers and takes the computer car's as the last resort without a
    // null check, so a car passed here must carry one of the three.
    static Component& Controller(GameObject& car) {
        if (auto* c = car.GetComponent<TevosCarController>()) return *c;
        if (auto* c = car.GetComponent<P2_TevosCarController>()) return *c;
        return *car.GetComponent<EnemyCarControl>();
    }
    static ConstantForce& Push(GameObject& car) { return *car.GetComponent<ConstantForce>(); }
    // Not the exact opposite of Driving: with the controller back on but the push still running,
    // both are false. That is why the oil test checks the two separately, and a half-finished
    // switch in either direction fails.
    static bool Spinning(GameObject& car) {
        return !Controller(car).enabled() && Push(car).enabled() &&
               Push(car).relativeTorque == Vector3(0.0f, 5000.0f, 0.0f);
    }
    static bool Driving(GameObject& car) {
        return Controller(car).enabled() && !Push(car).enabled() && Push(car).relativeTorque == Vector3(0.0f);
    }
    GameObject& Drop(const char* stain, float x = 0.0f) {
        return Instantiate(Load(std::string("stains/") + stain), {x, 0.7f, 0.0f}, math::kIdentity);
    }
    /// Puts a car into the stain at x, keeping its height.
    void DriveInto(GameObject& car, float x = 0.0f) {
        // The height is read from the car, not fixed, so a car that has settled on its wheels is
        // neither dropped nor pushed into the ground by the move.
        const Vector3 p = car.transform().position();
        car.transform().SetPosition({x, p.y, 0.0f});
        world.Step(kDt);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame: 0.2 s at 0.02 s a frame is 10 steps even
        // if the float quotient falls just short of 10.
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world.Step(kDt);
    }

    World world;
};

// Each case builds its own car and stain in the same world. The entry times 6.3 s and 6.5 s lie on
// either side of the 6.4 s for which a stain works, while the stain object itself stays until 10
// s.
TEST_F(StainTest, WhoSpinsOnWhichOilStainAndWhen) {
    struct Case {
        const char* name;
        const char* stain;
        Car car;
        float enterAt;  ///< seconds from the drop
        bool spun;
    };
    const Case cases[] = {
        {"a red car at 6.3 s, the only one in the scene", "OilStain", Car::Enemy, 6.3f, true},
        {"a red car at 6.5 s", "OilStain", Car::Enemy, 6.5f, false},
        {"player one on a player's stain", "OilStain", Car::PlayerOne, 1.0f, false},
        {"a blue car on a player's stain", "OilStain", Car::Ally, 1.0f, false},
        {"a red body whose root carries no tag: one tagged object", "OilStain", Car::LoneRedBody, 1.0f,
         false},
        {"a blue car on an enemy's stain", "OilStain_Enemy", Car::Ally, 1.0f, true},
        {"player one on an enemy's stain", "OilStain_Enemy", Car::PlayerOne, 1.0f, true},
        {"player two on an enemy's stain", "OilStain_Enemy", Car::PlayerTwo, 1.0f, true},
        {"a red car on an enemy's stain", "OilStain_Enemy", Car::Enemy, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts 30 units from where the stain will lie, so settling cannot touch it.
        GameObject& car = MakeDriven(c.car, 30.0f);
        Seconds(1.0f);  // settled on its wheels
        ASSERT_TRUE(Driving(car));
        GameObject& stain = Drop(c.stain);
        // A Ref turns false once its object is destroyed; the plain reference could not be tested
        // after that.
        Ref<GameObject> stainRef = &stain;
        // One frame short, because DriveInto runs the missing one: 6.28 s here plus 0.02 s there
        // makes the entry at 6.3 s.
        Seconds(c.enterAt - kDt);
        const float yaw = car.transform().eulerAngles().y;
        DriveInto(car);
        Seconds(1.0f);
        EXPECT_EQ(Spinning(car), c.spun);
        EXPECT_EQ(Driving(car), !c.spun);
        if (c.spun) {
            EXPECT_GT(std::abs(car.transform().eulerAngles().y - yaw), 1.0f) << "the torque turns it";
        }
        // Now 3.4 s after the entry, just inside the 3.5 s spin; the 0.2 s that follow bring it to
        // 3.6 s, just past it.
        Seconds(2.4f);
        EXPECT_EQ(Spinning(car), c.spun) << "3.5 s in all";
        Seconds(0.2f);
        EXPECT_TRUE(Driving(car)) << "then driving again";
        // Brings each case to 10.1 s after the drop, whatever its entry time. For 6.3 s: 6.3 + 1.0
        // + 2.4 + 0.2 = 9.9, and 10 - 6.3 - 3.5 adds 0.2. For 6.5 s the sum is 10.1 already and
        // this adds nothing.
        Seconds(10.0f - c.enterAt - 3.5f);
        EXPECT_FALSE(stainRef) << "the stain is gone 10 s after its drop";
        // The car has to go before the next case, since the stain counts tagged objects across the
        // scene: a leftover red car would raise the one object of the LoneRedBody case to three.
        Destroy(car);
        world.Step(kDt);
    }
}

// Compares the wheels with values read after the spin began, so the baseline is whatever the
// switched-off controller left on them.
TEST_F(StainTest, ASpunPlayersInputsChangeNothingUntilItsControllerIsBack) {
    GameObject& car = MakeDriven(Car::PlayerOne, 30.0f);
    auto& controller = *car.GetComponent<TevosCarController>();
    auto& table = *GameObject::Find(names::kRaceManager)->GetComponent<InputManager>();
    Seconds(1.0f);
    Drop("OilStain_Enemy");
    Seconds(0.5f);
    DriveInto(car);
    Seconds(0.2f);
    ASSERT_TRUE(Spinning(car));
    const float torque = cartest::Wheel(controller, 2).motorTorque;
    const float steer = cartest::Wheel(controller, 0).steerAngle;
    // The input table is switched off in SetUp, so these values stand until the test changes them.
    table.Vertical = 1.0f;
    table.Horizontal = 1.0f;
    table.Fire3 = 1.0f;  // nitro: the controller would switch the push to its own
    // About 3.2 s after the entry, still inside the 3.5 s spin; the next 0.5 s lead to 3.7 s and
    // past its end.
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(cartest::Wheel(controller, 2).motorTorque, torque);
    EXPECT_FLOAT_EQ(cartest::Wheel(controller, 0).steerAngle, steer);
    EXPECT_EQ(Push(car).relativeTorque, Vector3(0.0f, 5000.0f, 0.0f));
    Seconds(0.5f);
    ASSERT_TRUE(controller.enabled());
    // Ends the nitro but leaves Vertical at 1, so the torque checked next comes from ordinary
    // driving.
    table.Fire3 = 0.0f;
    Seconds(0.1f);
    EXPECT_NE(cartest::Wheel(controller, 2).motorTorque, torque) << "the inputs drive it again";
}

// The end of the spin must reach the car it started on without looking for it by tag, because an
// inactive car is not found that way. The components' own switches can still be read while the car
// is inactive.
TEST_F(StainTest, APlayerOutOfPlayMidSpinStillGetsItsControllerBack) {
    GameObject& car = MakeDriven(Car::PlayerTwo, 30.0f);
    Seconds(1.0f);
    Drop("OilStain_Enemy");
    Seconds(0.5f);
    DriveInto(car);
    Seconds(0.5f);
    ASSERT_TRUE(Spinning(car));
    car.SetActive(false);  // knocked out: no object carries "Player2" any more
    // With the 0.5 s above this is 3.7 s after the entry, past the 3.5 s spin.
    Seconds(3.2f);
    EXPECT_TRUE(Controller(car).enabled());
    EXPECT_FALSE(Push(car).enabled());
    EXPECT_EQ(Push(car).relativeTorque, Vector3(0.0f));
}

// Removes the driver component alone and leaves car, controller and push in place. At 3.7 s, when
// a car with its driver would be driving again, this one still has its controller off and its push
// on.
TEST_F(StainTest, AComputerCarThatLostItsDriverMidSpinIsNotSwitchedBack) {
    GameObject& car = MakeDriven(Car::Enemy, 30.0f);
    Seconds(1.0f);
    Drop("OilStain");
    Seconds(0.5f);
    DriveInto(car);
    Seconds(0.5f);
    ASSERT_TRUE(Spinning(car));
    Destroy(car.GetComponent<EnemyAI>());
    Seconds(3.2f);
    EXPECT_TRUE(Spinning(car));
}

// ---- fire -------------------------------------------------------------------------------------

TEST_F(StainTest, FireCostsFortyPerColliderEntryWithNoKillCreditAndNothingForStaying) {
    // Each entry costs 40 and health stops at 0: two tagged colliders take 100 to 20, and a player
    // at 30 ends at 0, not -10.
    struct Case {
        const char* name;
        const char* stain;
        bool player;
        int colliders;  ///< target-tagged colliders on the car
        int startHealth;
        float after;  ///< health after one pass
    };
    const Case cases[] = {
        {"a red car through a player's stain", "FireStain", false, 1, 100, 60.0f},
        {"a red car with two tagged colliders", "FireStain", false, 2, 100, 20.0f},
        {"a player through an enemy's stain", "FireStain_Enemy", true, 1, 100, 60.0f},
        {"a player at 30, clamped at 0", "FireStain_Enemy", true, 1, 30, 0.0f},
        {"a player through a player's stain", "FireStain", true, 1, 100, 100.0f},
        {"a red car through an enemy's stain", "FireStain_Enemy", false, 1, 100, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& car =
            c.player ? MakePlayerCar(false, {30.0f, 0.5f, 0.0f}) : EnemyCar("Enemy0", {30.0f, 0.5f, 0.0f});
        if (c.colliders == 2) {
            // A child with its own tag and collider, so that one pass of the car makes two entries
            // into the stain.
            GameObject& second = GameObject::Create("Bumper", &car.transform());
            second.SetTag(names::kEnemy);
            second.transform().SetLocalPosition({0.0f, 0.0f, 2.4f});
            second.AddComponent<BoxCollider>().size = {1.8f, 0.4f, 0.4f};
        }
        // Lets the new components have their first frame before the start health is written, so
        // their start-up cannot overwrite it.
        world.Step(kDt);
        auto health = [&]() -> float {
            if (auto* enemy = car.GetComponent<EnemyHealth>())
                return static_cast<float>(enemy->currentHealth);
            return car.GetComponent<Health>()->health.CurrentVal();
        };
        if (auto* enemy = car.GetComponent<EnemyHealth>()) enemy->currentHealth = c.startHealth;
        if (auto* player = car.GetComponent<Health>())
            player->health.SetCurrentVal(static_cast<float>(c.startHealth));
        GameObject& stain = Drop(c.stain);
        // The stain gets a frame while the car is still 30 units off, so the move that follows is
        // a true entry.
        world.Step(kDt);
        car.transform().SetPosition({0.0f, 0.5f, 0.0f});
        // A hundred frames inside the stain: a cost per frame would empty any health here, so the
        // expected value holds only if the entry alone burns.
        Seconds(2.0f);  // in, and staying
        EXPECT_FLOAT_EQ(health(), c.after);
        // Out, healed, and in again: the new entry burns as the first did.
        car.transform().SetPosition({30.0f, 0.5f, 0.0f});
        // Five frames outside let the physics register the exit; without it the return would not
        // count as a new entry.
        Seconds(0.1f);
        if (auto* enemy = car.GetComponent<EnemyHealth>()) enemy->currentHealth = c.startHealth;
        if (auto* player = car.GetComponent<Health>())
            player->health.SetCurrentVal(static_cast<float>(c.startHealth));
        car.transform().SetPosition({0.0f, 0.5f, 0.0f});
        Seconds(0.1f);
        EXPECT_FLOAT_EQ(health(), c.after) << "a second entry burns again";
        if (auto* enemy = car.GetComponent<EnemyHealth>()) {
            EXPECT_FALSE(enemy->uccisore) << "no kill credit";
        }
        Destroy(car);
        // Only a little over 2 s have passed, so the stain would still lie at x 0 and burn the car
        // of the next case.
        Destroy(stain);
        world.Step(kDt);
    }
}

}  // namespace
