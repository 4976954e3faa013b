// The game-mode screens on the hub fixture's menu scene, one panel per twin: the set-up from the
// hub's mode, the choices written back, and B back to the hub.
#include "match/GameplayMenuManager.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/HubFixture.h"

namespace {

using namespace hubtest;

// Puts both twins of the game-mode panel and both hubs into one scene, so that a test can check
// which hub a panel writes to and also that the other one is left alone.
class GameplayMenuTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Build(SmallCatalogue());
        OpenHub();
        world.Step(kDt);
        single = MakePanel<GameplayMenuManager>("Gameplay Menu");
        GameObject& twoPlayerScreen = Screen("Selection Menu Multiplayer");
        twoPlayerHub = &twoPlayerScreen.AddComponent<SelectionMultiplayerManager>();
        two = MakePanel<GameplayMultiplayerManager>("Gameplay Menu Multiplayer");
        Screen("MainMenu");
        // A button outside both panels, used to hold the focus before a set-up.
        other = &ButtonUnder(*canvas, "Elsewhere");
    }

    // Serves both panel classes, which share no type here but use the same member names. The
    // listeners are added once, when the panel is built, and not when it is shown.
    template <class Panel>
    Panel* MakePanel(const char* name) {
        GameObject& screen = Screen(name);
        screen.AddComponent<EventSystem>();
        auto* panel = &screen.AddComponent<Panel>();
        panel->survival = ButtonUnder(screen, "Survival").GetComponent<Button>();
        panel->deathmatch = ButtonUnder(screen, "DeathMatch").GetComponent<Button>();
        panel->back = ButtonUnder(screen, "Back").GetComponent<Button>();
        // Wired once, as the scene does.
        panel->survival->onClick.AddListener([panel] { panel->SetSVasDefault(); });
        panel->deathmatch->onClick.AddListener([panel] { panel->SetDMasDefault(); });
        panel->back->onClick.AddListener([panel] { panel->Back(); });
        panel->checkMarkSV = GameObject::Create("CheckSV", &screen.transform()).AddComponent<Image>();
        panel->checkMarkDM = GameObject::Create("CheckDM", &screen.transform()).AddComponent<Image>();
        return panel;
    }

    static bool Shown(const Ref<Image>& mark) { return mark->gameObject().activeSelf(); }
    // May be null when nothing is selected, so a test has to check it before asking for the name.
    static GameObject* Focused() { return EventSystem::current()->currentSelectedGameObject(); }
    void HoldB(bool held) { input->SetControl("pad1:b", held ? 1.0f : 0.0f); }

    GameplayMenuManager* single = nullptr;
    GameplayMultiplayerManager* two = nullptr;
    SelectionMultiplayerManager* twoPlayerHub = nullptr;
    GameObject* other = nullptr;
};

// The hub's mode before the opening, with the marks and the focus it must lead to.
struct SetUpCase {
    const char* mode;
    bool survivalMark, deathMatchMark;
    const char* focus;  // the control focused after the set-up: the panel's first selected
};

TEST_F(GameplayMenuTest, TheSetUpShowsTheHubsModeAndFocusesItsButton) {
    // All cases use the same panel, and their order matters: "Other" matches neither button, so
    // the focus it expects is the one left by the "Survival" case before it.
    const SetUpCase cases[] = {{"DeathMatch", false, true, "DeathMatch"},
                               {"Survival", true, false, "Survival"},
                               // The first control stays the one the last opening gave it.
                               {"Other", false, false, "Survival"}};
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // The focus starts elsewhere and both marks start switched on, so a set-up that did
        // nothing would fail in every case.
        EventSystem::current()->SetSelectedGameObject(other);
        single->checkMarkSV->gameObject().SetActive(true);
        single->checkMarkDM->gameObject().SetActive(true);
        hub->currentGameMode = c.mode;
        // The checks follow without a step: the set-up has to be finished when this call returns.
        hub->GamePlay();
        EXPECT_EQ(Shown(single->checkMarkSV), c.survivalMark);
        EXPECT_EQ(Shown(single->checkMarkDM), c.deathMatchMark);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_EQ(Focused()->name(), c.focus);
        single->Back();
        world.Step(kDt);
    }
}

// One way of leaving the panel and the state it must leave in the hub.
struct ActionCase {
    const char* action;
    const char* mode;  // the hub's mode afterwards; it was "Survival"
    bool latch;
};

TEST_F(GameplayMenuTest, EachWayOutWritesTheModeAndReturnsToTheHub) {
    const ActionCase cases[] = {{"survival", "Survival", false},
                                {"deathmatch", "DeathMatch", false},
                                {"back", "Survival", false},
                                {"B", "Survival", true}};
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.action);
        // The cases share one hub, and an earlier one may have changed its mode or latch, so both
        // are put back first.
        hub->currentGameMode = "Survival";
        hub->alreadyBack = false;
        hub->GamePlay();
        world.Step(kDt);
        const std::string action = c.action;
        if (action == "survival") single->survival->Press();
        if (action == "deathmatch") single->deathmatch->Press();
        if (action == "back") single->back->Press();
        // A button's press runs its listener at once, while the held B is only seen when a frame
        // is stepped.
        if (action == "B") {
            HoldB(true);
            world.Step(kDt);
        }
        EXPECT_EQ(hub->currentGameMode, c.mode);
        EXPECT_TRUE(hub->gameObject().activeSelf()) << "the hub at once";
        EXPECT_FALSE(single->gameObject().activeSelf());
        // Only B sets the latch. It is still held when the hub comes back, and without the latch
        // the hub would take it as its own back command in the next step. The two steps of checks
        // cover both moments.
        EXPECT_EQ(hub->alreadyBack, c.latch);
        world.Step(kDt);
        EXPECT_TRUE(hub->gameObject().activeSelf()) << "a frame later too";
        // Releasing B keeps this press out of the next case.
        HoldB(false);
        world.Step(kDt);
    }
}

// The panel is opened four times in all. A set-up that added a listener at each opening would
// bring the count to five, and one click would then run the method once for each of them.
TEST_F(GameplayMenuTest, AClickCallsItsMethodOnceHoweverOftenThePanelWasShown) {
    for (int i = 0; i < 3; ++i) {
        hub->GamePlay();
        world.Step(kDt);
        single->Back();
        world.Step(kDt);
    }
    hub->GamePlay();
    world.Step(kDt);
    EXPECT_EQ(single->deathmatch->onClick.listenerCount(), 1);
    single->deathmatch->Press();
    EXPECT_EQ(hub->currentGameMode, "DeathMatch");
    EXPECT_FALSE(single->gameObject().activeSelf());
}

TEST_F(GameplayMenuTest, TheTwoPlayerTwinWritesTheTwoPlayerHub) {
    twoPlayerHub->currentGameMode = "Survival";
    // The one-player hub is hidden, as it would be when the two-player hub is in use.
    hub->gameObject().SetActive(false);
    twoPlayerHub->MultiGameplay();
    world.Step(kDt);
    EXPECT_TRUE(Shown(two->checkMarkSV));
    two->deathmatch->Press();
    EXPECT_EQ(twoPlayerHub->currentGameMode, "DeathMatch");
    // Both hubs hold a mode of the same name, so a twin wired to the wrong hub would show up here
    // and in the line above.
    EXPECT_EQ(hub->currentGameMode, "Survival") << "the one-player mode is untouched";
    EXPECT_TRUE(twoPlayerHub->gameObject().activeSelf());
    EXPECT_FALSE(two->gameObject().activeSelf());
}

}  // namespace
