// The deathmatch scenes as shipped: each is the arena with the deathmatch kit, a manager with the
// design's values and team lists, the tagged start and respawn points, "CentralPoint", the pick-up
// spawner and the deathmatch HUD.
#include "cars/EnemyScript/Spawn.h"
#include "combat/PUManager/PowerUpManager.h"
#include "platform/data/SceneManager.h"
#include "tests/support/DeathMatchRig.h"
#include "tests/support/SplitScreenKit.h"

namespace deathmatchtest {
namespace {

using namespace platform;

// Turns a template list into names in list order, so that one comparison checks contents, order
// and length together. An unset slot gives an empty string, which shows up as a mismatch instead
// of a null access.
std::vector<std::string> TemplateNames(const std::vector<TemplateRef>& list) {
    std::vector<std::string> out;
    for (const TemplateRef& t : list) out.push_back(t ? t->name : "");
    return out;
}

// Loads each single-player scene in turn and checks it as loaded, with no frame stepped by the
// test, so the values are those of the scene data and not of a running match. An ASSERT that fails
// leaves the whole test, so the scenes after it are not checked.
TEST_F(DeathMatchTest, EachDeathMatchSceneCarriesTheKitAndAManagerWiredToIt) {
    const struct {
        const char* scene;
        const char* arena;
        float clock;
        // Whether the scene itself holds a car with the player's tag. The three ordinary scenes
        // hold none; the short 60 s test scene does.
        bool carPlaced;
    } cases[] = {{"Desert_DeathMatch", "Desert", 600.0f, false},
                 {"City_DeathMatch", "City", 600.0f, false},
                 {"Roundabout_DeathMatch", "Roundabout", 600.0f, false},
                 {"Desert_DeathMatch_Test", "Desert", 60.0f, true}};
    // Thirteen entries, compared by position: Enemy0 to Enemy2 four times over, then the boss at
    // index 12.
    const std::vector<std::string> red = {"cars/Enemy0", "cars/Enemy1", "cars/Enemy2", "cars/Enemy0",
                                          "cars/Enemy1", "cars/Enemy2", "cars/Enemy0", "cars/Enemy1",
                                          "cars/Enemy2", "cars/Enemy0", "cars/Enemy1", "cars/Enemy2",
                                          "cars/Boss0"};
    // Also thirteen entries: Ally0 and Ally1 take turns, so Ally0 stands at the even indices and
    // closes the list at index 12.
    const std::vector<std::string> blue = {
        "cars/Ally0", "cars/Ally1", "cars/Ally0", "cars/Ally1", "cars/Ally0", "cars/Ally1", "cars/Ally0",
        "cars/Ally1", "cars/Ally0", "cars/Ally1", "cars/Ally0", "cars/Ally1", "cars/Ally0"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneManager::LoadSceneNow(c.scene);
        GameObject* match = GameObject::Find(names::kRaceManager);
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->tag(), names::kRaceManagerTag);
        const auto* m = match->GetComponentExact<RaceManager_DeathMatch>();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->timerFinePartita, c.clock);
        EXPECT_EQ(m->winPoints, 50);
        EXPECT_EQ(m->blueTeamPlayers, 6);
        EXPECT_EQ(m->redTeamPlayers, 6);
        EXPECT_EQ(m->ArenaName, c.arena);
        ASSERT_TRUE(m->playerSpawn);
        EXPECT_EQ(m->playerSpawn->name(), "PlayerSpawn");
        EXPECT_EQ(TemplateNames(m->randomRedComponents), red);
        EXPECT_EQ(TemplateNames(m->randomBlueComponents), blue);

        // Five blue points serve a team of 6 because the player's car is the sixth and starts at
        // PlayerSpawn. The red team is all computer cars and needs a point for each of its 6.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(names::kStartSpawnPointsBlue).size(), 5u);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(names::kStartSpawnPointsRed).size(), 6u);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(names::kSpawnTag).size(), 6u);
        EXPECT_NE(GameObject::Find(names::kCentralPoint), nullptr);
        GameObject* spawner = GameObject::Find("PowerUps");
        ASSERT_NE(spawner, nullptr);
        EXPECT_NE(spawner->GetComponent<PowerUpManager>(), nullptr);
        int roundPoints = 0;
        World::Current().ForEachObject([&](GameObject& o) {
            if (o.GetComponent<Spawn>() != nullptr || o.GetComponent<SpawnBoss>() != nullptr) ++roundPoints;
            return true;
        });
        EXPECT_EQ(roundPoints, 0) << "no round spawn points in deathmatch";

        // The panel ships switched off and is on once a match has been set up, so the lookup here
        // has to reach inactive objects.
        EXPECT_FALSE(hud("DetahMatchPanel").activeSelf());
        hud("DetahMatchPanel/DeathMatchStats");
        EXPECT_EQ(hudText("DetahMatchPanel/BlueTeamBackground/BlueTeamPointsText"), "0");
        EXPECT_EQ(hudText("DetahMatchPanel/RedTeamBackground/RedTeamPointsText"), "0");
        // The label's text as stored in the scene, the same for all four: the 60 s test scene
        // shows 600 here too, although its clock differs.
        EXPECT_EQ(hudText("DetahMatchPanel/Timer"), "600");
        GameObject& gameOver = hud("GameOver");
        EXPECT_EQ(gameOver.GetComponentInChildren<Text>(true)->gameObject().name(), "GameOverText");
        for (const char* banner : {"Defeat", "Victory", "Draw"})
            hud((std::string("GameOver/") + banner).c_str());

        GameObject* placed = GameObject::FindWithTag(names::kPlayer);
        EXPECT_EQ(placed != nullptr, c.carPlaced);
        if (placed != nullptr) {
            EXPECT_EQ(placed->parent(), nullptr);
            EXPECT_EQ(placed->GetComponent<TevosCarController>()->Control, 4);
            EXPECT_FALSE(placed->GetComponent<TevosCarController>()->enabled()) << "as a launch leaves it";
        }
    }
}

// The same pass for the split-screen scenes. Here the template lists are checked by length alone,
// not entry by entry.
TEST_F(DeathMatchTest, EachTwoPlayerDeathMatchSceneAddsPlayerTwosStartHudAndHalfOfTheScreen) {
    const struct {
        const char* scene;
        float clock;
        bool carsPlaced;
    } cases[] = {{"Desert_MP_DeathMatch", 600.0f, false},
                 {"City_MP_DeathMatch", 600.0f, false},
                 {"Roundabout_MP_DeathMatch", 600.0f, false},
                 {"Desert_MP_DeathMatch_Test", 60.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneManager::LoadSceneNow(c.scene);
        GameObject* match = GameObject::Find(names::kRaceManager);
        ASSERT_NE(match, nullptr);
        const auto* m = match->GetComponentExact<MP_RaceManager_DeathMatch>();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->timerFinePartita, c.clock);
        EXPECT_EQ(m->winPoints, 50);
        EXPECT_EQ(m->blueTeamPlayers, 6);
        EXPECT_EQ(m->redTeamPlayers, 6);
        EXPECT_EQ(m->randomRedComponents.size(), 13u);
        EXPECT_EQ(m->randomBlueComponents.size(), 13u);
        ASSERT_TRUE(m->playerSpawn && m->playerSpawnP2);
        EXPECT_EQ(m->playerSpawnP2->name(), "PlayerSpawnP2");
        // Two of the 6 blue places go to the players, which leaves 4 computer cars to place; more
        // points than that are allowed.
        EXPECT_GE(GameObject::FindGameObjectsWithTag(names::kStartSpawnPointsBlue).size(), 4u);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(names::kStartSpawnPointsRed).size(), 6u);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(names::kSpawnTag).size(), 6u);
        EXPECT_NE(GameObject::Find(names::kCentralPoint), nullptr);
        EXPECT_NE(GameObject::Find("PowerUps"), nullptr);

        hud("DetahMatchPanel");
        hud("GameOver/Victory");
        hud("EnemyCountBackground/enemyCount", names::kUIP2);
        hud("Mask/RoundCounter", names::kUIP2);
        // The team score panel belongs to the first HUD alone; the second one has the kill and
        // death counters looked up above.
        EXPECT_EQ(GameObject::Find(names::kUIP2)->transform().Find("DetahMatchPanel"), nullptr);
        splitscreen::ExpectSplitScreenKit();

        // The two cars come together: both placed in the test scene, neither in the others.
        EXPECT_EQ(GameObject::FindWithTag(names::kPlayer) != nullptr, c.carsPlaced);
        EXPECT_EQ(GameObject::FindWithTag(names::kPlayer2) != nullptr, c.carsPlaced);
    }
}

}  // namespace
}  // namespace deathmatchtest
