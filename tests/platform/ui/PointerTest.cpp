/*
 * Feeds touches and mouse states through the event system and checks which object receives which
 * pointer events, in what order, and how often the scene is searched for what lies under the
 * pointer. Probe components record the events they get. The fixture creates the event system
 * first, and its helpers run a frame after setting the input, since events are delivered while a
 * frame runs.
 */
#include "UiTestSupport.h"

#include "platform/ui/ImmediateGui.h"

namespace platform::test {

CARCOMBAT_COMPONENT(EventProbe);

namespace {

using Events = std::vector<std::string>;

class PointerTest : public UiTest {
protected:
    PointerTest() { MakeEventSystem(); }

    void Touch(int id, Vector2 at) {
        input->SetTouch(id, at);
        Frame();
    }
    void Lift(int id) {
        input->EndTouch(id);
        Frame();
    }
    // The flag is the button's state, not a change: true again at a new place is a move with the
    // button held, and false after true is a release.
    void Mouse(Vector2 at, bool pressed) {
        input->SetMouse(at, pressed);
        Frame();
    }
};

TEST_F(PointerTest, DownDragAndUpReachTheTopmostControlUnderTheFinger) {
    EventProbe& below = MakeImage("Below", {0, 0}, {300, 300}).gameObject().AddComponent<EventProbe>();
    EventProbe& joystick = MakeImage("Joystick", {0, 0}, {200, 200}).gameObject().AddComponent<EventProbe>();
    // A label drawn above the joystick that does not catch presses.
    MakeRect("Caption", {0, 0}, {200, 200}).AddComponent<Text>().raycastTarget = false;

    // The joystick is created after Below and covers it, so it is on top. A move of 2 pixels is
    // too short for a drag; (40, 30) starts one and (60, 30) gives the second. The finger lifts
    // inside the 200-pixel square, so a click follows the up.
    Touch(1, At({10, 10}));
    Touch(1, At({12, 10}));  // inside the drag threshold: no drag yet
    Touch(1, At({40, 30}));
    Touch(1, At({40, 30}));  // held still: nothing new
    Touch(1, At({60, 30}));
    Lift(1);

    EXPECT_EQ(joystick.events, (Events{"down", "drag", "drag", "up", "click"}));
    EXPECT_TRUE(below.events.empty());
    EXPECT_EQ(joystick.lastCamera, nullptr) << "overlay presses carry no camera";
    EXPECT_EQ(joystick.lastPosition, At({60, 30}));
}

TEST_F(PointerTest, PressBubblesToTheNearestParentHandlerAndUpGoesToWhoTookThePress) {
    Image& back = MakeImage("Back", {-200, 0}, {200, 200});
    EventProbe& parentProbe = back.gameObject().AddComponent<EventProbe>();
    MakeImage("Knob", {0, 0}, {50, 50}, &back.gameObject());  // a plain image child

    // The knob has no handler, so its parent takes the press and keeps it: drag and up still go
    // there with the pointer at (300, 200), far from the parent's x range of -300..-100.
    input->SetMouse(At({-200, 0}), true);
    Frame();
    input->SetMouse(At({300, 200}), true);  // dragged far outside
    Frame();
    input->SetMouse(At({300, 200}), false);
    Frame();
    EXPECT_EQ(parentProbe.events, (Events{"down", "drag", "up"})) << "no click: released elsewhere";
}

TEST_F(PointerTest, TwoFingersDriveTwoWidgetsIndependently) {
    EventProbe& left = MakeImage("Left", {-400, 0}, {200, 200}).gameObject().AddComponent<EventProbe>();
    EventProbe& right = MakeImage("Right", {400, 0}, {200, 200}).gameObject().AddComponent<EventProbe>();
    input->SetTouch(1, At({-400, 0}));
    input->SetTouch(2, At({400, 0}));
    // Both touches are set before this one frame, so they begin together. Lifting the second must
    // end only the right-hand press while the first stays down.
    Frame();
    Lift(2);
    Touch(1, At({-380, 0}));
    Lift(1);
    EXPECT_EQ(left.events, (Events{"down", "drag", "up", "click"}));
    EXPECT_EQ(right.events, (Events{"down", "up", "click"}));
}

TEST_F(PointerTest, ClickListenersFireOncePerClick) {
    Button& button = MakeButton("Play", {0, 0});
    EventProbe& target = GameObject::Create("Target").AddComponent<EventProbe>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    PersistentCall call;
    // A stored call holds a component and a method name instead of a function; its effect shows in
    // target.calls, next to the code listener's own counter.
    call.target.component = Ref<Component>(target);
    call.method = "Count";
    button.onClick.persistentCalls.push_back(call);

    struct Step {
        // A running total, since the counters are not reset between steps: a step that must not
        // click repeats the total before it.
        Vector2 press, release;
        int clicksAfter;
    };
    const Step steps[] = {
        {At({0, 0}), At({0, 0}), 1},      // a click
        {At({0, 0}), At({90, 20}), 2},    // released elsewhere on the button: still a click
        {At({0, 0}), At({500, 300}), 2},  // released outside: no click
        {At({500, 300}), At({0, 0}), 2},  // pressed outside, released on it: no click
        {At({10, 0}), At({10, 0}), 3},
    };
    for (const Step& s : steps) {
        Mouse(s.press, true);
        Frame();  // held a frame
        // The move is made with the button still held, so the release happens where the pointer
        // already is.
        Mouse(s.release, true);
        Mouse(s.release, false);
        EXPECT_EQ(clicks, s.clicksAfter);
        EXPECT_EQ(target.calls, s.clicksAfter) << "the stored call runs with the code listener";
    }
}

TEST_F(PointerTest, HigherSortingOrderCanvasTakesThePress) {
    EventProbe& low = MakeImage("Low", {0, 0}, {100, 100}).gameObject().AddComponent<EventProbe>();
    GameObject& popup = GameObject::Create("Popup");
    popup.AddComponent<RectTransform>();
    popup.AddComponent<Canvas>().sortingOrder = 5;
    EventProbe& high = MakeImage("High", {0, 0}, {100, 100}, &popup).gameObject().AddComponent<EventProbe>();
    Mouse(At({0, 0}), true);
    Mouse(At({0, 0}), false);
    EXPECT_TRUE(low.events.empty());
    EXPECT_EQ(high.events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(PointerTest, PressOnTheImmediateToggleFlipsItAndReachesNoCanvasControl) {
    // The image's centre is at window x 640 - 540 = 100, y 360 - 310 = 50, so it covers x 0..200,
    // y 0..100 and lies under the whole toggle. The point (50, 15) is inside both, (150, 15) only
    // inside the image.
    EventProbe& under = MakeImage("Under", {-540, 310}, {200, 100}).gameObject().AddComponent<EventProbe>();
    GuiToggle& toggle = GameObject::Create("Fader").AddComponent<GuiToggle>();
    toggle.rect = {0.0f, 0.0f, 100.0f, 30.0f};
    bool told = false;
    toggle.onValueChanged.AddListener([&](bool on) { told = on; });
    Mouse({50.0f, 15.0f}, true);
    Mouse({50.0f, 15.0f}, false);
    EXPECT_TRUE(toggle.value);
    EXPECT_TRUE(told);
    EXPECT_TRUE(under.events.empty());
    Mouse({150.0f, 15.0f}, true);  // outside the toggle: the image below takes it
    Mouse({150.0f, 15.0f}, false);
    EXPECT_TRUE(toggle.value);
    EXPECT_EQ(under.events, (Events{"down", "up", "click"}));
}

TEST_F(PointerTest, NoEventSystemMeansNoPointerEvents) {
    EventProbe& probe = MakeImage("Probe", {0, 0}, {100, 100}).gameObject().AddComponent<EventProbe>();
    EventSystem::current()->SetEnabled(false);
    Mouse(At({0, 0}), true);
    Mouse(At({0, 0}), false);
    EXPECT_TRUE(probe.events.empty());
}

// ---- when a pointer is tested ------------------------------------------------------------------------

/// Records the pointer entering and leaving its object.
class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string> events;
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    static void Reflect(Fields<HoverProbe>&) {}
};

/// Switches its target on when clicked.
class ShowOnClick : public Component, public IPointerClickHandler {
public:
    Ref<GameObject> target;
    void OnPointerClick(PointerEventData&) override { target->SetActive(true); }
    static void Reflect(Fields<ShowOnClick>&) {}
};

TEST_F(PointerTest, WithoutAPointerNothingIsTested) {
    MakeImage("Panel", {0, 0}, {400, 400});
    // Forced on, the module runs although no input has woken it, so the zero count comes from
    // having no pointer and not from an idle module.
    EventSystem::current()->GetComponent<StandaloneInputModule>()->forceModuleActive = true;
    Frames(5);
    EXPECT_EQ(ui().pointerTests(), 0u);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(PointerTest, AStillPointerOverAStillSceneKeepsItsAnswer) {
    MakeImage("Panel", {0, 0}, {400, 400});
    Mouse(At({0, 0}), true);  // the press wakes the input module
    Mouse(At({0, 0}), false);
    // Counted once the click is over; from here a frame adds a test only when something changed.
    // The press at (5, 0) adds one although the position stays the same.
    const std::uint64_t tests = ui().pointerTests();
    Frames(10);
    EXPECT_EQ(ui().pointerTests(), tests) << "nothing moved, pressed or changed";
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    Mouse(At({5, 0}), false);
    EXPECT_EQ(ui().pointerTests(), tests + 1) << "moved";
    Mouse(At({5, 0}), true);
    EXPECT_EQ(ui().pointerTests(), tests + 2) << "pressed";
}

TEST_F(PointerTest, AStillPointerSeesWhatAppearsMovesOrGoesUnderIt) {
    GameObject& opener = MakeRect("Opener", {0, 0}, {100, 100});
    opener.AddComponent<Image>();
    // Drawn above the opener, over the same place; off until the opener is clicked.
    GameObject& panel = MakeRect("Panel", {0, 0}, {100, 100});
    panel.AddComponent<Image>();
    HoverProbe& hover = panel.AddComponent<HoverProbe>();
    panel.SetActive(false);
    opener.AddComponent<ShowOnClick>().target = &panel;

    const Vector2 still = At({40, 0});  // inside both, near their right edge
    Mouse(still, true);
    Mouse(still, false);  // the click switches the panel on from its callback
    ASSERT_TRUE(panel.activeSelf());
    // The panel came on while the click was being delivered, after that frame had found what lies
    // under the pointer, so the enter arrives one frame later.
    EXPECT_TRUE(hover.events.empty());
    Frame();  // the pointer has not moved
    EXPECT_EQ(hover.events, (std::vector<std::string>{"enter"}));

    panel.SetActive(false);  // switched off under the still pointer: the opener is under it again
    Frame();
    panel.SetActive(true);
    Frame();
    // The panel gets no exit when it is switched off under the pointer, hence two enters in a row.
    EXPECT_EQ(hover.events, (std::vector<std::string>{"enter", "enter"}));

    // At half scale the panel reaches 25 pixels from its centre, so x = 40 is outside; at full
    // scale it reaches 50 and the pointer is inside again.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});  // shrunk away from the pointer
    Frame();
    EXPECT_EQ(hover.events.back(), "exit");
    panel.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Frame();
    EXPECT_EQ(hover.events.back(), "enter");

    // The plain reference must not be used once the destroying frame has ended, so the check asks
    // a Ref, which reports that its object is gone.
    const Ref<GameObject> panelRef(&panel);
    Destroy(panel);  // still there this frame, gone after it
    Frame();
    EXPECT_FALSE(panelRef.IsSet());
    Frame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject()) << "over the opener again";
}

}  // namespace
}  // namespace platform::test
