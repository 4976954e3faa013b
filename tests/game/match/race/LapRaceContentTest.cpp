// The lap race scenes as shipped: "OvalTrack_Race" with its course, race opponents, brake zones,
// its own car and the survival kit wired to the lap race manager, and the flat "RaceTest" whose
// checkpoints lie on the circle the car drives with the throttle held and full right steer.
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/EnemyScript/Spawn.h"
#include "cars/Nitro/NitroSystem.h"
#include "cars/Race/CheckPoint.h"
#include "cars/Race/EnemyRacer.h"
#include "cars/Race/LapSystem.h"
#include "match/RaceManagerRacer.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

using LapRaceContentTest = SurvivalTest;

/// Checks the course below "CheckPoint Container" and returns its checkpoints in course order.
std::vector<GameObject*> ExpectCourse(std::size_t racers) {
    // Checks with EXPECT throughout, because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value. A missing checkpoint is reported and skipped, so the result
    // can be shorter than ten and a caller that relies on the number must check it.
    std::vector<GameObject*> points;
    GameObject* container = GameObject::Find(names::kCheckPointContainer);
    EXPECT_NE(container, nullptr);
    if (container == nullptr) return points;
    // Ten points in all: index 0 is the finish line "Traguardo", followed by "CheckPoint1" to
    // "CheckPoint9".
    for (int i = 0; i <= 9; ++i) {
        const std::string name = i == 0 ? "Traguardo" : "CheckPoint" + std::to_string(i);
        SCOPED_TRACE(name);
        Transform* t = container->transform().Find(name);
        EXPECT_NE(t, nullptr);
        if (t == nullptr) continue;
        GameObject& p = t->gameObject();
        points.push_back(&p);
        EXPECT_EQ(p.tag(), i == 0 ? names::kFinishline : names::kCheckPoint);
        EXPECT_EQ(p.layer(), Layers::NameToLayer("Ignore Raycast"));
        auto* box = p.GetComponent<BoxCollider>();
        // The boxes must be triggers, which report a car passing through; a solid collider would
        // stand in its way.
        EXPECT_TRUE(box != nullptr && box->isTrigger);
        const CheckPoint* cp = p.GetComponent<CheckPoint>();
        // Each checkpoint holds one lap system entry for each opponent: three on the oval track,
        // none in the test scene.
        EXPECT_TRUE(cp != nullptr && cp->aiLapSystem.size() == racers);
    }
    return points;
}

void ExpectRaceCar(GameObject* car) {
    // A failed ASSERT leaves only this function; the test that called it carries on.
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Car0_Race");
    // A car's body can carry its side's tag as well, so a lookup by tag must be shown to have
    // found the root object and not a part of it.
    EXPECT_EQ(car->parent(), nullptr);
    EXPECT_EQ(car->tag(), names::kPlayer);
    ASSERT_NE(car->GetComponent<LapSystem>(), nullptr);
    // The finish line and the nine checkpoints, the same ten that ExpectCourse looks for.
    EXPECT_EQ(car->GetComponent<LapSystem>()->checkPointArray.size(), 10u);
    const auto* controller = car->GetComponent<TevosCarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Control, 4);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(car->GetComponent<Health>()->enabled());
    const auto nitros = car->GetComponentsInChildren<NitroSystem>(true);
    ASSERT_EQ(nitros.size(), 2u);
    for (NitroSystem* n : nitros)
        EXPECT_TRUE(n->enabled()) << "the scene switches the nitro on, not the manager";
}

// Compares addresses, not contents: the manager's references must lead to the very objects of this
// scene's HUD, or its messages would go to something the player never sees.
void ExpectManagerWiredToTheHud(const RaceManagerRacer& m) {
    GameObject* hud = GameObject::Find(names::kUI);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(m.enemyCount.Get(),
              hud->transform().Find("EnemyCountBackground/enemyCount")->gameObject().GetComponent<Text>());
    EXPECT_EQ(m.gameOverI.Get(), &hud->transform().Find("GameOver")->gameObject());
    EXPECT_EQ(m.inGameI.Get(), &hud->transform().Find("InGameMessages")->gameObject());
    EXPECT_EQ(m.loadingScreen.Get(), &hud->transform().Find("LoadingMenu")->gameObject());
    // The object is active and only its text component is off. Were the object itself inactive,
    // enabling the component would show nothing.
    GameObject& text = hud->transform().Find("GameOver/GameOverText")->gameObject();
    EXPECT_TRUE(text.activeSelf());
    EXPECT_FALSE(text.GetComponent<Text>()->enabled()) << "the lap race enables only the text";
    EXPECT_TRUE(m.debugCountdown);
    EXPECT_EQ(m.addHighScoreURL, "/PHP/AddHighScore.php") << "no base address set in this test";
}

TEST_F(LapRaceContentTest, TheOvalTrackHoldsItsCourseRacersBrakeZonesAndItsOwnCar) {
    SceneManager::LoadSceneNow("OvalTrack_Race");
    GameObject* match = GameObject::Find(names::kRaceManager);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GetComponent<RaceManager>(), nullptr);
    // The exact lookup asks for this class itself, so a manager of a derived class would not pass.
    const RaceManagerRacer* m = match->GetComponentExact<RaceManagerRacer>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->LapsNumber, 3);
    EXPECT_EQ(m->ArenaName, "OvalTrack");
    EXPECT_EQ(m->numberOfSpawnPoint, 2);
    ASSERT_EQ(m->spawnPoints.size(), 2u);
    for (const Ref<GameObject>& p : m->spawnPoints) {
        ASSERT_TRUE(p);
        EXPECT_NE(p->GetComponent<Spawn>(), nullptr);
        // The spawn components are stored switched off in the scene, so they do nothing until
        // something enables them.
        EXPECT_FALSE(p->GetComponent<Spawn>()->enabled());
    }
    EXPECT_EQ(m->DynamicNum, 3);
    EXPECT_EQ(m->DynamicPosition.size(), 3u);
    ExpectManagerWiredToTheHud(*m);
    ExpectCourse(3);
    ExpectRaceCar(GameObject::FindWithTag(names::kPlayer));

    // The opponents are counted by hand because the tag alone finds too many objects: each body
    // that carries the tag is a child of its car. Only objects without a parent count as racers,
    // and there must be three, matching the entries in each checkpoint.
    int racers = 0;
    for (GameObject* car : GameObject::FindGameObjectsWithTag(names::kEnemy)) {
        if (car->parent() != nullptr) {
            EXPECT_EQ(car->name(), "Carrozzeria") << "the body carries the side's tag too";
            continue;
        }
        ++racers;
        SCOPED_TRACE(car->name());
        const EnemyRacer* r = car->GetComponent<EnemyRacer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(car->GetComponent<EnemyAI>(), nullptr) << "no combat driver: not in a deathmatch";
        EXPECT_NE(car->GetComponent<EnemyHealth>(), nullptr);
        EXPECT_NE(car->GetComponent<EnemyCarControl>(), nullptr);
        ASSERT_NE(car->GetComponent<LapSystem>(), nullptr);
        EXPECT_EQ(car->GetComponent<LapSystem>()->checkPointArray.size(), 10u);
        // The same number as the children of the path object, checked at the end of this test; the
        // two have to change together.
        EXPECT_EQ(r->nPath, 32);
        EXPECT_FLOAT_EQ(r->exitTime, 20.0f);
        EXPECT_FLOAT_EQ(r->revTime, 2.0f);
        EXPECT_EQ(r->angle, 30);
        // Behind the finish line, in the direction of the course.
        EXPECT_LT(car->transform().position().x, GameObject::Find("Traguardo")->transform().position().x);
    }
    EXPECT_EQ(racers, 3);

    // Brake zones follow the same rules as the checkpoints: triggers that cars drive through, on
    // the layer that raycasts ignore.
    int zones = 0;
    for (GameObject* z : GameObject::FindGameObjectsWithTag(names::kBrakeZone)) {
        ++zones;
        EXPECT_TRUE(z->GetComponent<BoxCollider>()->isTrigger);
        EXPECT_EQ(z->layer(), Layers::NameToLayer("Ignore Raycast"));
    }
    EXPECT_EQ(zones, 2);
    GameObject* loop = GameObject::Find(names::kPath);
    ASSERT_NE(loop, nullptr);
    // One child for each path point, as many as every racer's nPath says.
    EXPECT_EQ(loop->children().size(), 32u);
}

// The small counterpart to the oval track: one lap, no opponents and no spawn points, but the same
// HUD wiring, the same car and a full course of ten points.
TEST_F(LapRaceContentTest, TheRaceTestIsOneLapOnFlatGroundWithoutRacersOrSpawnPoints) {
    SceneManager::LoadSceneNow("RaceTest");
    const RaceManagerRacer* m = GameObject::Find(names::kRaceManager)->GetComponentExact<RaceManagerRacer>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->LapsNumber, 1);
    EXPECT_EQ(m->numberOfSpawnPoint, 0);
    EXPECT_TRUE(m->spawnPoints.empty());
    ExpectManagerWiredToTheHud(*m);
    ExpectRaceCar(GameObject::FindWithTag(names::kPlayer));
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag(names::kEnemy).empty());
    // The checkpoints stand on one circle, evenly spaced round it.
    const std::vector<GameObject*> points = ExpectCourse(0);
    // The mean below divides by ten, so a shorter list would give a wrong centre; the test stops
    // here instead.
    ASSERT_EQ(points.size(), 10u);
    Vector3 centre{0.0f};
    // The mean of the positions is the centre only because the points are spaced evenly: ten of
    // them stand 36 degrees apart, and their offsets from the centre cancel out. If one point were
    // moved along the circle, the mean would shift away from the centre and the distances would no
    // longer agree.
    for (GameObject* p : points) centre += p->transform().position() / 10.0f;
    const float radius = math::Distance(centre, points[0]->transform().position());
    // The first point sets the radius, and all the others must match it to within 0.1.
    for (GameObject* p : points) EXPECT_NEAR(math::Distance(centre, p->transform().position()), radius, 0.1f);
}

}  // namespace
