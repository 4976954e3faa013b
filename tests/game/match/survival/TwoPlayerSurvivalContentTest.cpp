// The two-player survival scenes as shipped: each is its one-player scene's arena, spawn points
// and props with the two-player manager, player two's start and the split-screen kit; the test
// variant holds both cars as the two-player launch will leave them, and runs with them.
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/Nitro/NitroSystem.h"
#include "cars/Nitro/NitroSystemP2.h"
#include "cars/PlayerScript/P2_Health.h"
#include "match/MP_RaceManager.h"
#include "tests/support/SplitScreenKit.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

using TwoPlayerSurvivalContentTest = SurvivalTest;

// Checks the two-player survival scenes against the one-player scenes they are built on, using the
// scene content itself. Read reduces either manager type to a Wiring of plain names and positions,
// so the first scene can be cleared before the second is loaded and compared. The first test also
// checks what the two-player scene adds, and whether the cars are present in it. The second test
// lets the variant that holds both cars run for a moment and checks that the match has placed them
// and switched their components on.
struct Wiring {
    std::string arenaName;
    std::vector<std::string> spawnPoints;
    Vector3 playerSpawn;
    std::vector<Vector3> props;
};

/// What a survival scene's manager is wired to, read once the scene is loaded.
template <class Manager>
Wiring Read(const Manager& m) {
    Wiring w;
    w.arenaName = m.ArenaName;
    // The loop runs to numberOfSpawnPoint, not to the length of the list. If a scene states more
    // points than it lists, at() throws and the test fails there instead of reading past the end.
    for (int i = 0; i < m.numberOfSpawnPoint; ++i)
        w.spawnPoints.push_back(m.spawnPoints.at(static_cast<std::size_t>(i))->name());
    w.playerSpawn = m.playerSpawn->transform().position();
    for (const Ref<GameObject>& p : m.DynamicPosition) w.props.push_back(p->transform().position());
    return w;
}

TEST_F(TwoPlayerSurvivalContentTest,
       EachSceneIsItsOnePlayerSceneWithTheTwoPlayerManagerAndTheSplitScreenKit) {
    // The two-player scene comes first, then the one-player scene it is held against. Desert
    // stands twice on the right because the test variant uses the same arena.
    const std::pair<const char*, const char*> scenes[] = {{"Desert_MP", "Desert"},
                                                          {"City_MP", "City"},
                                                          {"Roundabout_MP", "Roundabout"},
                                                          {"Desert_MP_Test", "Desert"}};
    for (const auto& [scene, single] : scenes) {
        SCOPED_TRACE(scene);
        SceneManager::LoadSceneNow(single);
        // The values have to be taken here: the world is cleared on the next line, and the manager
        // and its spawn points go with it.
        const Wiring one = Read(*GameObject::Find(names::kRaceManager)->GetComponentExact<RaceManager>());
        world.Clear();

        SceneManager::LoadSceneNow(scene);
        GameObject* match = GameObject::Find(names::kRaceManager);
        ASSERT_NE(match, nullptr);
        // Both scenes name their manager object alike, so the component type is what tells them
        // apart.
        EXPECT_EQ(match->GetComponent<RaceManager>(), nullptr);
        const MP_RaceManager* m = match->GetComponentExact<MP_RaceManager>();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(match->GetComponent<P2_InputManager>(), nullptr);
        const Wiring two = Read(*m);
        EXPECT_EQ(two.arenaName, one.arenaName);
        EXPECT_EQ(two.spawnPoints, one.spawnPoints);
        EXPECT_EQ(two.playerSpawn, one.playerSpawn);
        EXPECT_EQ(two.props, one.props);
        // Asserted rather than expected, because the next checks dereference it.
        ASSERT_TRUE(m->playerSpawn2);
        EXPECT_EQ(m->playerSpawn2->name(), "PlayerSpawn2");
        EXPECT_GT(m->playerSpawn2->transform().position().z, 0.0f) << "turned round, it faces the arena";
        EXPECT_TRUE(m->debugCoundown);
        EXPECT_FLOAT_EQ(m->NoMoveSensibility, 0.1f);
        EXPECT_FLOAT_EQ(m->NoMoveTime, 10.0f);
        EXPECT_EQ(m->enemysPerRound, 1);
        EXPECT_EQ(m->DynamicNum, 3);
        EXPECT_EQ(m->addHighScoreURL, "/PHP/AddHighScore_mp.php") << "no base address set in this test";
        EXPECT_NE(GameObject::Find("Path"), nullptr);
        splitscreen::ExpectSplitScreenKit();

        GameObject* car = GameObject::FindWithTag(names::kPlayer);
        GameObject* car2 = GameObject::FindWithTag(names::kPlayer2);
        // Wrapped in a std::string so that the text is compared; two const char pointers would be
        // compared by address.
        if (std::string(scene) == "Desert_MP_Test") {
            // As the two-player launch leaves both cars: roots, with their components off.
            ASSERT_TRUE(car != nullptr && car2 != nullptr);
            EXPECT_EQ(car->parent(), nullptr);
            EXPECT_EQ(car2->parent(), nullptr);
            EXPECT_FALSE(car->GetComponent<TevosCarController>()->enabled());
            EXPECT_FALSE(car->GetComponent<Health>()->enabled());
            EXPECT_FALSE(car2->GetComponent<P2_TevosCarController>()->enabled());
            EXPECT_FALSE(car2->GetComponent<P2_Health>()->enabled());
            for (NitroSystemP2* n : car2->GetComponentsInChildren<NitroSystemP2>(true))
                EXPECT_FALSE(n->enabled());
        } else {
            EXPECT_EQ(car, nullptr) << "the menu brings the cars";
            EXPECT_EQ(car2, nullptr);
        }
        // Find and FindWithTag search by name and tag, so the old scene has to go before the next
        // one loads or they could return its objects.
        world.Clear();
    }
}

TEST_F(TwoPlayerSurvivalContentTest, TheTestVariantStartsBothCarsAtTheirStarts) {
    SceneManager::LoadSceneNow("Desert_MP_Test");
    // Gives the match a few frames to set itself up before its result is read.
    Seconds(0.1f);
    MP_RaceManager& m = *GameObject::Find(names::kRaceManager)->GetComponentExact<MP_RaceManager>();
    ASSERT_TRUE(m.matchRunning());
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    GameObject* car2 = GameObject::FindWithTag(names::kPlayer2);
    ASSERT_TRUE(car != nullptr && car2 != nullptr);
    // The tolerance leaves room for the little a car may move in those first frames.
    EXPECT_NEAR(car2->transform().position().x, m.playerSpawn2->transform().position().x, 0.1f);
    EXPECT_NEAR(car2->transform().position().z, m.playerSpawn2->transform().position().z, 0.1f);
    EXPECT_NEAR(car2->transform().eulerAngles().y, 180.0f, 1.0f);
    // The scene is stored with these components off, as the test above checks, so finding them on
    // shows that starting the match enabled them.
    EXPECT_TRUE(car->GetComponent<TevosCarController>()->enabled());
    EXPECT_TRUE(car2->GetComponent<P2_TevosCarController>()->enabled());
    for (NitroSystem* n : car->GetComponentsInChildren<NitroSystem>(true)) EXPECT_TRUE(n->enabled());
    for (NitroSystemP2* n : car2->GetComponentsInChildren<NitroSystemP2>(true)) EXPECT_TRUE(n->enabled());
}

}  // namespace
