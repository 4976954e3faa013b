// The pause panel's game-pad navigation on the real HUD: the stick steps the selection, confirm
// and B act in every frame they are held, and each showing of the panel starts from resume.
#include "match/PauseScript/PauseControl.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"
#include "tests/support/DeathMatchRig.h"

namespace {

using namespace platform;

class PauseControlTest : public deathmatchtest::DeathMatchTest {
protected:
    /// The match with the pause panel shown and its buttons counting their clicks instead of acting.
    void Show(int scheme = PauseControl::kGamePad) {
        Build();
        car->GetComponent<TevosCarController>()->Control = scheme;
        for (const char* name : {"RESUME", "EXIT", "SAVEANDEXIT"}) {
            Button* b = hud((std::string("PausePanel/") + name).c_str()).GetComponent<Button>();
            b->onClick.persistentCalls.clear();
            b->onClick.AddListener([this, name] { ++clicks[name]; });
        }
        hud("PausePanel").SetActive(true);
        world.Step(deathmatchtest::kDt);
    }
    PauseControl& control() const { return *hud("PausePanel").GetComponent<PauseControl>(); }
    void Set(const char* controlName, float value) {
        ASSERT_TRUE(input.SetControl(controlName, value)) << controlName;
        world.Step(deathmatchtest::kDt);
    }
    /// Leaves the panel's buttons to the pad navigation alone: the UI's own submit of the focused
    /// button (once, on the press) is the input module's, not the panel's.
    void WithoutUiSubmit() { hud("EventSystem").GetComponent<StandaloneInputModule>()->SetEnabled(false); }
    std::string Focused() const {
        GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        return selected != nullptr ? selected->name() : "";
    }

    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    std::map<std::string, int> clicks;
};

TEST_F(PauseControlTest, TheStickStepsOnceAtExactlyPlusOrMinusOneAndReArmsOnlyAtZero) {
    Show();
    EXPECT_EQ(control().comand, 4) << "read from player one's car";
    EXPECT_EQ(Focused(), "RESUME");
    const struct {
        const char* control;
        float value;
        int selected;
        const char* focused;
    } steps[] = {
        {"key:s", 1.0f, 1, "EXIT"},               // down one step
        {"key:s", 1.0f, 1, "EXIT"},               // held: no more
        {"key:s", 0.0f, 1, "EXIT"},               // back to 0: re-armed
        {"key:s", 1.0f, 2, "SAVEANDEXIT"},        //
        {"key:s", 0.0f, 2, "SAVEANDEXIT"},        //
        {"key:s", 1.0f, 0, "RESUME"},             // wraps from save to resume
        {"key:s", 0.0f, 0, "RESUME"},             //
        {"key:w", 1.0f, 2, "SAVEANDEXIT"},        // up from resume goes to save
        {"key:w", 0.0f, 2, "SAVEANDEXIT"},        //
        {"pad1:lefty", -0.5f, 2, "SAVEANDEXIT"},  // half up: nothing
        {"pad1:lefty", 0.0f, 2, "SAVEANDEXIT"},   //
        {"key:w", 1.0f, 1, "EXIT"},               //
        {"key:w", 0.0f, 1, "EXIT"},               //
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.control) + " " + std::to_string(s.value));
        Set(s.control, s.value);
        EXPECT_EQ(control().selected, s.selected);
        EXPECT_EQ(Focused(), s.focused);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PauseControlTest, AHalfWayStickDoesNotReArm) {
    Show();
    Set("key:s", 1.0f);
    ASSERT_EQ(control().selected, 1);
    Set("pad1:lefty", -0.5f);  // the stick half up, then "S" let go: the axis reads 0.5, never 0
    Set("key:s", 0.0f);
    Set("key:s", 1.0f);
    EXPECT_EQ(control().selected, 1);
}

TEST_F(PauseControlTest, ConfirmAndBackActInEveryFrameTheyAreHeld) {
    Show();
    WithoutUiSubmit();
    Set("key:s", 1.0f);  // exit
    Set("key:s", 0.0f);
    for (const char* confirm : {"key:return", "pad1:a"}) {
        SCOPED_TRACE(confirm);
        clicks.clear();
        Set(confirm, 1.0f);
        world.Step(deathmatchtest::kDt);
        world.Step(deathmatchtest::kDt);
        Set(confirm, 0.0f);
        EXPECT_EQ(clicks["EXIT"], 3);
        EXPECT_EQ(clicks["RESUME"], 0);
    }
    clicks.clear();
    Set("pad1:b", 1.0f);
    world.Step(deathmatchtest::kDt);
    Set("pad1:b", 0.0f);
    EXPECT_EQ(clicks["RESUME"], 2);
    EXPECT_EQ(clicks["EXIT"], 0);
}

TEST_F(PauseControlTest, EachShowingOfThePanelStartsFromResume) {
    Show();
    Set("key:s", 1.0f);
    ASSERT_EQ(control().selected, 1);
    hud("PausePanel").SetActive(false);
    Set("key:s", 0.0f);
    hud("PausePanel").SetActive(true);
    EXPECT_EQ(control().selected, 0);
    EXPECT_EQ(Focused(), "RESUME");
}

TEST_F(PauseControlTest, OtherSchemesLeaveThePanelToThePointer) {
    Show(1);
    WithoutUiSubmit();
    EXPECT_EQ(control().comand, 1);
    Set("key:s", 1.0f);
    Set("key:return", 1.0f);
    EXPECT_EQ(control().selected, 0);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
