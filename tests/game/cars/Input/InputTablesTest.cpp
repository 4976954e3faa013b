// Both players' input tables: names, the scheme read at the first sampling, what each scheme
// samples per frame, and player two's pad sampled per physics step.
#include <gtest/gtest.h>

#include "cars/Driving/TevosCarController.h"
#include "cars/Input/InputManager.h"
#include "cars/Input/P2_InputManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace {

using namespace platform;

/// Stands in for a mode manager that writes the car's scheme in its own start.
class SchemeWriter : public Component {
public:
    int scheme = 4;
    void Start() override {
        GameObject::FindWithTag("Player")->GetComponent<TevosCarController>()->Control = scheme;
    }
};

class InputTablesTest : public ::testing::Test {
protected:
    InputManager& Table(int scheme) {
        GameObject& car = GameObject::Create("Car");
        car.SetTag("Player");
        auto& controller = car.AddComponent<TevosCarController>();
        controller.SetEnabled(false);
        controller.Control = scheme;
        GameObject& match = GameObject::Create("RaceManager");
        return match.AddComponent<InputManager>();
    }
    void Set(const char* control, float value) { ASSERT_TRUE(input.SetControl(control, value)) << control; }
    void Frame(float dt = 0.02f) { world.Step(dt); }

    World world;
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
};

TEST_F(InputTablesTest, NamesAreExactAndUnknownOnesReadZeroAndWriteNothing) {
    InputManager one;
    P2_InputManager two;
    for (const char* name :
         {"Vertical", "Horizontal", "Jump", "Fire1", "Fire2", "Fire3", "Pause", "Cancel", "Escape"}) {
        one.SetAxis(name, 0.5f);
        EXPECT_EQ(one.GetAxis(name), 0.5f) << name;
    }
    for (const char* name : {"Vertical", "Horizontal", "Jump", "Fire1", "Fire2", "Fire3", "Pause"}) {
        two.SetAxis(name, -0.5f);
        EXPECT_EQ(two.GetAxis(name), -0.5f) << name;
    }
    for (const char* name : {"", "vertical", "FIRE1", "Fire4", "Vertical j2", "Horizontal "}) {
        one.SetAxis(name, 9.0f);
        two.SetAxis(name, 9.0f);
        EXPECT_EQ(one.GetAxis(name), 0.0f) << name;
        EXPECT_EQ(two.GetAxis(name), 0.0f) << name;
    }
    two.SetAxis("Cancel", 1.0f);
    two.SetAxis("Escape", 1.0f);
    EXPECT_EQ(two.GetAxis("Cancel"), 0.0f);
    EXPECT_EQ(two.GetAxis("Escape"), 0.0f);
    EXPECT_EQ(one.Vertical, 0.5f);
}

TEST_F(InputTablesTest, TheSchemeIsReadAtTheFirstSamplingSoAManagersStartIsSeen) {
    InputManager& table = Table(1);
    GameObject::Find("RaceManager")->AddComponent<SchemeWriter>();  // starts after the table
    Set("key:space", 1.0f);
    Frame();
    EXPECT_EQ(table.comand, 4);
    EXPECT_EQ(table.Jump, 1.0f);  // only the game-pad scheme samples "Jump"
    EXPECT_EQ(table.player.Get(), GameObject::FindWithTag("Player"));
    GameObject::FindWithTag("Player")->GetComponent<TevosCarController>()->Control = 1;
    Frame();
    EXPECT_EQ(table.comand, 4);  // not read again
}

TEST_F(InputTablesTest, EachSchemeSamplesItsOwnSlotsEveryFrame) {
    struct Case {
        int scheme;
        float vertical, horizontal, jump, fire1, escape;
    };
    // Held: W (Vertical), D (Horizontal), Space (Jump), Left Ctrl (Fire1), Esc; tilt x 1.7.
    const Case cases[] = {
        {1, 1.0f, 1.0f, 0.25f, 0.25f, 0.25f},
        {2, 0.25f, 1.7f, 0.25f, 0.25f, 0.25f},  // the raw acceleration, beyond 1
        {3, 0.25f, 1.0f, 0.25f, 0.25f, 0.25f},
        {4, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {5, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},  // the on-screen buttons write it themselves
        {0, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        world.Clear();
        InputManager& table = Table(c.scheme);
        for (const char* slot : {"Vertical", "Horizontal", "Jump", "Fire1", "Escape"})
            table.SetAxis(slot, 0.25f);
        for (const char* key : {"key:w", "key:d", "key:space", "key:leftctrl", "key:escape"}) Set(key, 1.0f);
        Set("accel:x", 1.7f);
        Frame();
        EXPECT_FLOAT_EQ(table.Vertical, c.vertical) << c.scheme;
        EXPECT_FLOAT_EQ(table.Horizontal, c.horizontal) << c.scheme;
        EXPECT_FLOAT_EQ(table.Jump, c.jump) << c.scheme;
        EXPECT_FLOAT_EQ(table.Fire1, c.fire1) << c.scheme;
        EXPECT_FLOAT_EQ(table.Escape, c.escape) << c.scheme;
        input.ReleaseAll();
    }
}

TEST_F(InputTablesTest, GamePadPauseFollowsJoystickButtonSevenOfTheFirstPadOnly) {
    InputManager& table = Table(4);
    Set("pad2:start", 1.0f);  // key code 377: player two's Start
    Frame();
    EXPECT_EQ(table.Pause, 0.0f);
    Set("pad1:start", 1.0f);  // key code 337
    Frame();
    EXPECT_EQ(table.Pause, 1.0f);
    Set("pad1:start", 0.0f);
    Frame();
    EXPECT_EQ(table.Pause, 0.0f);
}

TEST_F(InputTablesTest, PlayerTwoSamplesTheSecondPadInEachPhysicsStep) {
    P2_InputManager& table = GameObject::Create("RaceManager").AddComponent<P2_InputManager>();
    Set("key:w", 1.0f);  // player one's keys never reach player two
    Set("pad1:start", 1.0f);
    Frame();
    EXPECT_EQ(table.Vertical, 0.0f);
    EXPECT_EQ(table.Pause, 0.0f);
    Set("pad2:leftx", 1.0f);
    Set("pad2:a", 1.0f);
    Set("pad2:start", 1.0f);
    Frame(0.01f);  // half a step: no physics step, no sampling
    EXPECT_EQ(table.Horizontal, 0.0f);
    Frame(0.01f);
    EXPECT_EQ(table.Horizontal, 1.0f);
    EXPECT_EQ(table.Fire3, 1.0f);
    EXPECT_EQ(table.Pause, 1.0f);
    Set("pad2:start", 0.0f);
    Frame();
    EXPECT_EQ(table.Pause, 0.0f);
}

}  // namespace
