// The survival scenes as shipped: each holds its arena, the survival kit and a manager wired to
// them, with the level index and name the level list and the resume use.
#include "cars/Driving/TevosCarController.h"
#include "cars/EnemyScript/Respawn.h"
#include "cars/EnemyScript/Spawn.h"
#include "cars/Nitro/NitroSystem.h"
#include "frontend/Menu/LevelMenuManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

// Uses the survival fixture for its helpers, but loads the real scenes by name instead of calling
// Build, so the checks see the scene data itself and not an arena put together by the rig.
class SurvivalContentTest : public SurvivalTest {
protected:
    /// Loads a scene without running a frame.
    static void Load(const std::string& scene) { SceneManager::LoadSceneNow(scene); }
};

TEST_F(SurvivalContentTest, EachSurvivalSceneCarriesTheKitAndAManagerWiredToIt) {
    // What differs between the scenes: arenaId is the index into both lists of the level menu,
    // points the number of spawn points, and doors whether the spawners refer to a garage door.
    struct Case {
        const char* scene;
        int arenaId;
        int points;
        bool doors;
    };
    // Desert_Test is a variant of Desert and shares its arena 0, so it has no entry of its own in
    // the level list.
    const Case cases[] = {{"Desert", 0, 6, false},
                          {"City", 1, 2, true},
                          {"Roundabout", 2, 4, false},
                          {"Desert_Test", 0, 6, false}};
    // The level list of the menu: the resume loads Scenes[ArenaId].
    const Value levels = ReadJsonFile(Content::Path("templates/menu/screens/LevelMenu.json"));
    std::vector<std::string> scenes;
    std::vector<std::string> arenaNames;
    // Walks the whole JSON tree, so the test does not depend on where in the screen the lists sit.
    // It is a std::function because the lambda calls itself. Entries are appended in the order
    // found, so an index is only right while each list occurs once.
    std::function<void(const Value&)> find = [&](const Value& v) {
        if (v.IsObject()) {
            if (const Value* s = v.Find("Scenes")) {
                for (const Value& e : s->AsArray()) scenes.push_back(e.AsString());
            }
            if (const Value* n = v.Find("names")) {
                for (const Value& e : n->AsArray()) arenaNames.push_back(e.AsString());
            }
            // This goes through the two lists a second time, but their entries are strings, which
            // are neither object nor array, so nothing is added twice.
            for (const auto& [key, member] : v.AsObject()) find(member);
        } else if (v.IsArray()) {
            for (const Value& e : v.AsArray()) find(e);
        }
    };
    find(levels);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        GameObject* match = GameObject::Find(names::kRaceManager);
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->tag(), names::kRaceManagerTag);
        RaceManager* m = match->GetComponent<RaceManager>();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(match->GetComponent<InputManager>(), nullptr);
        ASSERT_LT(static_cast<std::size_t>(c.arenaId), scenes.size());
        // Scenes[0] is "Desert", which is also what a resume of arena 0 loads, so the name of the
        // variant cannot match here.
        if (std::string(c.scene) != "Desert_Test") {
            EXPECT_EQ(scenes[static_cast<std::size_t>(m->ArenaId)], c.scene);
        }
        EXPECT_EQ(m->ArenaId, c.arenaId);
        EXPECT_EQ(m->ArenaName, arenaNames[static_cast<std::size_t>(c.arenaId)]);
        ASSERT_TRUE(m->playerSpawn);
        EXPECT_EQ(m->playerSpawn->name(), "PlayerSpawn");
        EXPECT_NE(GameObject::Find("Path"), nullptr);
        EXPECT_NE(GameObject::Find(names::kUI), nullptr);

        EXPECT_EQ(m->numberOfSpawnPoint, c.points);
        ASSERT_EQ(m->spawnPoints.size(), static_cast<std::size_t>(c.points));
        // Each point carries a normal and a boss spawner. Both must load switched off, or they
        // would already be running when the scene starts.
        for (const Ref<GameObject>& point : m->spawnPoints) {
            ASSERT_TRUE(point);
            const Spawn* spawn = point->GetComponent<Spawn>();
            const SpawnBoss* boss = point->GetComponent<SpawnBoss>();
            ASSERT_TRUE(spawn != nullptr && boss != nullptr);
            EXPECT_FALSE(spawn->enabled());
            EXPECT_FALSE(boss->enabled());
            // An ASSERT, because the loop below indexes three entries. The prefabs are numbered
            // from 0, so the order Enemy0, Enemy1, Enemy2 is checked as well.
            ASSERT_EQ(spawn->enemies.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(spawn->enemies[i]->name, "cars/Enemy" + std::to_string(i));
            ASSERT_EQ(boss->enemis.size(), 1u);
            EXPECT_EQ(boss->enemis[0]->name, "cars/Boss0");
            // Only whether the reference is set counts; of these scenes City alone has doors.
            EXPECT_EQ(static_cast<bool>(spawn->chiusuraGarage), c.doors);
            EXPECT_EQ(static_cast<bool>(boss->chiusuraGarage), c.doors);
        }

        ASSERT_TRUE(m->DynamicPrefab);
        // The crate is examined on the prefab's prototype, so no copy has to be placed in the
        // scene.
        const GameObject& crate = *m->DynamicPrefab->prototype;
        EXPECT_EQ(crate.name(), "Crate_Dynamic");
        EXPECT_EQ(crate.tag(), names::kDynamic);
        EXPECT_NE(crate.GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(crate.GetComponent<Collider>(), nullptr);
        EXPECT_NE(crate.GetComponent<Respawn>(), nullptr);
        EXPECT_EQ(m->DynamicNum, 3);
        ASSERT_EQ(m->DynamicPosition.size(), 3u);
        // The names count from 1 and the list from 0: entry 0 is DynamicPos_1 and entry 2 is
        // DynamicPos_3.
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_EQ(m->DynamicPosition[j]->name(), "DynamicPos_" + std::to_string(j + 1));
        ASSERT_TRUE(m->DynamicFolder);
        EXPECT_EQ(m->DynamicFolder->name(), "DynamicFolder");

        // The tuning is the same in all four scenes. Whoever changes it in a scene has to change
        // it here too.
        EXPECT_EQ(m->enemysPerRound, 1);
        EXPECT_EQ(m->spawnDelay, 5);
        EXPECT_FLOAT_EQ(m->RoundDelay, 5.0f);
        EXPECT_FLOAT_EQ(m->NoMoveTime, 10.0f);
        EXPECT_FLOAT_EQ(m->NoMoveSensibility, 0.3f);
        EXPECT_TRUE(m->debugCountdown);

        // Paths below the HUD root, matched by object name, so renaming or moving one of these
        // objects in a scene shows up here.
        for (const char* path :
             {"EnemyCountBackground/enemyCount", "Mask/RoundCounter", "InGameMessages/InGameMessagesText",
              "GameOver/GameOverText", "GameOver/GameOver", "LoadingMenu"}) {
            EXPECT_NE(GameObject::Find(names::kUI)->transform().Find(path), nullptr) << path;
        }
        EXPECT_FALSE(hudText("InGameMessages/InGameMessagesText").enabled());
        // The argument true takes in switched-off objects too. The order matters: the lap race
        // manager uses the panel's first text for its result, so another text placed before
        // GameOverText would receive it.
        std::vector<Text*> panelTexts = hud("GameOver").GetComponentsInChildren<Text>(true);
        ASSERT_FALSE(panelTexts.empty());
        EXPECT_EQ(panelTexts[0]->gameObject().name(), "GameOverText") << "the first text of the result panel";
        EXPECT_NE(hud("LoadingMenu").GetComponent<LoadMen>(), nullptr);

        GameObject* car = GameObject::FindWithTag(names::kPlayer);
        // Only the variant can be played without the menu, so it alone holds a car. The car must
        // be switched off as loaded, because turning it on is the work of the match set-up.
        if (std::string(c.scene) == "Desert_Test") {
            // As the menu leaves the chosen car: a root, with its controller, health and nitro off.
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(car->parent(), nullptr);
            EXPECT_FALSE(car->GetComponent<TevosCarController>()->enabled());
            EXPECT_FALSE(car->GetComponent<Health>()->enabled());
            for (NitroSystem* nitro : car->GetComponentsInChildren<NitroSystem>(true))
                EXPECT_FALSE(nitro->enabled());
        } else {
            EXPECT_EQ(car, nullptr) << "the menu brings the car";
        }
        // Empties the world, so that the searches by name and tag in the next case cannot find
        // objects of this scene.
        world.Clear();
    }
}

// Takes up where the check of the loaded data ends: the car that was loaded with controller,
// health and nitro off has to be placed and switched on by the manager, and the first round has to
// come.
TEST_F(SurvivalContentTest, TheTestVariantRunsTheFirstRoundWithTheMenusCar) {
    Load("Desert_Test");
    Seconds(0.1f);
    RaceManager& m = manager();
    ASSERT_TRUE(m.matchRunning());
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform().position().x, m.playerSpawn->transform().position().x, 0.1f);
    EXPECT_NEAR(car->transform().position().z, m.playerSpawn->transform().position().z, 0.1f);
    EXPECT_TRUE(car->GetComponent<TevosCarController>()->enabled());
    EXPECT_TRUE(car->GetComponent<Health>()->enabled());
    for (NitroSystem* nitro : car->GetComponentsInChildren<NitroSystem>(true)) EXPECT_TRUE(nitro->enabled());
    // The scene waits its RoundDelay of 5 s before spawning, so 10 s leaves room for the spawn
    // itself.
    ASSERT_TRUE(StepUntil([&m] { return m.spawn == RaceManager::Round; }, 10.0f));
    world.Step(kDt);
    // enemysPerRound is 1, and an enemy car carries the tag on two objects.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(names::kEnemy).size(), 2u) << "one car, root and body";
    // One crate for each of the three DynamicPos objects.
    EXPECT_EQ(CountNamed("Crate_Dynamic"), 3);
}

}  // namespace
