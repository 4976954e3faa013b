/*
 * Runs the add-on shop against a prepared profile: a test gives Start a catalogue, credits and
 * optional edits to the record, opens the screen with OpenAddonShop, then calls its methods or
 * holds pad buttons. Results are read in three places: the scene objects, the hub's profile in
 * memory and the saved record. They are checked apart because they can differ for a while, as when
 * a removal reaches the profile before the save. Ownership and the on/off switch are separate
 * flags, indexed by car and then by add-on.
 */
#include "tests/game/frontend/Menu/Shops/ShopFixture.h"

namespace hubtest {
namespace {

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 0.99999 lets
// through a difference of about half a degree.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 0.99999f;
}

// ---- what the shop shows for the add-on on display -------------------------------------------------

struct AddonStateCase {
    // Also becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // characters that googletest accepts there.
    const char* name;
    bool owned;
    bool active;
    int money;
    bool switches;  // "ADD" and "REMOVE" shown
    // This and the next flag are compared only when switches is true; in the locked cases their
    // value has no effect.
    bool addInteractable;
    bool removeInteractable;
    bool buyShown;
    const char* focus;  // null: not asserted
};
// googletest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const AddonStateCase& c, std::ostream* os) {
    *os << c.name;
}

class AddonStateTest : public ShopFixture, public ::testing::WithParamInterface<AddonStateCase> {};

TEST_P(AddonStateTest, TheFirstAddonIsPreviewedWithItsButtonsLockAndPrice) {
    const AddonStateCase& c = GetParam();
    Start(OneCar(), c.money, 0, [&](DataSave& d) {
        d.OwnedAdd[0][0] = c.owned;
        d.actives[0][0] = c.active;
    });
    OpenAddonShop();

    EXPECT_EQ(addons->nAddOn, 2);
    EXPECT_EQ(addons->currentIndex, 0);
    EXPECT_TRUE(AddonOnCar(0)->activeSelf()) << "previewed whatever its state";
    EXPECT_EQ(addons->addonName->text, "Addon0");
    EXPECT_TRUE(AddonChildShown("ButtonL") && AddonChildShown("ButtonR") && AddonChildShown("Name"));
    EXPECT_EQ(AddonChildShown("ADD"), c.switches);
    EXPECT_EQ(AddonChildShown("REMOVE"), c.switches);
    if (c.switches) {
        EXPECT_EQ(Interactable("ADD"), c.addInteractable);
        EXPECT_EQ(Interactable("REMOVE"), c.removeInteractable);
    }
    EXPECT_EQ(AddonChildShown("BUY"), c.buyShown);
    EXPECT_EQ(addons->lockIm->activeSelf(), !c.owned);
    if (!c.owned) {
        EXPECT_EQ(PriceOn(addons->lockIm), "15Cr");
    }
    if (c.focus != nullptr) {
        EXPECT_EQ(FocusedName(), c.focus);
    }
}

// The owned cases have 0 credits, so their buttons can't depend on money. The locked ones sit on
// either side of the 15 Cr price: 15 shows "BUY", while 14 hides it and moves the focus.
INSTANTIATE_TEST_SUITE_P(
    States, AddonStateTest,
    ::testing::Values(
        AddonStateCase{"SwitchedOn", true, true, 0, true, false, true, false, "REMOVE"},
        AddonStateCase{"OwnedButOff", true, false, 0, true, true, false, false, "ADD"},
        AddonStateCase{"LockedWithTheCredits", false, false, 15, false, false, false, true, "BUY"},
        // The focus leaves the hidden controls for the right arrow: pad A has something to press.
        AddonStateCase{"LockedOneCreditShort", false, false, 14, false, false, false, false, "ButtonR"},
        AddonStateCase{"LockedWithNineCredits", false, false, 9, false, false, false, false, "ButtonR"}),
    [](const ::testing::TestParamInfo<AddonStateCase>& info) { return std::string(info.param.name); });

// ---- a car without add-ons -------------------------------------------------------------------------

class AddonShopTest : public ShopFixture {};

TEST_F(AddonShopTest, ACarWithoutAddonsHidesTheirControlsAndIgnoresTheBumpers) {
    CatalogueSpec spec = OneCar();
    spec.cars.push_back(SecondCar(0));
    Start(spec, 100);
    OpenAddonShop();  // car 0 first: its locked add-on shows "BUY" and the lock
    // Proves that "BUY" was showing for the first car, so finding it hidden later means the change
    // of car cleared it.
    ASSERT_TRUE(AddonChildShown("BUY"));
    addons->Back();
    shop->Right();
    OpenAddonShop();

    EXPECT_EQ(addons->carIndex, 1);
    EXPECT_EQ(addons->nAddOn, 0);
    for (const char* name : {"ADD", "REMOVE", "ButtonL", "ButtonR", "Name", "BUY"})
        EXPECT_FALSE(AddonChildShown(name)) << name;
    EXPECT_FALSE(addons->lockIm->activeSelf());
    EXPECT_EQ(FocusedName(), "Paint");

    // Both bumpers stay held for ten frames, and with no add-ons to step through the index has to
    // remain 0.
    HoldPad("lb", true);
    HoldPad("rb", true);
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    // Called directly although the buttons are hidden. The 100 credits would cover a 15 Cr add-on,
    // so it is the empty list, not a lack of money, that must stop the purchase.
    addons->Buy();
    addons->Add();
    EXPECT_EQ(addons->currentIndex, 0);
    EXPECT_EQ(hub->Money, 100);
    EXPECT_EQ(hub->OwnedAddons, (std::vector<std::vector<bool>>{{false, false}, {}}));
    EXPECT_EQ(hub->actives, hub->OwnedAddons);
    EXPECT_TRUE(addons->gameObject().activeSelf());
}

TEST_F(AddonShopTest, BrowsingPreviewsTheAddonOnDisplayAndPutsTheOneLeftBackToItsState) {
    // Makes the two add-ons opposites: the second is owned and on, the first still locked. Moving
    // off one must therefore hide it, and moving off the other must leave it shown.
    Start(OneCar(), 100, 0, [](DataSave& d) {
        d.OwnedAdd[0][1] = true;
        d.actives[0][1] = true;
    });
    OpenAddonShop();
    ASSERT_TRUE(AddonOnCar(0)->activeSelf());

    addons->Right();
    EXPECT_EQ(addons->currentIndex, 1);
    EXPECT_FALSE(AddonOnCar(0)->activeSelf()) << "not owned: hidden again";
    EXPECT_TRUE(AddonOnCar(1)->activeSelf());
    EXPECT_EQ(addons->addonName->text, "Addon1");
    EXPECT_FALSE(addons->lockIm->activeSelf());
    EXPECT_EQ(FocusedName(), "REMOVE");

    addons->Left();
    EXPECT_EQ(addons->currentIndex, 0);
    EXPECT_TRUE(AddonOnCar(1)->activeSelf()) << "switched on: stays shown";
    EXPECT_TRUE(AddonOnCar(0)->activeSelf()) << "previewed";
    EXPECT_TRUE(addons->lockIm->activeSelf());
    EXPECT_EQ(PriceOn(addons->lockIm), "15Cr");
    EXPECT_EQ(FocusedName(), "BUY");

    addons->Left();  // wraps from the first add-on to the last
    EXPECT_EQ(addons->currentIndex, 1);
    EXPECT_FALSE(AddonOnCar(0)->activeSelf());
}

struct BuyCase {
    int money;
    bool bought;
};
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.money << " Cr for a 15 Cr add-on";
}

class AddonBuyTest : public ShopFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(AddonBuyTest, BuyingNeedsTheCreditsAndLeavesTheAddonOwnedAndOn) {
    const BuyCase& c = GetParam();
    Start(OneCar(), c.money);
    OpenAddonShop();
    addons->Buy();  // also where "BUY" is hidden: nothing happens then

    // At exactly the price, 15 - 15 leaves 0 credits; with 14 the sum stays 14 and both flags stay
    // false.
    const int left = c.bought ? c.money - kAddonPrice : c.money;
    EXPECT_EQ(hub->Money, left);
    EXPECT_EQ(hub->OwnedAddons[0], (std::vector<bool>{c.bought, false}));
    // A purchase also switches the add-on on, while the second add-on's flag must stay untouched.
    EXPECT_EQ(hub->actives[0], (std::vector<bool>{c.bought, false}));
    const DataSave saved = Saved();
    EXPECT_EQ(saved.Money, left);
    EXPECT_EQ(saved.OwnedAdd[0], (std::vector<bool>{c.bought, false}));
    if (c.bought) {
        EXPECT_EQ(Label("Money")->text, std::to_string(left) + "Cr");
        EXPECT_TRUE(AddonChildShown("ADD") && AddonChildShown("REMOVE"));
        EXPECT_FALSE(AddonChildShown("BUY"));
        EXPECT_FALSE(addons->lockIm->activeSelf());
        EXPECT_FALSE(Interactable("ADD"));
        EXPECT_EQ(FocusedName(), "REMOVE");
    }
}

INSTANTIATE_TEST_SUITE_P(Credits, AddonBuyTest, ::testing::Values(BuyCase{15, true}, BuyCase{14, false}));

TEST_F(AddonShopTest, RemovingChangesTheProfileAndLeavingWithBHidesAndSavesIt) {
    Start(OneCar(), 100, 0, [](DataSave& d) {
        d.OwnedAdd[0][0] = true;
        d.actives[0][0] = true;
    });
    OpenAddonShop();
    addons->Remove();
    EXPECT_FALSE(hub->actives[0][0]) << "the profile's own array";
    EXPECT_TRUE(Saved().actives[0][0]) << "nothing saved yet";
    EXPECT_TRUE(AddonOnCar(0)->activeSelf()) << "still the preview";

    // B stays down through both steps below. The first step closes the add-on shop and saves the
    // removal; the second checks that the same press does not go on to close the car shop behind
    // it.
    HoldPad("b", true);
    world.Step(kDt);
    EXPECT_FALSE(AddonOnCar(0)->activeSelf());
    EXPECT_FALSE(Saved().actives[0][0]);
    EXPECT_TRUE(Saved().OwnedAdd[0][0]);
    EXPECT_FALSE(addons->gameObject().activeSelf());
    // Hiding the screen is not enough: the scheduled bumper check must be cancelled too.
    EXPECT_FALSE(addons->IsInvoking("CheckJoyBumpers"));
    EXPECT_TRUE(shop->gameObject().activeSelf());
    world.Step(kDt);
    EXPECT_TRUE(shop->gameObject().activeSelf()) << "one press leaves one screen";
}

TEST_F(AddonShopTest, TheCameraHoldsTheCloseUpWhileTheTurntableSpinsAndLeavingRestoresIt) {
    Start(OneCar(), 100);
    OpenAddonShop();
    world.Step(kDt);
    EXPECT_EQ(camera->transform().position(), (Vector3{4.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(SameRotation(camera->transform().rotation(), math::Euler(20.0f, -90.0f, 1.5f)));
    EXPECT_EQ(camera->GetComponent<Camera>()->fieldOfView, 70.0f);
    GameObject* turntable = GameObject::Find("Piattaforma");
    // The expected angle comes from the clock at 45 degrees per second, so 2 seconds would give 90
    // degrees, whatever number of frames has run.
    EXPECT_TRUE(
        SameRotation(turntable->transform().rotation(), math::Euler(-90.0f, 0.0f, 45.0f * Time::time())));

    addons->Back();
    // Checked with no step after Back, so the camera's position, rotation and field of view must
    // be restored inside that call.
    EXPECT_EQ(camera->transform().position(), kRestPosition);
    EXPECT_TRUE(SameRotation(camera->transform().rotation(), math::Euler(kRestEuler)));
    EXPECT_EQ(camera->GetComponent<Camera>()->fieldOfView, 50.0f);
}

}  // namespace
}  // namespace hubtest
