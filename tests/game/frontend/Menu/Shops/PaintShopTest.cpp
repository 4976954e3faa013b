/*
 * Drives the paint screen and checks what it shows, charges, applies and saves. A test saves a
 * player record, walks through the car shop and the add-on shop to the paint screen, then presses
 * buttons by calling their handlers or by holding a pad control for a frame. Results are compared
 * between the hub's live fields, the saved record and the material drawn on the showroom car,
 * which have to agree. The deathmatch tests skip that walk and call the paint methods directly:
 * there the car changes colour while the stored colours stay as they were.
 */
#include "tests/game/frontend/Menu/Shops/ShopFixture.h"

namespace hubtest {
namespace {

class PaintShopTest : public ShopFixture {
protected:
    /// The paint shop on car `current` of spec, through the car shop and the add-on shop.
    void OpenOn(const CatalogueSpec& spec, int money, int current = 0,
                const std::function<void(DataSave&)>& edit = {}) {
        // The edit has to go in here: Start saves the record before it builds the hub, so a later
        // change to the record would not reach the screens.
        Start(spec, money, current, edit);
        OpenAddonShop();
        OpenPaintShop();
    }
    // Reads the object's own flag and not its parents', so it can still be true for a child of a
    // hidden screen.
    bool Shown(const Ref<GameObject>& object) const { return object->activeSelf(); }
    static CatalogueSpec TwoCars() {
        CatalogueSpec spec = OneCar();
        spec.cars.push_back(SecondCar(2));
        // One price per car: the list must grow along with `cars`.
        spec.prices = {0, 0};
        return spec;
    }
};

// ---- what the shop shows for the colour on display -------------------------------------------------

struct PaintStateCase {
    const char* name;
    std::vector<int> steps;  // -1 Left, +1 Right
    int money;
    // Car 0's ownership flags, one per palette entry.
    std::vector<bool> owned;
    int current;
    bool lock;
    bool buy;
    bool select;
    bool checkMark;
    const char* focus;  // null: not asserted
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the struct's raw bytes.
void PrintTo(const PaintStateCase& c, std::ostream* os) {
    *os << c.name;
}

class PaintStateTest : public PaintShopTest, public ::testing::WithParamInterface<PaintStateCase> {};

TEST_P(PaintStateTest, BrowsingPreviewsTheColourWithItsLockPriceAndButtons) {
    const PaintStateCase& c = GetParam();
    OpenOn(OneCar(), c.money, 0, [&](DataSave& d) { d.OwnedColors[0] = c.owned; });
    // No frame runs between or after the presses, so the preview, lock and buttons must be right
    // as soon as the handler returns.
    for (int step : c.steps) step < 0 ? paint->Left() : paint->Right();

    EXPECT_EQ(paint->current, c.current);
    // Holds for locked colours too: Left from entry 0 shows entry 3 on the car although it is not
    // owned.
    EXPECT_EQ(BodyColor(ShowroomCar()), paint->colors[static_cast<std::size_t>(c.current)]);
    EXPECT_EQ(Shown(paint->locked), c.lock);
    if (c.lock) {
        EXPECT_EQ(PriceOn(paint->locked), "10Cr");
    }
    EXPECT_EQ(Shown(paint->buy), c.buy);
    EXPECT_EQ(Shown(paint->select), c.select);
    EXPECT_EQ(Shown(paint->checkMark), c.checkMark);
    if (c.focus != nullptr) {
        EXPECT_EQ(FocusedName(), c.focus);
    }
}

const std::vector<bool> kFirstOnly{true, false, false, false};
const std::vector<bool> kFirstAndLast{true, false, false, true};

// The pair with 9 and 10 credits pins the limit for a colour that costs 10: one credit short hides
// "Buy", the exact sum shows it. The last case goes 0, 1, 0 and must find the check mark again on
// the selected entry.
INSTANTIATE_TEST_SUITE_P(
    States, PaintStateTest,
    ::testing::Values(
        // With "Select" and "BUY" hidden the focus goes on to the right arrow.
        PaintStateCase{
            "LeftFromTheFirstShowsTheLast", {-1}, 9, kFirstOnly, 3, true, false, false, false, "Right"},
        PaintStateCase{"RightOneCreditShort", {1}, 9, kFirstOnly, 1, true, false, false, false, "Right"},
        PaintStateCase{"RightWithTheCredits", {1}, 10, kFirstOnly, 1, true, true, false, false, "Buy"},
        PaintStateCase{"OwnedButNotSelected", {-1}, 0, kFirstAndLast, 3, false, false, true, false, "Select"},
        PaintStateCase{"BackOnTheSelected", {1, -1}, 0, kFirstOnly, 0, false, false, true, true, "Select"}),
    [](const ::testing::TestParamInfo<PaintStateCase>& info) { return std::string(info.param.name); });

// ---- buying and confirming -------------------------------------------------------------------------

struct PaintBuyCase {
    int money;
    bool bought;
};
void PrintTo(const PaintBuyCase& c, std::ostream* os) {
    *os << c.money << " Cr for a 10 Cr colour";
}

class PaintBuyTest : public PaintShopTest, public ::testing::WithParamInterface<PaintBuyCase> {};

TEST_P(PaintBuyTest, ABoughtColourIsThisCarsAloneAppliedSavedAndTheShopReturns) {
    const PaintBuyCase& c = GetParam();
    // Two cars, so that a purchase written to the wrong car's row would show up in row 1.
    OpenOn(TwoCars(), c.money);
    paint->Right();
    paint->Buy();  // also where "Buy" is hidden: nothing happens then
    const Color red = paint->colors[1];

    // A refused purchase leaves the money alone, live and saved, and the paint screen stays open.
    // The checks further down are for a completed purchase, hence the early return.
    if (!c.bought) {
        EXPECT_EQ(hub->Money, c.money);
        EXPECT_EQ(hub->OwnedColors[0], kFirstOnly);
        EXPECT_TRUE(paint->gameObject().activeSelf());
        EXPECT_EQ(Saved().Money, c.money);
        return;
    }
    EXPECT_EQ(hub->Money, 0);
    EXPECT_EQ(hub->OwnedColors[0], (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(hub->OwnedColors[1], kFirstOnly);
    EXPECT_EQ(hub->activeColors[0], red);
    EXPECT_EQ(BodyColor(ShowroomCar()), red);
    const DataSave saved = Saved();
    EXPECT_EQ(saved.Money, 0);
    EXPECT_EQ(saved.OwnedColors[0], (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(saved.OwnedColors[1], kFirstOnly);
    // The record keeps a colour as four plain floats in the order r, g, b, a, so it is compared
    // with a vector and not with a Color.
    EXPECT_EQ(saved.activeColors[0], (std::vector<float>{red.r, red.g, red.b, red.a}));
    EXPECT_EQ(Label("Money")->text, "0Cr");

    EXPECT_FALSE(paint->gameObject().activeSelf());
    // The repeating bumper check must end with the screen, or it would go on browsing colours
    // behind the add-on shop.
    EXPECT_FALSE(paint->IsInvoking("CheckJoyBumpers"));
    EXPECT_TRUE(addons->gameObject().activeSelf());
    // The focus is read after one more frame because it settles then, not within the Buy call.
    world.Step(kDt);
    EXPECT_EQ(FocusedName(), "FluentBack") << "one frame after the return";
}

INSTANTIATE_TEST_SUITE_P(Credits, PaintBuyTest,
                         ::testing::Values(PaintBuyCase{10, true}, PaintBuyCase{9, false}));

TEST_F(PaintShopTest, AColourOwnedByOneCarIsLockedOnAnother) {
    // Car 0 owns entry 1 and car 1 is the current one. With 100 credits the colour is affordable,
    // so "Buy" must show beside the lock.
    OpenOn(TwoCars(), 100, 1, [](DataSave& d) { d.OwnedColors[0] = {true, true, false, false}; });
    paint->Right();
    EXPECT_EQ(paint->carIndex, 1);
    EXPECT_TRUE(Shown(paint->locked));
    EXPECT_TRUE(Shown(paint->buy));
    EXPECT_FALSE(Shown(paint->select));
}

TEST_F(PaintShopTest, LeavingWithASelectionThisCarDoesNotOwnKeepsItsStoredColour) {
    // Not a palette colour, so replacing it with any entry would be noticed.
    const Color stored{0.3f, 0.3f, 0.35f, 1.0f};
    OpenOn(TwoCars(), 100, 0, [&](DataSave& d) {
        d.OwnedColors[0] = {true, false, true, false};
        d.activeColors[1] = {stored.r, stored.g, stored.b, stored.a};
    });
    paint->Right();
    paint->Right();
    paint->Confirm();  // entry 2 on car 0
    ASSERT_EQ(hub->activeColors[0], paint->colors[2]);

    // Back to the car shop, then one car to the right: from car 0 to car 1.
    addons->Back();
    shop->Right();
    OpenAddonShop();
    OpenPaintShop();  // car 1, which does not own entry 2
    ASSERT_EQ(paint->selected, 2) << "one selection for the whole shop";
    HoldPad("b", true);
    world.Step(kDt);

    EXPECT_TRUE(addons->gameObject().activeSelf());
    EXPECT_FALSE(paint->gameObject().activeSelf());
    EXPECT_EQ(hub->activeColors[1], stored);
    EXPECT_EQ(Saved().activeColors[1], (std::vector<float>{stored.r, stored.g, stored.b, stored.a}));
    // Slots 0 and 2 are the ones that take paint on the second car, and both must show the stored
    // colour again.
    EXPECT_EQ(BodyColor(ShowroomCar(), 0), stored);
    EXPECT_EQ(BodyColor(ShowroomCar(), 2), stored);
    EXPECT_EQ(hub->activeColors[0], paint->colors[2]);
}

// Leaving with B keeps every slot's stored colour unless the player confirmed one in this visit,
// the car's own body colour included (palette entry 0 is owned by every car, so a left-over
// selection of 0 would replace it for good).
struct PaintBackCase {
    const char* name;
    std::vector<int> steps;  // -1 Left, +1 Right
    bool confirmFirst;       // confirm the colour on display, then come back and look around
    int expectedEntry;       // -1: the stored colour
};
void PrintTo(const PaintBackCase& c, std::ostream* os) {
    *os << c.name;
}

class PaintBackTest : public PaintShopTest, public ::testing::WithParamInterface<PaintBackCase> {};

TEST_P(PaintBackTest, BKeepsTheStoredColourUnlessOneWasConfirmedThisVisit) {
    // Close to palette entry 1 but equal to none of the four, so a fallback to an entry cannot
    // pass as the stored colour.
    const Color own{0.8f, 0.05f, 0.05f, 1.0f};
    OpenOn(OneCar(), 100, 0, [&](DataSave& d) {
        // Entries 0 to 2 are owned, so browsing can stop on a colour the car could wear; ownership
        // alone must not apply it.
        d.OwnedColors[0] = {true, true, true, false};
        d.activeColors[0] = {own.r, own.g, own.b, own.a};
    });
    if (GetParam().confirmFirst) {
        paint->Right();
        paint->Confirm();  // entry 1 confirmed; back in the add-on shop
        world.Step(kDt);
        OpenPaintShop();
    }
    // After a confirmed visit these steps are mere browsing, and leaving must still give entry 1.
    for (int step : GetParam().steps) step < 0 ? paint->Left() : paint->Right();
    HoldPad("b", true);
    world.Step(kDt);
    HoldPad("b", false);

    ASSERT_FALSE(paint->gameObject().activeSelf());
    // The -1 marker is sorted out before the cast, since as a std::size_t it would index far past
    // the palette.
    const Color expected = GetParam().expectedEntry < 0
                               ? own
                               : paint->colors[static_cast<std::size_t>(GetParam().expectedEntry)];
    EXPECT_EQ(hub->activeColors[0], expected);
    EXPECT_EQ(Saved().activeColors[0], (std::vector<float>{expected.r, expected.g, expected.b, expected.a}));
    EXPECT_EQ(BodyColor(ShowroomCar(), 0), expected);
}

// Two steps right end on entry 2, which is owned but not confirmed. Four steps left go 3, 2, 1, 0
// and so come round to the starting entry, which must not count as choosing it.
INSTANTIATE_TEST_SUITE_P(Visits, PaintBackTest,
                         ::testing::Values(PaintBackCase{"ALookAtEntryZero", {}, false, -1},
                                           PaintBackCase{"BrowsedToAnOwnedColour", {1, 1}, false, -1},
                                           PaintBackCase{
                                               "BrowsedRoundTheWholePalette", {-1, -1, -1, -1}, false, -1},
                                           PaintBackCase{"ConfirmedInAnEarlierVisit", {1}, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the deathmatch paint --------------------------------------------------------------------------

TEST_F(PaintShopTest, TheDeathMatchPaintGivesTheShowroomCarTheLastOfFourColoursAndKeepsTheProfile) {
    Start(OneCar(), 100);
    const Color own = hub->activeColors[0];
    paint->gameObject().SetActive(true);  // as the launch does around the call
    paint->ChangeColorForDeathMatch(addons, hub, shop);
    paint->gameObject().SetActive(false);

    // With four entries, back() is entry 3, the one the player-two test below names by index.
    ASSERT_EQ(paint->colors.size(), 4u);
    EXPECT_EQ(BodyColor(*hub->car), paint->colors.back());
    EXPECT_EQ(hub->activeColors[0], own);
    EXPECT_EQ(Saved().activeColors[0], (std::vector<float>{own.r, own.g, own.b, own.a}));
    // Shop and hub must still point at the same car object after the paint.
    EXPECT_EQ(shop->prev.Get(), hub->car.Get());
}

TEST_F(PaintShopTest, ThePlayerTwoFormPaintsTheSecondCarOnItsOwnSlots) {
    Start(TwoCars(), 100);
    const Color showroom = BodyColor(*hub->car);
    // A separate car placed away from the turntable, so painting it can be told apart from
    // painting the showroom car.
    GameObject& car2 = Instantiate(shop->Prefabs[1], Vector3{5.0f, 0.0f, 0.0f}, math::kIdentity, nullptr);
    const Color body = BodyColor(car2, 1);
    paint->gameObject().SetActive(true);
    paint->ChangeColorForDeathMatchPlayer2(addons, hub, shop, 1, &car2);
    paint->gameObject().SetActive(false);

    EXPECT_EQ(BodyColor(car2, 0), paint->colors[3]);
    EXPECT_EQ(BodyColor(car2, 1), body) << "not a paint slot";
    EXPECT_EQ(BodyColor(car2, 2), paint->colors[3]);
    EXPECT_EQ(BodyColor(*hub->car), showroom);
    // The paint goes on the car object alone; car 1's stored colour stays white.
    EXPECT_EQ(hub->activeColors[1], (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(shop->prev.Get(), hub->car.Get());
}

}  // namespace
}  // namespace hubtest
