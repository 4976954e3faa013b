/*
 * Tests how menu screens replace one another, how holding B is kept from closing several screens
 * in a row, and how credits are written. Small test screens under one canvas are linked through
 * backTo and count their backs; B is set on the input system and takes effect when frames are run.
 * The visible screens are compared as a full list, so a screen left on by mistake fails a test
 * just like one that is missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "tests/game/frontend/Menu/MenuTestScreens.h"

namespace menu_test {
namespace {

using namespace platform;

// "Canvas" with a main menu, a hub and a car shop: the shop returns to the hub, the hub to the
// main menu, both with their own latch; the level screen returns to the hub without one.
class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &GameObject::Create("Canvas");
        mainMenu = &AddScreen<LatchedScreen>("MainMenu");
        hub = &AddScreen<LatchedScreen>("Selection Menu");
        shop = &AddScreen<LatchedScreen>("Garage Menu");
        level = &AddScreen<UnlatchedScreen>("Level Menu");
        // These links make the chain shop to hub to main menu. The main menu has none, so it is
        // where going back ends.
        hub->backTo = &mainMenu->gameObject();
        shop->backTo = &hub->gameObject();
        level->backTo = &hub->gameObject();
    }

    // Adds a screen and leaves it off, so a test chooses which one to start on with Show.
    template <class T>
    T& AddScreen(const std::string& name) {
        GameObject& screen = GameObject::Create(name, &canvas->transform());
        T& component = screen.AddComponent<T>();
        screen.SetActive(false);
        return component;
    }

    void Show(MenuScreen& screen) { screen.gameObject().SetActive(true); }
    void HoldB(bool held) { ASSERT_TRUE(input.SetControl("pad1:b", held ? 1.0f : 0.0f)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // Lists the visible screens by name in canvas order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& child : canvas->children()) {
            if (child->activeSelf()) shown.push_back(child->name());
        }
        return shown;
    }

    World world;
    // Has to follow world, which its initializer uses.
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    GameObject* canvas = nullptr;
    LatchedScreen* mainMenu = nullptr;
    LatchedScreen* hub = nullptr;
    LatchedScreen* shop = nullptr;
    UnlatchedScreen* level = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(MenuScreenTest, SwitchingShowsTheTargetAndHidesOnlyTheScreenThatSwitched) {
    Show(*mainMenu);
    Frames(1);
    mainMenu->Open("Selection Menu");
    EXPECT_EQ(Shown(), Names{"Selection Menu"});
    hub->Open("Garage Menu");
    EXPECT_EQ(Shown(), Names{"Garage Menu"});
    EXPECT_EQ(MenuScreen::FindScreen("Selection Menu"), &hub->gameObject()) << "found while switched off";

    // A screen that is not there switches nothing: the player keeps a screen to look at.
    shop->Open("Nowhere");
    // The shop must stay on: hiding it before the target was found would leave the canvas empty.
    EXPECT_EQ(Shown(), Names{"Garage Menu"});
    EXPECT_FALSE(MenuScreen::Switch(nullptr, &shop->gameObject()));
    EXPECT_EQ(Shown(), Names{"Garage Menu"});
}

TEST_F(MenuScreenTest, HoldingBLeavesExactlyOneScreenAndPressingAgainLeavesTheNext) {
    Show(*shop);
    Frames(1);
    HoldB(true);
    // After the shop leaves, the hub is on for several frames with B still down. Its latch has to
    // swallow them, so its count stays 0.
    Frames(10);
    EXPECT_EQ(Shown(), Names{"Selection Menu"});
    EXPECT_EQ(shop->backs, 1);
    EXPECT_EQ(hub->backs, 0);
    HoldB(false);
    // The hub needs a frame with B released to clear its latch; without it, the next press would
    // still count as the old one.
    Frames(1);
    EXPECT_FALSE(hub->alreadyBack) << "released, the latch clears";
    HoldB(true);
    Frames(3);
    EXPECT_EQ(Shown(), Names{"MainMenu"});
    EXPECT_EQ(hub->backs, 1);
}

TEST_F(MenuScreenTest, AScreenWithoutALatchLeavesAtOnceAndLatchesTheScreenItReturnsTo) {
    Show(*level);
    Frames(1);
    HoldB(true);
    // The level screen has no latch to set, so the hub's must be set on the way back. Otherwise
    // the hub would leave too within these five frames.
    Frames(5);
    EXPECT_EQ(Shown(), Names{"Selection Menu"});
    EXPECT_EQ(level->backs, 1);
    EXPECT_EQ(hub->backs, 0);
}

TEST_F(MenuScreenTest, CreditsAndPricesReadWithCr) {
    GameObject& money = GameObject::Create("Money", &canvas->transform());
    Text& moneyLabel = money.AddComponent<Text>();
    GameObject& lock = GameObject::Create("Lock", &shop->transform());
    GameObject& price = GameObject::Create("Price", &lock.transform());
    Text& priceLabel = price.AddComponent<Text>();
    // Switched off before ShowPrice is called, so the search has to cover inactive children.
    price.SetActive(false);

    EXPECT_EQ(MenuScreen::Credits(350), "350Cr");
    EXPECT_EQ(MenuScreen::Credits(0), "0Cr");
    // The result tells whether a label was found and written, so a missing one is reported and not
    // an error.
    EXPECT_TRUE(MenuScreen::ShowMoney(50));
    EXPECT_EQ(moneyLabel.text, "50Cr");
    EXPECT_TRUE(MenuScreen::ShowPrice(&lock, 1000)) << "the label is found while switched off";
    EXPECT_EQ(priceLabel.text, "1000Cr");
    EXPECT_FALSE(MenuScreen::ShowPrice(nullptr, 10));
    EXPECT_FALSE(MenuScreen::ShowPrice(&mainMenu->gameObject(), 10)) << "no label: nothing to write";
}

}  // namespace
}  // namespace menu_test
