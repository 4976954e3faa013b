// The three arenas as their scenes load them: each level's four scenes stand in its own arena; the
// computer cars' loops are clear and on the ground; cars from every spawn point land, drive off
// and find a standing player; the Roundabout's pit and channel reach below the fall-out height;
// every player start has open ground ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cars/EnemyScript/Spawn.h"
#include "match/RaceManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

constexpr float kDt = 0.02f;
/// The height at or below which the fall-out check takes a car away.
constexpr float kFallOutHeight = -10.0f;

struct Level {
    const char* name;  // also the name of the arena's root object in its scenes
    const char* survival;
    const char* modes[4];
    int spawnPoints;
};
const Level kLevels[] = {
    {"Desert", "Desert", {"Desert", "Desert_DeathMatch", "Desert_MP", "Desert_MP_DeathMatch"}, 6},
    {"City", "City", {"City", "City_DeathMatch", "City_MP", "City_MP_DeathMatch"}, 2},
    {"Roundabout",
     "Roundabout",
     {"Roundabout", "Roundabout_DeathMatch", "Roundabout_MP", "Roundabout_MP_DeathMatch"},
     4},
};

/// Every layer a plain cast sees: what a car would run into.
LayerMask Solid() {
    return Layers::GetMask({"Default", "Vehicle"});
}

class ArenaContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogVerbose(false);
        LoadLayers();
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    void TearDown() override { world.Clear(); }

    void Load(const std::string& scene) {
        world.Clear();
        SceneManager::LoadSceneNow(scene);
        world.Step(kDt);  // the first frame: the manager finds no car and only marks the mode
        Physics::SyncTransforms();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s / kDt)); ++i) world.Step(kDt);
    }
    static std::vector<GameObject*> EnemyRoots() {
        std::vector<GameObject*> roots;
        for (GameObject* o : GameObject::FindGameObjectsWithTag(names::kEnemy)) {
            if (o->parent() == nullptr) roots.push_back(o);
        }
        return roots;
    }
    /// Asks a spawn point for one car and returns it once delivered.
    GameObject* Deliver(Spawn& spawn) {
        spawn.SetEnabled(true);
        spawn.spawnValue = true;
        world.Step(kDt);
        spawn.SetEnabled(false);
        const std::vector<GameObject*> cars = EnemyRoots();
        return cars.size() == 1 ? cars[0] : nullptr;
    }
    static std::vector<Spawn*> SpawnPoints() {
        std::vector<Spawn*> points;
        const RaceManager* m = GameObject::Find(names::kRaceManager)->GetComponent<RaceManager>();
        for (const Ref<GameObject>& p : m->spawnPoints) points.push_back(p->GetComponent<Spawn>());
        return points;
    }
    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    /// The height of the first solid surface below a point, or NaN when there is none.
    static float GroundBelow(const Vector3& at) {
        RaycastHit hit;
        if (!Physics::Raycast(at, Vector3(0.0f, -1.0f, 0.0f), hit, 100.0f, Solid())) return std::nanf("");
        return hit.point.y;
    }

    World world;
};

TEST_F(ArenaContentTest, EachLevelsFourScenesStandInItsOwnArena) {
    for (const Level& level : kLevels) {
        for (const char* scene : level.modes) {
            SCOPED_TRACE(scene);
            Load(scene);
            for (const Level& other : kLevels) {
                EXPECT_EQ(GameObject::Find(other.name) != nullptr, &other == &level) << other.name;
            }
            GameObject* loop = GameObject::Find(names::kPath);
            ASSERT_NE(loop, nullptr);
            ASSERT_EQ(loop->children().size(), 32u);
            // The loop and the pick-up points lie on this arena's ground.
            for (const auto& w : loop->children()) {
                EXPECT_NEAR(GroundBelow(w->transform().position()), 0.0f, 0.1f) << w->name();
            }
            const GameObject* spawner = GameObject::Find("PowerUps");
            ASSERT_NE(spawner, nullptr);
            for (const auto& point : spawner->children()) {
                EXPECT_NEAR(GroundBelow(point->transform().position()), 0.0f, 0.1f) << point->name();
            }
        }
    }
}

TEST_F(ArenaContentTest, EachLoopIsThirtyTwoClearWaypointsAlongTheRoads) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.name);
        Load(level.survival);
        const auto& waypoints = GameObject::Find(names::kPath)->children();
        ASSERT_EQ(waypoints.size(), 32u);
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            const GameObject& w = *waypoints[i];
            EXPECT_EQ(w.name(), std::string("WP") + (i < 10 ? "0" : "") + std::to_string(i));
            EXPECT_EQ(w.tag(), names::kWaypoint);
            const Vector3 a = w.transform().position();
            const Vector3 b = waypoints[(i + 1) % waypoints.size()]->transform().position();
            const float gap = math::Distance(a, b);
            EXPECT_GE(gap, 8.0f) << w.name();
            EXPECT_LE(gap, 15.0f) << w.name();
            // A car's width either side of the line to the next waypoint meets nothing.
            const Vector3 side = math::Normalized(math::Cross(b - a, math::kUp)) * 2.0f;
            for (float offset : {-1.0f, 0.0f, 1.0f}) {
                for (float height : {-0.5f, 0.5f}) {
                    const Vector3 lift(0.0f, height, 0.0f);
                    EXPECT_FALSE(
                        Physics::Linecast(a + lift + side * offset, b + lift + side * offset, Solid()))
                        << w.name() << " offset " << offset << " height " << height;
                }
            }
        }
    }
}

TEST_F(ArenaContentTest, EverySpawnPointsCarLandsAndDrivesOff) {
    for (const Level& level : kLevels) {
        Load(level.survival);
        const std::size_t points = SpawnPoints().size();
        ASSERT_EQ(points, static_cast<std::size_t>(level.spawnPoints)) << level.name;
        for (std::size_t k = 0; k < points; ++k) {
            SCOPED_TRACE(std::string(level.name) + " point " + std::to_string(k + 1));
            Load(level.survival);
            Spawn& spawn = *SpawnPoints()[k];
            const Vector3 start = spawn.spawnPoint->transform().position();
            GameObject* car = Deliver(spawn);
            ASSERT_NE(car, nullptr);
            Seconds(1.5f);
            EXPECT_NEAR(car->transform().position().y, 0.5f, 0.5f) << "on the ground";
            EXPECT_GT(glm::dot(car->transform().up(), math::kUp), 0.9f) << "on its wheels";
            // Out of its garage before the door comes back.
            Seconds(4.4f);
            EXPECT_GT(Flat(car->transform().position(), start), 8.0f);
            if (GameObject* door = spawn.chiusuraGarage.Get()) {
                EXPECT_FALSE(door->activeSelf());
                Seconds(0.3f);
                EXPECT_TRUE(door->activeSelf());
                EXPECT_GT(Flat(car->transform().position(), door->transform().position()), 3.0f);
            }
        }
    }
}

TEST_F(ArenaContentTest, AComputerCarFromEveryPointReachesAStandingPlayerWithinTwentySeconds) {
    for (const Level& level : kLevels) {
        for (int k = 0; k < level.spawnPoints; ++k) {
            SCOPED_TRACE(std::string(level.name) + " point " + std::to_string(k + 1));
            Load(level.survival);
            // The player's car where the match puts it, facing the way the showroom left it.
            const Vector3 at = GameObject::Find("PlayerSpawn")->transform().position();
            auto tmpl = std::dynamic_pointer_cast<Template>(
                AssetLibrary::Instance().Load(Template::kKind, Value("cars/Car0")));
            GameObject& player = Instantiate(tmpl, at, math::Euler(0.0f, 180.0f, 0.0f));
            world.Step(kDt);
            GameObject* car = Deliver(*SpawnPoints()[static_cast<std::size_t>(k)]);
            ASSERT_NE(car, nullptr);
            float nearest = 1e9f;
            for (int step = 0; step < static_cast<int>(20.0f / kDt) && nearest >= 6.0f; ++step) {
                world.Step(kDt);
                nearest = std::min(
                    nearest, math::Distance(car->transform().position(), player.transform().position()));
            }
            EXPECT_LT(nearest, 6.0f);
        }
    }
}

TEST_F(ArenaContentTest, TheRoundaboutPitAndChannelReachBelowTheFallOutHeight) {
    Load("Roundabout");
    const auto centreOf = [](const char* name) {
        const GameObject* o = GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o != nullptr ? o->transform().position() : Vector3(0.0f);
    };
    const Vector3 up(0.0f, 5.0f, 0.0f);
    const Vector3 pit = centreOf("Pit_Floor");
    EXPECT_LT(GroundBelow(Vector3(pit.x, 0.0f, pit.z) + up), kFallOutHeight - 5.0f)
        << "a car falling in passes the fall-out height";
    // The channel: deep away from the bridge, the bridge itself at ground level.
    const Vector3 bed = centreOf("Bed");
    const Vector3 bridge = centreOf("BridgePiece_2");
    EXPECT_LT(GroundBelow(Vector3(bed.x + 40.0f, 0.0f, bed.z) + up), kFallOutHeight);
    EXPECT_NEAR(GroundBelow(Vector3(bridge.x, 0.0f, bridge.z) + up), 0.0f, 0.05f);
    // Railings keep cars out of the channel away from the bridge; the way over the bridge is open.
    const Vector3 across(0.0f, 0.0f, 20.0f);
    EXPECT_TRUE(Physics::Linecast(Vector3(bed.x + 40.0f, 0.5f, bed.z) + across,
                                  Vector3(bed.x + 40.0f, 0.5f, bed.z), Solid()));
    EXPECT_FALSE(Physics::Linecast(Vector3(bridge.x, 0.5f, bridge.z) + across,
                                   Vector3(bridge.x, 0.5f, bridge.z) - across, Solid()))
        << "over the bridge";
}

TEST_F(ArenaContentTest, EveryPlayerStartHasTenMetresOfOpenGroundAhead) {
    for (const Level& level : kLevels) {
        for (const char* scene : level.modes) {
            Load(scene);
            for (const char* start : {"PlayerSpawn", "PlayerSpawn2", "PlayerSpawnP2"}) {
                const GameObject* spawn = GameObject::Find(start);
                if (spawn == nullptr) continue;
                SCOPED_TRACE(std::string(scene) + " " + start);
                // The carried cars face the way the showroom left them: toward -z.
                const Vector3 from = spawn->transform().position();
                const Vector3 ahead(0.0f, 0.0f, -10.0f);
                EXPECT_NEAR(GroundBelow(from), 0.0f, 0.05f);
                EXPECT_NEAR(GroundBelow(from + ahead), 0.0f, 0.05f);
                for (float side : {-1.2f, 0.0f, 1.2f}) {
                    for (float height : {-0.3f, 0.6f}) {
                        const Vector3 offset(side, height, 0.0f);
                        EXPECT_FALSE(Physics::Linecast(from + offset, from + offset + ahead, Solid()))
                            << "side " << side << " height " << height;
                    }
                }
            }
        }
    }
}

}  // namespace
