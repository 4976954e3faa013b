/*
 * Checks how a pad or keyboard moves the focus between UI controls and how a submit key presses
 * the focused one. The fixture stacks buttons in a column and feeds one stick push or key press at
 * a time through the manual input; the tests then compare the focused object and the click counts.
 * Buttons are made before the event system, because switching that on already selects its first
 * control.
 */
#include "UiTestSupport.h"

namespace platform::test {
namespace {

class NavigationTest : public UiTest {
protected:
    /// A column of buttons 100 apart, top first, each counting its clicks.
    void MakeColumn(int n, float x = 0.0f) {
        // Numbering goes on from earlier calls: after MakeColumn(3), a second call starts at B3,
        // again at y = 200.
        for (int i = 0; i < n; ++i) {
            Button& b = MakeButton("B" + std::to_string(buttons.size()),
                                   {x, 200.0f - 100.0f * static_cast<float>(i)});
            // Taken before the push and captured by value, so the listener keeps counting into its
            // own slot however many buttons follow.
            const std::size_t index = buttons.size();
            b.onClick.AddListener([this, index] { ++clicks[index]; });
            buttons.push_back(&b);
            clicks.push_back(0);
        }
    }
    // Holds the axes for one frame and centres them for the next, so a following Stick is a new
    // push and not a held stick waiting for its repeat.
    void Stick(float vertical, float horizontal = 0.0f) {
        input->SetAxis("Vertical", vertical);
        input->SetAxis("Horizontal", horizontal);
        Frame();
        input->SetAxis("Vertical", 0.0f);
        input->SetAxis("Horizontal", 0.0f);
        Frame();
    }
    void Press(int key) {
        input->PressKey(key);
        Frame();
        input->ReleaseKey(key);
        Frame();
    }
    GameObject* Selected() { return ui().selected(); }
    GameObject* B(int i) { return &buttons[static_cast<std::size_t>(i)]->gameObject(); }

    // Runs parallel to clicks: the same index means the same button. The pointers do not own the
    // buttons.
    std::vector<Button*> buttons;
    std::vector<int> clicks;
};

TEST_F(NavigationTest, PadMovesTheFocusBetweenButtonsAndSubmitPressesTheFocusedOne) {
    MakeColumn(3);
    MakeEventSystem("EventSystem", B(0));
    EXPECT_EQ(Selected(), B(0)) << "an event system switched on selects its first control";
    Stick(-1.0f);
    EXPECT_EQ(Selected(), B(1));
    Stick(-1.0f);
    Stick(-1.0f);  // nothing further down: the focus stays
    EXPECT_EQ(Selected(), B(2));
    // The pad button and Return both submit, so B2 ends with two clicks.
    Press(KeyCode::kJoystickButton0);
    Press(KeyCode::kReturn);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 2}));
    Stick(1.0f);
    EXPECT_EQ(Selected(), B(1));
    Stick(-0.3f);  // inside the dead zone
    EXPECT_EQ(Selected(), B(1));
    world.SetTimeScale(0.0f);  // a paused game still navigates its menu
    Stick(1.0f);
    EXPECT_EQ(Selected(), B(0));
}

TEST_F(NavigationTest, HeldStickRepeatsAfterTheDelayThenAtTheRepeatRate) {
    MakeColumn(6);
    EventSystem& es = MakeEventSystem("EventSystem", B(0));
    auto* module = es.GetComponent<StandaloneInputModule>();
    module->repeatDelay = 0.5f;
    module->inputActionsPerSecond = 8.0f;
    input->SetAxis("Vertical", -1.0f);
    // The first push moves to B1 at once. The next move waits 0.5 s, which is four frames, so the
    // fifth frame reaches B2; from then on 8 moves a second means one per frame. 1/8 is exact in
    // binary, so no rounding shifts a step.
    const int expectedAfterFrame[] = {1, 1, 1, 1, 2, 3, 4};  // frames of 1/8 s
    for (int want : expectedAfterFrame) {
        Frame(0.125f);
        EXPECT_EQ(Selected(), B(want));
    }
}

TEST_F(NavigationTest, NonInteractableButtonIsSkippedAndIgnoresClicksAndSubmit) {
    MakeColumn(3);
    buttons[1]->SetInteractable(false);
    MakeEventSystem("EventSystem", B(0));
    Stick(-1.0f);
    EXPECT_EQ(Selected(), B(2));

    // The centre of B1, the disabled button: a full mouse click must not count.
    input->SetMouse(At({0, 100}), true);
    Frame();
    input->SetMouse(At({0, 100}), false);
    Frame();
    // Direct calls from code must respect the disabled state too, not just the mouse and the pad.
    buttons[1]->Press();
    buttons[1]->Select();
    Press(KeyCode::kJoystickButton0);
    EXPECT_EQ(clicks[1], 0);

    buttons[0]->Select();
    buttons[0]->SetInteractable(false);
    EXPECT_EQ(Selected(), nullptr) << "a control made not interactable gives up the focus";
}

TEST_F(NavigationTest, ExplicitNeighboursAndAxisLimitedModes) {
    MakeColumn(3);
    MakeColumn(1, 300.0f);  // B3, to the right of B1
    buttons[0]->navigation.mode = NavigationMode::Explicit;
    buttons[0]->navigation.selectOnDown = buttons[1];
    buttons[1]->navigation.mode = NavigationMode::Explicit;
    // B1 needs its own link down, since the search from B0 has to get past it to B2.
    buttons[1]->navigation.selectOnDown = buttons[2];
    buttons[1]->SetInteractable(false);
    EXPECT_EQ(buttons[0]->FindSelectableOnDown(), buttons[2])
        << "passes over the neighbour that cannot take the focus";
    EXPECT_EQ(buttons[0]->FindSelectableOnRight(), nullptr) << "explicit: no link, no move";

    buttons[2]->navigation.mode = NavigationMode::Vertical;
    EXPECT_EQ(buttons[2]->FindSelectableOnRight(), nullptr);
    buttons[2]->navigation.mode = NavigationMode::Horizontal;
    EXPECT_EQ(buttons[2]->FindSelectableOnUp(), nullptr);
    // B3 stands 300 to the right of B2 and 200 higher, and still counts as being on its right.
    EXPECT_EQ(buttons[2]->FindSelectableOnRight(), buttons[3]);
    buttons[3]->navigation.mode = NavigationMode::None;
    EXPECT_EQ(buttons[2]->FindSelectableOnRight(), nullptr) << "a control with no navigation never takes it";
}

TEST_F(NavigationTest, SelectRaisesTheSelectEventOnlyWhenTheFocusMoves) {
    MakeColumn(2);
    EventProbe& probe = B(1)->AddComponent<EventProbe>();
    // No event system exists in this test: selecting from code works without one.
    buttons[1]->Select();
    buttons[1]->Select();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"select"}));
    EXPECT_TRUE(buttons[1]->hasSelection());
    buttons[0]->Select();
    EXPECT_FALSE(buttons[1]->hasSelection());
    buttons[1]->OnSelect(nullptr);  // shown as selected, the focus stays where it is
    EXPECT_TRUE(buttons[1]->hasSelection());
    EXPECT_EQ(Selected(), B(0));
}

TEST_F(NavigationTest, FirstEnabledEventSystemIsCurrentAndRestartingOneSelectsItsFirstControl) {
    MakeColumn(3);
    EventSystem& canvasEs = MakeEventSystem("CanvasEvents", B(0));
    EventSystem& screenEs = MakeEventSystem("ScreenEvents", B(2));
    EXPECT_EQ(EventSystem::current(), &canvasEs);
    EXPECT_EQ(Selected(), B(2)) << "one focus, shared: the last switched on chose it";

    Press(KeyCode::kJoystickButton0);
    EXPECT_EQ(clicks[2], 1) << "only the current event system runs its module: one press, one click";

    // Moves the focus off B2 first, so that the restart below has to change it.
    buttons[0]->Select();
    screenEs.SetEnabled(false);
    screenEs.firstSelectedGameObject = B(1);
    screenEs.SetEnabled(true);
    EXPECT_EQ(Selected(), B(1));
    EXPECT_EQ(screenEs.currentSelectedGameObject(), canvasEs.currentSelectedGameObject());

    canvasEs.gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), &screenEs);
    // B1 to B2 shows that the module of the second event system now runs.
    Stick(-1.0f);
    EXPECT_EQ(Selected(), B(2));
}

TEST_F(NavigationTest, NavigationWithNothingUsableSelectedStartsAtTheFirstControl) {
    MakeColumn(3);
    EventSystem& es = MakeEventSystem("EventSystem");
    EXPECT_EQ(Selected(), nullptr);
    // With no focus, the push picks the starting control and does not also move down from it.
    Stick(-1.0f);
    EXPECT_EQ(Selected(), B(0)) << "no first control set: the first that can take the focus";
    es.firstSelectedGameObject = B(2);
    B(0)->SetActive(false);  // its screen went away
    // B1 lies below B0, so landing on B2 shows that the search restarts from the first control
    // instead of moving on from the hidden one.
    Stick(-1.0f);
    EXPECT_EQ(Selected(), B(2));
}

TEST_F(NavigationTest, ForcedModuleSelectsTheFirstControlBeforeAnyInput) {
    MakeColumn(2);
    // Built by hand because the test needs the module itself and sets the first control only after
    // the system is running.
    GameObject& o = GameObject::Create("EventSystem");
    o.SetActive(false);
    o.AddComponent<EventSystem>();
    auto& module = o.AddComponent<StandaloneInputModule>();
    o.SetActive(true);
    Frame();
    EXPECT_FALSE(module.isActive()) << "no input yet";
    o.GetComponent<EventSystem>()->firstSelectedGameObject = B(1);
    // Takes effect in the next frame: the module becomes active and selects B1 although nothing
    // was pressed.
    module.forceModuleActive = true;
    Frame();
    EXPECT_TRUE(module.isActive());
    EXPECT_EQ(Selected(), B(1));
}

}  // namespace
}  // namespace platform::test
