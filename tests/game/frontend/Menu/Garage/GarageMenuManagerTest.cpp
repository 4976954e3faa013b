/*
 * Drives the car shop against a hub and showroom built by the fixture, checking together what the
 * screen shows, what the hub holds in memory and what the save contains. Except where a test
 * writes its own record, Start stores a record, builds the scene from the same catalogue and opens
 * the shop, in that order. The tests then call the shop's handlers directly or hold pad B, and
 * step the world where a change needs a frame to finish. Car indices are shared by the catalogue,
 * the price list and the owned flags, so those lists must stay in step.
 */
#include "frontend/Menu/CarRotation.h"
#include "frontend/Menu/MenuScreen.h"
#include "tests/support/HubFixture.h"

namespace hubtest {
namespace {

class GarageTest : public HubFixture {
protected:
    /// Three cars priced 0, 300 and 1000, car 0 owned and confirmed.
    CatalogueSpec ThreeCars() {
        CatalogueSpec spec = SmallCatalogue();
        // Becomes index 2. The price list below is replaced whole, so that it has one entry for
        // each of the three cars.
        spec.cars.push_back({3, {0.1f, 0.7f, 0.2f, 1.0f}, 2, {1}});
        spec.prices = {0, 300, 1000};
        return spec;
    }
    // The record goes to disk before Build, so the hub starts from this money and from car 0
    // owned.
    void Start(const CatalogueSpec& spec, int money) {
        DataSave record = RecordFor(spec);
        record.OwnedCars[0] = true;
        record.Money = money;
        SaveSystem::SavePlayer(record);
        Build(spec);
        OpenShop();
    }
    // Also finds controls that are switched off, which the tests need in order to read their
    // activeSelf.
    GameObject* ShopChild(const char* name) { return Under(shop->gameObject(), name); }
    /// The one car on the turntable, and which catalogue template it came from.
    std::string ShownCar() {
        const std::vector<GameObject*> cars = ShowroomCars();
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        // The run therefore goes on after a failure, and the next line must not call front() on an
        // empty list.
        EXPECT_EQ(cars.size(), 1u);
        return cars.empty() ? std::string() : cars.front()->name();
    }
    // Only sets the control; the game reacts to it in the next world.Step.
    void HoldPadB(bool held) { input->SetControl("pad1:b", held ? 1.0f : 0.0f); }
    static GameObject* Focused() { return EventSystem::current()->currentSelectedGameObject(); }
};

TEST_F(GarageTest, BrowsingWrapsAroundTheCatalogue) {
    Start(ThreeCars(), 350);
    ASSERT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(ShownCar(), "Car0");

    // One step left of index 0 wraps to the last of three cars, 2; one step right of 2 wraps back
    // to 0.
    shop->Left();
    // Moving on replaces the car object. The step lets the old one go, so that ShownCar counts
    // exactly one.
    world.Step(kDt);
    EXPECT_EQ(shop->current, 2);
    EXPECT_EQ(ShownCar(), "Car2");
    // The mark belongs to the confirmed car 0, so browsing away hides it and coming back shows it,
    // without any purchase.
    EXPECT_FALSE(shop->checkMark->activeSelf());

    shop->Right();
    world.Step(kDt);
    EXPECT_EQ(shop->current, 0);
    EXPECT_EQ(ShownCar(), "Car0");
    EXPECT_TRUE(shop->checkMark->activeSelf());
}

struct PriceCase {
    int money;
    int price;
    bool buyShown;
};
// GoogleTest finds this by argument type, so it must stay in the same namespace as the struct. A
// failure then names the amounts instead of printing raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.money << " Cr for a " << c.price << " Cr car";
}

class BuyButtonTest : public GarageTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(BuyButtonTest, ShowsOnlyWhenTheCreditsPayThePrice) {
    CatalogueSpec spec = ThreeCars();
    // The price has to change before Start, which builds the scene from this catalogue.
    spec.prices[1] = GetParam().price;
    Start(spec, GetParam().money);
    // Puts the focus on a control that the next move hides, so that the check further down sees
    // whether the shop hands it on.
    MenuScreen::Focus(ShopChild("CONFIRM"));  // car 0 is owned

    shop->Right();  // onto car 1, not owned
    EXPECT_EQ(ShopChild("BUY")->activeSelf(), GetParam().buyShown);
    EXPECT_TRUE(shop->lockIm->activeSelf());
    // The label is the bare number with the unit attached: a price of 101 reads "101Cr".
    EXPECT_EQ(shop->lockIm->GetComponentInChildren<Text>(true)->text,
              std::to_string(GetParam().price) + "Cr");
    EXPECT_FALSE(ShopChild("CONFIRM")->activeSelf());
    EXPECT_FALSE(ShopChild("CUSTOMIZE")->activeSelf());
    // Pad A always has a shown control to press: a shown "BUY", else the right arrow, never the
    // hidden "CONFIRM" the focus was on.
    EXPECT_EQ(Focused(), ShopChild(GetParam().buyShown ? "BUY" : "Right"));

    // The same when the shop opens on that car.
    shop->gameObject().SetActive(false);
    // Switching the screen off and on runs its opening path again, which must reach the same
    // answer as browsing did.
    shop->gameObject().SetActive(true);
    EXPECT_EQ(ShopChild("BUY")->activeSelf(), GetParam().buyShown);
}

// The two cases sit on either side of the limit: 100 credits pay a price of exactly 100, but are
// one short of 101.
INSTANTIATE_TEST_SUITE_P(Prices, BuyButtonTest,
                         ::testing::Values(PriceCase{100, 100, true}, PriceCase{100, 101, false}));

TEST_F(GarageTest, BuyingSpendsSavesConfirmsAndOpensTheAddonShop) {
    Start(ThreeCars(), 350);
    shop->Right();
    // Buy is called directly below, so a hidden button would otherwise go unnoticed.
    ASSERT_TRUE(ShopChild("BUY")->activeSelf());
    shop->Buy();

    // 350 credits less the price of 300.
    EXPECT_EQ(hub->Money, 50);
    EXPECT_TRUE(hub->OwnedCars[1]);
    EXPECT_EQ(hub->currentCar, 1);
    EXPECT_EQ(shop->selectedIndex, 1);
    // Read back from the save, because the hub's fields alone would not show that the purchase was
    // written.
    const DataSave saved = Saved();
    EXPECT_EQ(saved.Money, 50);
    // Comparing the whole list also proves that car 0 stays owned and car 2 stays unowned.
    EXPECT_EQ(saved.OwnedCars, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(saved.currentCar, 1);
    EXPECT_EQ(Label("Money")->text, "50Cr");
    EXPECT_TRUE(Under(*canvas, "Customization Menu")->activeSelf());
    EXPECT_FALSE(shop->gameObject().activeSelf());
    // The shop's pending bumper check must end with the screen, or it would go on running behind
    // the add-on shop.
    EXPECT_FALSE(shop->IsInvoking("CheckJoyBumpers"));
}

TEST_F(GarageTest, BuyingWithoutTheCreditsDoesNothing) {
    Start(ThreeCars(), 350);
    shop->Left();  // car 2 costs 1000
    // Calling the handler skips the button, so this tests Buy's own check of 350 against 1000 and
    // not just that the button is hidden.
    shop->Buy();
    EXPECT_EQ(hub->Money, 350);
    EXPECT_FALSE(hub->OwnedCars[2]);
    EXPECT_EQ(hub->currentCar, 0);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(Saved().Money, 350);
}

struct ConfirmCase {
    bool tutorial;
    bool staysInShop;
};
void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << (c.tutorial ? "tutorial" : "no tutorial");
}

class ConfirmTest : public GarageTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, SavesTheShownCarAndLeavesUnlessTheTutorialRuns) {
    CatalogueSpec spec = ThreeCars();
    DataSave record = RecordFor(spec);
    // Confirm needs a second owned car, which Start does not give, so this test writes its own
    // record.
    record.OwnedCars = {true, true, false};
    SaveSystem::SavePlayer(record);
    Build(spec);
    // Set after Build, which creates the hub, and before the shop opens and Confirm picks its way
    // out.
    hub->tutorial = GetParam().tutorial;
    OpenShop();
    shop->Right();
    shop->Confirm();

    EXPECT_EQ(Saved().currentCar, 1);
    EXPECT_EQ(shop->selectedIndex, 1);
    EXPECT_TRUE(shop->checkMark->activeSelf());
    EXPECT_FALSE(shop->IsInvoking("CheckJoyBumpers"));
    EXPECT_EQ(shop->gameObject().activeSelf(), GetParam().staysInShop);
    // Shop and hub swap places: exactly one of the two is shown in either case.
    EXPECT_EQ(hub->gameObject().activeSelf(), !GetParam().staysInShop);
    if (GetParam().staysInShop) {
        // When the tutorial keeps the shop open, the focus has to move on to the next control to
        // use.
        EXPECT_EQ(shop->eventSystem->currentSelectedGameObject(), ShopChild("CUSTOMIZE"));
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ConfirmTest,
                         ::testing::Values(ConfirmCase{false, false}, ConfirmCase{true, true}));

TEST_F(GarageTest, BackWithPadBRebuildsTheConfirmedCarAndLeavesOneScreen) {
    Start(ThreeCars(), 350);
    shop->Right();
    // The swap to car 1 must be finished here, or the rebuild checked below could not be told from
    // a car that never changed.
    world.Step(kDt);
    ASSERT_EQ(ShownCar(), "Car1");

    HoldPadB(true);
    world.Step(kDt);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_TRUE(hub->gameObject().activeSelf());
    EXPECT_TRUE(hub->alreadyBack);  // the same press does not also leave the hub
    // Car 1 was only looked at, so leaving returns the index to the confirmed car.
    EXPECT_EQ(shop->current, 0);
    // One more frame for Car1 to go, since ShownCar accepts a single car only.
    world.Step(kDt);
    EXPECT_EQ(ShownCar(), "Car0");
    // The hub must hold the rebuilt car, not the one that was just removed.
    EXPECT_EQ(hub->car.Get(), ShowroomCars().front());
}

TEST_F(GarageTest, TheShowroomCarStandsStillPaintedAndDressedOnTheTurntable) {
    CatalogueSpec spec = ThreeCars();
    Start(spec, 350);
    // Add-ons and paint are set on the hub before CreatePlayer, which dresses the new car from the
    // entries for its index.
    hub->actives[2] = {false, true, true};
    hub->activeColors[2] = {0.3f, 0.2f, 0.1f, 1.0f};
    shop->CarControl = 4;

    GameObject& car = shop->CreatePlayer(2);
    EXPECT_EQ(car.transform().parent(), &GameObject::Find("Piattaforma")->transform());
    EXPECT_NEAR(math::Distance(car.transform().position(), {0.0f, 0.5f, 0.0f}), 0.0f, 1e-5f);
    const Vector3 toLook = math::Normalized(shop->look->transform().position() - car.transform().position());
    // A dot product above 0.999 allows the car to be about 2.5 degrees off the look point.
    EXPECT_GT(math::Dot(car.transform().forward(), toLook), 0.999f);
    EXPECT_NEAR(math::Distance(shop->look->transform().position(),
                               GameObject::Find("StartLook")->transform().position()),
                0.0f, 1e-5f);

    auto* controller = car.GetComponent<TevosCarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->enabled());  // it never drives
    EXPECT_EQ(controller->Control, 4);
    ASSERT_NE(car.GetComponent<Health>(), nullptr);
    EXPECT_FALSE(car.GetComponent<Health>()->enabled());  // it takes no damage
    EXPECT_NE(car.GetComponent<CarRotation>(), nullptr);

    auto* renderer = GarageMenuManager::BodyOf(car)->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->DrawnMaterial(1).color(), (Color{0.3f, 0.2f, 0.1f, 1.0f}));
    EXPECT_EQ(renderer->DrawnMaterial(0).color(), spec.cars[2].body);  // not a paint slot
    // Painting must give this car its own material: writing to the shared one would recolour the
    // template and each car made from it later.
    EXPECT_EQ(shop->Prefabs[2]
                  ->prototype->transform()
                  .Find("Carrozzeria/Carrozzeria")
                  ->gameObject()
                  .GetComponent<MeshRenderer>()
                  ->DrawnMaterial(1)
                  .color(),
              spec.cars[2].body);  // the template keeps its own

    const auto& addons = GarageMenuManager::AddonsOf(car)->children();
    ASSERT_EQ(addons.size(), 3u);
    // Child order matches the flags in actives[2]: false, true, true.
    EXPECT_FALSE(addons[0]->activeSelf());
    EXPECT_TRUE(addons[1]->activeSelf());
    EXPECT_TRUE(addons[2]->activeSelf());
}

TEST_F(GarageTest, DraggingTheCarTurnsTheTurntableAboutTheWorldsUpAxis) {
    Start(ThreeCars(), 350);
    GameObject& turntable = *GameObject::Find("Piattaforma");
    const Quaternion before = turntable.transform().rotation();
    input->SetControl("mouse:x", 100.0f);
    // This frame only sets the starting mouse position, so that the next one measures a move of
    // 100 to 150 and nothing else.
    world.Step(kDt);
    input->SetControl("mouse:x", 150.0f);  // 50 pixels: "Mouse X" reads 5
    world.Step(kDt);
    ASSERT_NEAR(Input::GetAxis("Mouse X"), 5.0f, 1e-4f);

    ShowroomCars().front()->GetComponent<CarRotation>()->OnMouseDrag();
    // Multiplying by the inverse on the right gives the turn in world axes; on the left it would
    // be in the turntable's own axes.
    const Quaternion turn = turntable.transform().rotation() * glm::inverse(before);
    // An axis reading of 5 must turn by 0.5 the other way, a tenth of it with the sign reversed.
    const Quaternion expected = math::AngleAxis(-0.5f, math::kUp);
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts; 1 means equal.
    EXPECT_NEAR(std::fabs(glm::dot(turn, expected)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace hubtest
