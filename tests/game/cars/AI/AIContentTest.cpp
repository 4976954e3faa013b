// The combat drivers' content: the computer car templates, the Desert waypoint loop and the two
// development scenes, loaded from the game's content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "cars/Driving/TevosCarController.h"
#include "cars/Input/InputManager.h"
#include "cars/Input/P2_InputManager.h"
#include "common/MatchObject.h"
#include "platform/core/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

// Loads the computer cars, the Desert loop and the development scenes from the content folder, and
// checks both what they contain and how the drivers behave with them. Some tests create templates
// through Make and inspect them or cast rays without advancing time; the others load a whole scene
// and step it at 0.02 s, reading the fields of the drivers and car models from outside. Layers and
// the template loader are set up before anything is loaded.
class AIContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        // An empty cache makes each test load its templates afresh, whatever an earlier test in
        // the same process loaded.
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    static GameObject& Make(const std::string& name, Vector3 at = Vector3(0.0f), float yaw = 0.0f) {
        // The cast gives a null pointer if the loaded asset is not a template.
        auto tmpl =
            std::dynamic_pointer_cast<Template>(AssetLibrary::Instance().Load(Template::kKind, Value(name)));
        return Instantiate(tmpl, at, math::Euler(0.0f, yaw, 0.0f));
    }
    static std::vector<CombatDriver*> Drivers() {
        std::vector<CombatDriver*> drivers;
        // The callback returns true for every object, so the walk goes on after a driver is found.
        world().ForEachObject([&](GameObject& o) {
            if (auto* d = o.GetComponent<CombatDriver>()) drivers.push_back(d);
            return true;
        });
        return drivers;
    }
    static World& world() { return World::Current(); }
    // A new fixture is built for each test, so each starts with its own world.
    World ownWorld;
};

TEST_F(AIContentTest, ComputerCarTemplatesCarryTheirSideDriverAndOneBodyCollider) {
    struct Case {
        const char* name;
        const char* tag;
        bool red;
        float maxTorque;
    };
    for (const Case& c :
         {Case{"Enemy0", names::kEnemy, true, 480.0f}, Case{"Enemy1", names::kEnemy, true, 480.0f},
          Case{"Enemy2", names::kEnemy, true, 480.0f}, Case{"Boss0", names::kEnemy, true, 690.0f},
          Case{"Ally0", names::kAlly, false, 480.0f}, Case{"Ally1", names::kAlly, false, 480.0f}}) {
        GameObject& car = Make(std::string("cars/") + c.name, {0.0f, 0.6f, 0.0f});
        EXPECT_EQ(car.tag(), c.tag) << c.name;
        EXPECT_EQ(car.GetComponent<Collider>(), nullptr) << c.name;
        EXPECT_EQ(car.GetComponent<Rigidbody>()->mass, 1200.0f) << c.name;
        EXPECT_FALSE(car.GetComponent<ConstantForce>()->enabled()) << c.name;
        GameObject& body = car.transform().Find("Carrozzeria")->gameObject();
        EXPECT_EQ(body.tag(), c.tag) << c.name;
        EXPECT_EQ(body.layer(), Layers::NameToLayer("Vehicle")) << c.name;
        int solid = 0;
        for (Collider* collider : car.GetComponentsInChildren<Collider>(true)) {
            // The condition covers both tests: a trigger or a wheel collider adds 0, any other
            // collider 1.
            solid += collider->isTrigger || dynamic_cast<WheelCollider*>(collider) != nullptr ? 0 : 1;
        }
        EXPECT_EQ(solid, 1) << c.name;
        EXPECT_NE(body.GetComponent<Collider>(), nullptr) << c.name;
        // The count is right only if the car from the previous round is gone, which the destroy
        // and step at the end of the loop see to.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(c.tag).size(), 2u) << c.name;  // the root and its body

        const EnemyCarControl& model = *car.GetComponent<EnemyCarControl>();
        EXPECT_EQ(model.topSpeed, 120.0f) << c.name;
        EXPECT_EQ(model.maxTorque, c.maxTorque) << c.name;
        // A missing driver leaves driverAt at -1, and the comparison below then fails. The indices
        // are places in the car's component list, where the model has to come first.
        int modelAt = -1;
        int driverAt = -1;
        for (std::size_t i = 0; i < car.components().size(); ++i) {
            if (car.components()[i].get() == &model) modelAt = static_cast<int>(i);
            if (dynamic_cast<CombatDriver*>(car.components()[i].get()) != nullptr)
                driverAt = static_cast<int>(i);
        }
        EXPECT_LT(modelAt, driverAt) << c.name << ": the model steps before its driver";
        // The casts give both branches the same pointer type, which the conditional needs; a car
        // without its own side's driver yields null.
        const CombatDriver* driver = c.red ? static_cast<CombatDriver*>(car.GetComponent<EnemyAI>())
                                           : static_cast<CombatDriver*>(car.GetComponent<AllyAI>());
        ASSERT_NE(driver, nullptr) << c.name;
        EXPECT_EQ(driver->layersCollisioneOstacoli, ObstacleMask()) << c.name;
        EXPECT_EQ(driver->layersCollisioneNemici, ObstacleMask()) << c.name;
        EXPECT_EQ(driver->layersCollisionePath, WaypointMask()) << c.name;
        // Equal to the number of waypoints in the Desert loop, which a later test checks.
        EXPECT_EQ(driver->nPath, 32) << c.name;
        EXPECT_EQ(driver->collSensorLength, c.red ? 4 : 3) << c.name;
        EXPECT_EQ(driver->sensorAngle, c.red ? 20 : 30) << c.name;
        EXPECT_EQ(driver->frontSensorPosition, Vector3(0.0f, 0.15f, 2.0f)) << c.name;
        EXPECT_EQ(driver->frontSideSensorPosition, 0.8f) << c.name;
        Destroy(car);
        // A step of zero seconds lets the destroyed car be removed without moving time on.
        world().Step(0.0f);
    }
}

TEST_F(AIContentTest, EveryComputerCarSeesACarParkedAheadAndNeverItsOwnBody) {
    // Each computer car, standing on flat ground at its rest height and facing every way, casts its
    // eight rays once alone and once with a car of each kind parked ahead, 1.8 m or less from its
    // nose (within the shorter sensors of the allies).
    Ground();
    constexpr float kRestHeight = 0.525f;  // wheel tops at the root, half the travel and a radius up
    for (const char* name : {"Enemy0", "Enemy1", "Enemy2", "Boss0", "Ally0", "Ally1"}) {
        for (float yaw : {0.0f, 10.0f, 20.0f, 45.0f, 90.0f, 160.0f, 180.0f, 200.0f, 270.0f, 345.0f}) {
            GameObject& car = Make(std::string("cars/") + name, {0.0f, kRestHeight, 0.0f}, yaw);
            CombatDriver& driver = *car.GetComponent<CombatDriver>();
            // No step is run, so the new transforms are passed to the physics world by hand before
            // the rays are cast.
            Physics::SyncTransforms();
            driver.sens();
            // With nothing else standing near, any hit counted here is on the car itself.
            EXPECT_EQ(driver.avoid, 0) << name << " facing " << yaw << " meets its own body";
            // The 6 m run from centre to centre along the car's own heading; the parked car gets
            // the same yaw, so the two stand in line.
            const Vector3 ahead = car.transform().position() + car.transform().forward() * 6.0f;
            for (const char* other : {"Car0", "Car1", "Car2", "Enemy0", "TestEnemy"}) {
                GameObject& parked = Make(std::string("cars/") + other, ahead, yaw);
                Physics::SyncTransforms();
                driver.sens();
                EXPECT_GT(driver.avoid, 0) << name << " facing " << yaw << " does not see " << other;
                // Removed before the next kind is tried; a car left standing could satisfy the
                // next check in its place.
                Destroy(parked);
                world().Step(0.0f);
            }
            Destroy(car);
            world().Step(0.0f);
        }
    }
}

TEST_F(AIContentTest, BehindAParkedCarAComputerCarSeesItAndSteersRoundOrBrakes) {
    // "AITest_Parked": an enemy starts 15 m behind a parked car; its target, the player's car (which
    // nobody drives), stands 25 m beyond that and a little to the right, in sight past the parked
    // car, so the chase alone would clip the parked car's corner.
    SceneManager::LoadSceneNow("AITest_Parked");
    GameObject* enemy = GameObject::Find("Enemy0");
    GameObject* parked = GameObject::Find("Parked");
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(parked, nullptr);
    const CombatDriver& driver = *enemy->GetComponent<CombatDriver>();
    const EnemyCarControl& model = *enemy->GetComponent<EnemyCarControl>();
    // A copy taken before the first step, to measure how far the parked car is pushed.
    const Vector3 parkedAt = parked->transform().position();
    float seenAt = -1.0f;  // distance between the cars' centres when avoid first counted a hit
    bool avoided = false;  // the rays' decision drove the car: slow (0.3) or brake (-1)
    float steer = 0.0f;    // the largest steer while avoiding
    bool passed = false;   // the enemy's centre went past the parked car's
    for (int i = 0; i < 750 && !passed; ++i) {  // 15 s at most
        world().Step(0.02f);
        if (driver.avoid > 0) {
            // The negative start value marks that nothing was seen yet, so the distance is stored
            // once, at the first hit.
            if (seenAt < 0.0f)
                seenAt = math::Distance(enemy->transform().position(), parked->transform().position());
            // Compared exactly: frames in which a ray hits but forward has some other value do not
            // count as avoiding, and their steer is left out.
            if (model.forward == 0.3f || model.forward == -1.0f) {
                avoided = true;
                steer = std::max(steer, std::fabs(model.turn));
            }
        }
        // The enemy drives towards larger z, so passing means its centre is more than 1 m further
        // along z.
        passed = enemy->transform().position().z > parked->transform().position().z + 1.0f;
    }
    const float pushed = math::Distance(parked->transform().position(), parkedAt);
    std::printf(
        "[ figure   ] first seen %.2f m centre to centre; avoiding, steer up to %.2f; parked car moved %.2f "
        "m\n",
        seenAt, steer, pushed);
    EXPECT_GT(seenAt, 0.0f) << "the parked car never counted in avoid";
    EXPECT_TRUE(avoided);
    EXPECT_GE(steer, 0.5f);
    EXPECT_TRUE(passed);
    // A push of less than half a metre is allowed, so a light touch does not fail the test.
    EXPECT_LT(pushed, 0.5f) << "it went through the parked car, not round it";
}

TEST_F(AIContentTest, TheDesertLoopIsThirtyTwoWaypointsOnAClearDrivableRing) {
    // The arena is created too, because its obstacles are what the linecasts below could hit.
    Make("arenas/Desert");
    GameObject& loop = Make("arenas/DesertPath");
    EXPECT_EQ(loop.name(), names::kPath);
    // Linecasts follow without a step, so the physics world has to be told of the new transforms
    // first.
    Physics::SyncTransforms();
    const auto& waypoints = loop.children();
    ASSERT_EQ(waypoints.size(), 32u);
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const GameObject& w = *waypoints[i];
        // Names are padded to two digits, as in WP05 and WP31.
        const std::string name = std::string("WP") + (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(w.name(), name);
        EXPECT_EQ(w.tag(), names::kWaypoint) << name;
        EXPECT_EQ(w.layer(), Layers::NameToLayer("Waypoint")) << name;
        const auto* sphere = w.GetComponent<SphereCollider>();
        ASSERT_NE(sphere, nullptr) << name;
        EXPECT_TRUE(sphere->isTrigger) << name;
        EXPECT_EQ(sphere->radius, 1.0f) << name;

        const Vector3 a = w.transform().position();
        // The remainder closes the ring: after waypoint 31 comes (31 + 1) % 32 = 0.
        const Vector3 b = waypoints[(i + 1) % waypoints.size()]->transform().position();
        const float gap = math::Distance(a, b);
        EXPECT_GE(gap, 8.0f) << name;
        EXPECT_LE(gap, 15.0f) << name;
        // A car's width either side of the line between two waypoints meets no obstacle.
        const Vector3 side = math::Normalized(math::Cross(b - a, math::kUp)) * 2.0f;
        // Three parallel lines are tested: 2 m to one side, the centre, and 2 m to the other.
        for (float offset : {-1.0f, 0.0f, 1.0f}) {
            const Vector3 lift(0.0f, -0.5f, 0.0f);  // 0.5 m above the ground
            EXPECT_FALSE(
                Physics::Linecast(a + lift + side * offset, b + lift + side * offset, ObstacleMask()))
                << name << " offset " << offset;
        }
    }
}

TEST_F(AIContentTest, TheAITestSceneHasTheMatchObjectWithoutAManagerAndBothSides) {
    SceneManager::LoadSceneNow("AITest");
    GameObject* match = match::FindByName();
    ASSERT_NE(match, nullptr);
    EXPECT_NE(match->GetComponent<InputManager>(), nullptr);
    EXPECT_NE(match->GetComponent<P2_InputManager>(), nullptr);
    // The helpers have to cope with a match object that has no manager: null here and false below.
    EXPECT_EQ(match::PauseExitManager(), nullptr);
    EXPECT_FALSE(match::IsLapRace());
    EXPECT_NE(GameObject::Find(names::kUI), nullptr);
    EXPECT_NE(GameObject::FindWithTag(names::kCameraPivot), nullptr);
    EXPECT_TRUE(GameObject::FindWithTag(names::kPlayer)->GetComponent<TevosCarController>()->enabled());

    // Two seconds of game time, by which each driver must have started, filled its path and found
    // a target.
    for (int i = 0; i < 100; ++i) world().Step(0.02f);
    int red = 0;
    int blue = 0;
    for (CombatDriver* d : Drivers()) {
        (d->GetComponent<EnemyAI>() != nullptr ? red : blue) += 1;
        EXPECT_EQ(d->path.size(), 32u) << d->gameObject().name();
        EXPECT_TRUE(d->nemico) << d->gameObject().name();
        EXPECT_TRUE(d->started) << d->gameObject().name();
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(blue, 1);
}

TEST_F(AIContentTest, InTheLoopSceneTheEnemiesAloneWalkTheLoopAtThePathSpeed) {
    SceneManager::LoadSceneNow("AITest_Loop");
    EXPECT_EQ(GameObject::FindWithTag(names::kPlayer), nullptr);
    EXPECT_EQ(GameObject::FindWithTag(names::kAlly), nullptr);
    for (int i = 0; i < 1000; ++i) world().Step(0.02f);  // 20 s: both cars are on the loop by now
    std::vector<int> before;
    // These values are later paired with drivers[i], which relies on Drivers returning the same
    // cars in the same order both times.
    for (CombatDriver* d : Drivers()) before.push_back(d->currentPath);
    ASSERT_EQ(before.size(), 2u);
    float slowest = 1000.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 250; ++i) {
        world().Step(0.02f);
        for (CombatDriver* d : Drivers()) {
            slowest = std::min(slowest, d->GetComponent<EnemyCarControl>()->carspeed);
            fastest = std::max(fastest, d->GetComponent<EnemyCarControl>()->carspeed);
        }
    }
    const std::vector<CombatDriver*> drivers = Drivers();
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        EXPECT_FALSE(drivers[i]->nemico);
        EXPECT_TRUE(drivers[i]->pathF);
        // Adding 32 keeps the difference from going negative when a car passes the end of the
        // loop: from 30 to 1 is (1 - 30 + 32) % 32 = 3.
        const int advanced = (drivers[i]->currentPath - before[i] + 32) % 32;
        EXPECT_GE(advanced, 3) << drivers[i]->gameObject().name();  // 5 s at 30 km/h: about 42 m
        EXPECT_LE(advanced, 4) << drivers[i]->gameObject().name();
    }
    // Both limits are in km/h, around the path speed of 30, and hold for both cars over every step
    // of the 5 s.
    EXPECT_GT(slowest, 27.0f);
    EXPECT_LT(fastest, 32.0f);
}

}  // namespace
