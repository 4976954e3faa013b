/*
 * Runs spawn points from the real content and counts the cars they deliver. Point builds a
 * one-object scene from JSON text and moves its root into the world; a test then enables the
 * component, sets spawnValue, or both, and steps frames until delivery. A request is a flag rather
 * than a queue, so two made before a delivery yield one car. It also outlasts the time the
 * component is off.
 */
#include <gtest/gtest.h>

#include "cars/EnemyScript/Spawn.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"

namespace {

using namespace platform;

class SpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        // A fixed seed keeps any random choice the same from run to run.
        world.random().Seed(3);
    }
    GameObject& Point(const char* name, const char* tmpl = "spawn/SpawnPoint") {
        auto built = BuildScene(ParseSpec(std::string(R"({"objects": [{"template": ")") + tmpl +
                                          R"(", "name": ")" + name + R"("}]})"),
                                "t");
        return world.AddRoot(std::move(built.roots.front()));
    }
    static Value ParseSpec(const std::string& json);
    int Cars(const char* tag = "Enemy") const {
        int n = 0;
        // Counts roots only, so a tagged child of a car is not taken for another car.
        for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) n += o->parent() == nullptr ? 1 : 0;
        return n;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    World world;
};

}  // namespace

#include "platform/data/Json.h"
Value SpawnTest::ParseSpec(const std::string& json) {
    return ParseJson(json, "test");
}

namespace {

TEST_F(SpawnTest, ARequestMakesOneCarFacingTheLookAtPoint) {
    GameObject& point = Point("P");
    // Turned a quarter circle so that a car left at its default heading would not pass by chance.
    point.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Spawn& spawn = *point.GetComponent<Spawn>();
    spawn.SetEnabled(true);   // its first start is a request
    spawn.spawnValue = true;  // a second request before delivery still yields one car
    Frames(1);
    EXPECT_FALSE(spawn.spawnValue);
    ASSERT_EQ(Cars(), 1);
    GameObject* car = GameObject::FindWithTag("Enemy");
    const Vector3 toAim =
        math::Normalized(spawn.lookAtPoint->transform().position() - car->transform().position());
    // A dot product above 0.999 allows about 2.5 degrees of error.
    EXPECT_GT(math::Dot(car->transform().forward(), toAim), 0.999f);
    EXPECT_NEAR(math::Distance(car->transform().position(), spawn.spawnPoint->transform().position()), 0.0f,
                1e-4f);
    Frames(5);
    EXPECT_EQ(Cars(), 1);
}

TEST_F(SpawnTest, ARequestWhileOffWaitsForTheComponent) {
    GameObject& point = Point("P");
    Spawn& spawn = *point.GetComponent<Spawn>();
    spawn.spawnValue = true;
    Frames(5);
    EXPECT_EQ(Cars(), 0);
    spawn.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Cars(), 1);
}

// The first delivery opens the door until 6.1 s. The second, at 3.2 s, would keep it hidden until
// 9.2 s if it restarted the wait, so a visible door at 8.7 s rules that out.
TEST_F(SpawnTest, TheDoorHidesSixSecondsFromEachDelivery) {
    GameObject& point = Point("P", "spawn/SpawnPointDoor");
    Spawn& spawn = *point.GetComponent<Spawn>();
    GameObject& door = spawn.chiusuraGarage.Checked();
    spawn.SetEnabled(true);
    Frames(1);  // delivery at t = 0.1
    EXPECT_FALSE(door.activeSelf());
    Frames(30);  // t = 3.1: a second delivery
    spawn.spawnValue = true;
    Frames(1);
    EXPECT_EQ(Cars(), 2);
    spawn.SetEnabled(false);  // the manager switching the point off does not stop the door
    Frames(28);               // t = 6.0
    EXPECT_FALSE(door.activeSelf());
    Frames(2);  // t = 6.2: six seconds after the first delivery
    EXPECT_TRUE(door.activeSelf());
    Frames(25);  // t = 8.7: the second routine hides nothing more and shows it again
    EXPECT_TRUE(door.activeSelf());
}

TEST_F(SpawnTest, ABossPointDeliversFromItsOwnList) {
    GameObject& point = Point("P");
    // The plain Spawn on the same point stays off, so the single car can only come from the boss
    // list.
    point.GetComponent<SpawnBoss>()->SetEnabled(true);
    Frames(1);
    ASSERT_EQ(Cars(), 1);
    EXPECT_EQ(GameObject::FindWithTag("Enemy")->name(), "Boss0");
}

TEST_F(SpawnTest, AnEmptyListIgnoresTheRequest) {
    GameObject& point = Point("P");
    Spawn& spawn = *point.GetComponent<Spawn>();
    // Emptied before enabling, since the first start is itself a request and has to meet the empty
    // list.
    spawn.enemies.clear();
    spawn.SetEnabled(true);
    EXPECT_NO_THROW(Frames(3));
    EXPECT_EQ(Cars(), 0);
}

}  // namespace
