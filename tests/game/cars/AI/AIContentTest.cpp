// The combat drivers' content: the computer car templates, the Desert waypoint loop and the two
// development scenes, loaded from the game's content folder.
#include <gtest/gtest.h>

#include <algorithm>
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

class AIContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    static GameObject& Make(const std::string& name, Vector3 at = Vector3(0.0f)) {
        auto tmpl =
            std::dynamic_pointer_cast<Template>(AssetLibrary::Instance().Load(Template::kKind, Value(name)));
        return Instantiate(tmpl, at, math::kIdentity);
    }
    static std::vector<CombatDriver*> Drivers() {
        std::vector<CombatDriver*> drivers;
        world().ForEachObject([&](GameObject& o) {
            if (auto* d = o.GetComponent<CombatDriver>()) drivers.push_back(d);
            return true;
        });
        return drivers;
    }
    static World& world() { return World::Current(); }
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
            solid += collider->isTrigger || dynamic_cast<WheelCollider*>(collider) != nullptr ? 0 : 1;
        }
        EXPECT_EQ(solid, 1) << c.name;
        EXPECT_NE(body.GetComponent<Collider>(), nullptr) << c.name;
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(c.tag).size(), 2u) << c.name;  // the root and its body

        const EnemyCarControl& model = *car.GetComponent<EnemyCarControl>();
        EXPECT_EQ(model.topSpeed, 120.0f) << c.name;
        EXPECT_EQ(model.maxTorque, c.maxTorque) << c.name;
        int modelAt = -1;
        int driverAt = -1;
        for (std::size_t i = 0; i < car.components().size(); ++i) {
            if (car.components()[i].get() == &model) modelAt = static_cast<int>(i);
            if (dynamic_cast<CombatDriver*>(car.components()[i].get()) != nullptr)
                driverAt = static_cast<int>(i);
        }
        EXPECT_LT(modelAt, driverAt) << c.name << ": the model steps before its driver";
        const CombatDriver* driver = c.red ? static_cast<CombatDriver*>(car.GetComponent<EnemyAI>())
                                           : static_cast<CombatDriver*>(car.GetComponent<AllyAI>());
        ASSERT_NE(driver, nullptr) << c.name;
        EXPECT_EQ(driver->layersCollisioneOstacoli, ObstacleMask()) << c.name;
        EXPECT_EQ(driver->layersCollisioneNemici, ObstacleMask()) << c.name;
        EXPECT_EQ(driver->layersCollisionePath, WaypointMask()) << c.name;
        EXPECT_EQ(driver->nPath, 32) << c.name;
        EXPECT_EQ(driver->collSensorLength, c.red ? 4 : 3) << c.name;
        EXPECT_EQ(driver->sensorAngle, c.red ? 20 : 30) << c.name;
        EXPECT_EQ(driver->frontSensorPosition, Vector3(0.0f, 0.5f, 2.2f)) << c.name;
        EXPECT_EQ(driver->frontSideSensorPosition, 0.9f) << c.name;
        Destroy(car);
        world().Step(0.0f);
    }
}

TEST_F(AIContentTest, TheDesertLoopIsThirtyTwoWaypointsOnAClearDrivableRing) {
    Make("arenas/Desert");
    GameObject& loop = Make("arenas/DesertPath");
    EXPECT_EQ(loop.name(), names::kPath);
    Physics::SyncTransforms();
    const auto& waypoints = loop.children();
    ASSERT_EQ(waypoints.size(), 32u);
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const GameObject& w = *waypoints[i];
        const std::string name = std::string("WP") + (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(w.name(), name);
        EXPECT_EQ(w.tag(), names::kWaypoint) << name;
        EXPECT_EQ(w.layer(), Layers::NameToLayer("Waypoint")) << name;
        const auto* sphere = w.GetComponent<SphereCollider>();
        ASSERT_NE(sphere, nullptr) << name;
        EXPECT_TRUE(sphere->isTrigger) << name;
        EXPECT_EQ(sphere->radius, 1.0f) << name;

        const Vector3 a = w.transform().position();
        const Vector3 b = waypoints[(i + 1) % waypoints.size()]->transform().position();
        const float gap = math::Distance(a, b);
        EXPECT_GE(gap, 8.0f) << name;
        EXPECT_LE(gap, 15.0f) << name;
        // A car's width either side of the line between two waypoints meets no obstacle.
        const Vector3 side = math::Normalized(math::Cross(b - a, math::kUp)) * 2.0f;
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
    EXPECT_EQ(match::PauseExitManager(), nullptr);
    EXPECT_FALSE(match::IsLapRace());
    EXPECT_NE(GameObject::Find(names::kUI), nullptr);
    EXPECT_NE(GameObject::FindWithTag(names::kCameraPivot), nullptr);
    EXPECT_TRUE(GameObject::FindWithTag(names::kPlayer)->GetComponent<TevosCarController>()->enabled());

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
        const int advanced = (drivers[i]->currentPath - before[i] + 32) % 32;
        EXPECT_GE(advanced, 3) << drivers[i]->gameObject().name();  // 5 s at 30 km/h: about 42 m
        EXPECT_LE(advanced, 4) << drivers[i]->gameObject().name();
    }
    EXPECT_GT(slowest, 27.0f);
    EXPECT_LT(fastest, 32.0f);
}

}  // namespace
