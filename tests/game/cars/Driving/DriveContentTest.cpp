// The driving content: the dev scenes load with every object the car code looks up, and a car
// built from its template drives in the arena.
#include <gtest/gtest.h>

#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"

namespace {

using namespace platform;

// Loads the dev scenes from the game's content and checks them in two ways: by path, that the
// named objects stand under their roots, and by play, with a car driven by key or pad controls
// while its speed and position are read. SetUp has to come before any scene load, as it loads the
// tables, empties the asset cache and registers the template loader. The tests then step the
// world, which starts the loaded objects.
class DriveContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::LoadTables();
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    // An empty path asks only for the root itself. A missing root gives false and is not followed,
    // so the test reports it as a failed check.
    static bool Has(const char* root, const char* path) {
        GameObject* r = GameObject::Find(root);
        return r != nullptr && (path[0] == '\0' || r->transform().Find(path) != nullptr);
    }
    // The added half keeps a quotient that falls just short of a whole number from losing a step:
    // 4 s gives 200 steps and 3 s gives 150.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world.Step(0.02f);
    }
    World world;
};

TEST_F(DriveContentTest, TheDriveSceneHasEveryObjectTheCarLooksUp) {
    SceneManager::LoadSceneNow("DriveTest");
    for (const char* path :
         {"Controllers/SingleJoystick/Virtual Joystick/BackJoy/Knob", "Controllers/Tilt",
          "Controllers/Slider/Slider/SliderBack", "Controllers/Buttons", "Firebutton", "PausePanelScript",
          "PauseButton", "PausePanel/RESUME", "Mask/WhiteCircle/PowerUp_Icons/NO-Powerup",
          "EnemyCountBackground/enemyCount", "GameOver/GameOverText", "LoadingMenu", "DetahMatchPanel/Timer",
          "InGameMessages/InGameMessagesText"}) {
        EXPECT_TRUE(Has("_UI", path)) << path;
    }
    for (const char* path : {"Carrozzeria/Addons", "Wheel Collider/RR", "Wheels/FL", "CenterOfMass", "Mirino",
                             "MirinoRear", "BrakeLights"}) {
        EXPECT_TRUE(Has("Car0", path)) << path;
    }
    EXPECT_TRUE(Has("RaceManager", ""));
    EXPECT_NE(GameObject::FindWithTag("CameraPivot"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("CameraFront"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("PlayerIgnore").size(), 1u);
    // The first step comes after the path checks, so these see the scene as loaded and not what a
    // start may add to it.
    world.Step(0.02f);
    auto* car = GameObject::FindWithTag("Player")->GetComponent<TevosCarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->input);  // the start found the table and every panel
    // The object was found by its path above, so it must still exist, and be switched off once the
    // start has run.
    EXPECT_FALSE(GameObject::Find("_UI")->transform().Find("Controllers/Buttons")->gameObject().activeSelf());
}

TEST_F(DriveContentTest, PlayerOneDrivesForwardWithTheKeyboardAndDriftsWithTheHandbrake) {
    SceneManager::LoadSceneNow("DriveTest");
    InputSystem& input = *InputSystem::Current();
    GameObject& car = *GameObject::FindWithTag("Player");
    // A copy, taken before any input, since the distances below are measured from it.
    const Vector3 start = car.transform().position();
    input.SetControl("key:w", 1.0f);
    Seconds(4.0f);
    auto& controller = *car.GetComponent<TevosCarController>();
    EXPECT_GT(controller.carspeed, 50.0f);
    EXPECT_GT(car.transform().position().z - start.z, 25.0f);
    // Without steering, the car may stray at most 2 m sideways over a run of more than 25 m.
    EXPECT_LT(std::fabs(car.transform().position().x - start.x), 2.0f);
    // The throttle key is still held, so the car turns and brakes by hand under power.
    input.SetControl("key:d", 1.0f);
    input.SetControl("key:space", 1.0f);
    bool skidded = false;
    // Allows up to 1.5 s and stops at the first step with a skidding wheel, so that the sound is
    // checked while the skid is going on.
    for (int i = 0; i < 75 && !skidded; ++i) {
        world.Step(0.02f);
        for (const auto& e : controller.m_WheelEffects) skidded = skidded || e->skidding();
    }
    EXPECT_TRUE(skidded);
    EXPECT_TRUE(controller.AnySkidSoundPlaying());
    // The car has gone more than 25 m by now. The rig needs to have passed only 10 m, which leaves
    // room for its lag.
    EXPECT_GT(GameObject::FindWithTag("CameraPivot")->transform().position().z,
              start.z + 10.0f);  // the rig follows
}

TEST_F(DriveContentTest, PlayerTwoDrivesWithTheSecondPadInTheSplitScreenScene) {
    SceneManager::LoadSceneNow("DriveTest_MP");
    EXPECT_TRUE(Has("_UI_P2", "Mask/WhiteCircle/PowerUp_Icons/NO-Powerup"));
    GameObject& two = *GameObject::FindWithTag("Player2");
    GameObject& one = *GameObject::FindWithTag("Player");
    const Vector3 start = two.transform().position();
    // The stick's negative direction is forward: z must grow by more than 10 m.
    InputSystem::Current()->SetControl("pad2:lefty", -1.0f);
    Seconds(3.0f);
    EXPECT_GT(two.GetComponent<P2_TevosCarController>()->carspeed, 30.0f);
    EXPECT_GT(two.transform().position().z - start.z, 10.0f);
    // The second pad must not move player one's car. The 2 leaves room for it settling on its
    // springs.
    EXPECT_LT(one.GetComponent<TevosCarController>()->carspeed, 2.0f);
}

TEST_F(DriveContentTest, TheControllerTestSceneShowsTheScreen) {
    SceneManager::LoadSceneNow("ControllerTest");
    EXPECT_TRUE(Has("Canvas", "ControllerTest/axis28Value"));
    EXPECT_TRUE(Has("Canvas", "ControllerTest/button19Value"));
    // Nothing is checked afterwards; the step is there to run the start and first update of the
    // screen's objects.
    world.Step(0.02f);
}

}  // namespace
