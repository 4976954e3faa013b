// The dropped-item template on the oil and the fire: the grant and what it hands over, one drop
// per press at the rear aim point with no rotation, the spent item, the fire stains' 10 s, the
// computer cars' drops on their delay alone, and the assets that come with the grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/PowerUp/FirePowerUp.h"
#include "combat/PowerUp/FirePowerUpAllyAI.h"
#include "combat/PowerUp/FirePowerUpEnemyAI.h"
#include "combat/PowerUp/FirePowerUpP2.h"
#include "combat/PowerUp/OilPowerUp.h"
#include "combat/PowerUp/OilPowerUpAllyAI.h"
#include "combat/PowerUp/OilPowerUpEnemyAI.h"
#include "combat/PowerUp/OilPowerUpP2.h"
#include "combat/PowerUp/OnTriggerFire.h"
#include "combat/PowerUp/OnTriggerOil.h"
#include "match/ModeManagers.h"
#include "platform/core/Time.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"

namespace {

using namespace platform;
using namespace combattest;
using namespace poweruptest;

// Each car is put back here after DriveIn, so the drops and position checks happen at a known
// place away from the pick-up.
const Vector3 kCarAt{-20.0f, 0.5f, 0.0f};

/// The oil and fire pick-ups with stand-in stains (a player's and an enemy's).
OnTriggerOil& MakeOilPickUp(Vector3 at = kPickUpAt, const std::string& name = "PU_Oil") {
    GameObject& object = MakePickUpObject(names::kPowerUpOil, at, name);
    auto& pickUp = object.AddComponent<OnTriggerOil>();
    // The template names matter: the tests count drops through Named("Stain") and
    // Named("EnemyStain"). The template itself does not count, since one drop is expected to give
    // exactly one stain.
    pickUp.oil = NamedTemplate("Stain");
    pickUp.oilEnemyAI = NamedTemplate("EnemyStain");
    pickUp.audio1 = Clip("grant");
    pickUp.audio2 = Clip("drop");
    return pickUp;
}
OnTriggerFire& MakeFirePickUp(Vector3 at = kPickUpAt, const std::string& name = "PU_Fire") {
    GameObject& object = MakePickUpObject(names::kPowerUpFire, at, name);
    auto& pickUp = object.AddComponent<OnTriggerFire>();
    // The same two names as the oil pick-up uses, so one stain count serves both kinds of item.
    pickUp.stain = NamedTemplate("Stain");
    pickUp.enemyStain = NamedTemplate("EnemyStain");
    pickUp.audio1 = Clip("grant");
    pickUp.audio2 = Clip("drop");
    return pickUp;
}

/// What differs between the player items.
template <class Item>
struct Kind;
// The primary template is only declared, so adding an item type to the suite without a
// specialisation here fails to compile rather than running with another item's values.
template <>
struct Kind<OilPowerUp> {
    static constexpr bool kPlayerTwo = false;
    static constexpr bool kFire = false;
    static constexpr const char* kIcon = "Oil";
};
template <>
struct Kind<OilPowerUpP2> {
    static constexpr bool kPlayerTwo = true;
    static constexpr bool kFire = false;
    static constexpr const char* kIcon = "Oil";
};
template <>
struct Kind<FirePowerUp> {
    static constexpr bool kPlayerTwo = false;
    static constexpr bool kFire = true;
    static constexpr const char* kIcon = "BurnTheGround";
};
template <>
struct Kind<FirePowerUpP2> {
    static constexpr bool kPlayerTwo = true;
    static constexpr bool kFire = true;
    static constexpr const char* kIcon = "BurnTheGround";
};

// One fixture for the four player items: Kind supplies which player drives, which pick-up is laid
// and which icon is expected, and the test bodies stay the same. After SetUp the car has not yet
// touched the pick-up; each test calls DriveIn for the grant.
template <class Item>
class DroppedPlayerItemTest : public PowerUpTest {
protected:
    using K = Kind<Item>;
    void SetUp() override {
        PowerUpTest::SetUp();
        MakeMatch<RaceManager_DeathMatch>();
        car = &MakePlayerCar(K::kPlayerTwo, kCarAt);
        // The car is turned so that a stain inheriting its rotation could be told from one laid
        // along the world's axes.
        car->transform().SetRotation(math::Euler({0.0f, 30.0f, 0.0f}));
        if (K::kFire)
            MakeFirePickUp();
        else
            MakeOilPickUp();
        Frames(1);
    }
    const char* Hud() const { return K::kPlayerTwo ? names::kUIP2 : names::kUI; }
    // Takes two frames, one with the button down and one with it up. The second is needed because
    // an item drops again only once it has seen the value return to 0, so calls can follow each
    // other directly.
    void Press() {
        SetFire(K::kPlayerTwo, 1.0f);
        Frames(1);
        SetFire(K::kPlayerTwo, 0.0f);
        Frames(1);
    }
    static int Stains() { return static_cast<int>(Named("Stain").size()); }

    GameObject* car = nullptr;
};

using PlayerDrops = ::testing::Types<OilPowerUp, OilPowerUpP2, FirePowerUp, FirePowerUpP2>;
// Every TYPED_TEST below is instantiated once per type in the list, so the two bodies give eight
// tests.
TYPED_TEST_SUITE(DroppedPlayerItemTest, PlayerDrops);

TYPED_TEST(DroppedPlayerItemTest, ThreePressesDropThreeUnrotatedStainsAtTheRearAimPointAndTheThirdSpendsIt) {
    this->DriveIn(*this->car);
    this->car->transform().SetPosition(kCarAt);
    // A Ref turns false once the item is destroyed, which is how the later checks see that it was
    // spent; a raw pointer could not show it.
    Ref<TypeParam> item = Body(*this->car).template GetComponent<TypeParam>();
    ASSERT_TRUE(item);
    EXPECT_EQ(Count(this->Hud()).text, "3");
    EXPECT_TRUE(Icon(this->Hud(), TestFixture::K::kIcon)->activeSelf());
    // A reference to the live transform, so its position is read when compared. The car stands
    // still between the drop and the comparison, which lets the two agree within 1e-4.
    const Transform& rear = *this->car->transform().Find("MirinoRear");

    SetFire(TestFixture::K::kPlayerTwo, 1.0f);
    this->Frames(10);  // held: one drop only
    EXPECT_EQ(this->Stains(), 1);
    // Lowering the value to 0.5 and raising it again must still count as the same press; only the
    // 0 set further down releases it.
    SetFire(TestFixture::K::kPlayerTwo, 0.5f);
    this->Frames(1);
    SetFire(TestFixture::K::kPlayerTwo, 1.0f);
    this->Frames(1);
    EXPECT_EQ(this->Stains(), 1) << "a value between 0 and 1 does not release the press";
    SetFire(TestFixture::K::kPlayerTwo, 0.0f);
    this->Frames(1);
    for (GameObject* stain : Named("Stain")) {
        EXPECT_NEAR(math::Length(stain->transform().position() - rear.position()), 0.0f, 1e-4f);
        // The absolute value is taken because q and -q are the same rotation. A stain turned with
        // the car by 30 degrees would give cos(15°), about 0.966, far outside the tolerance of
        // 1e-6.
        EXPECT_NEAR(std::abs(glm::dot(stain->transform().rotation(), math::kIdentity)), 1.0f, 1e-6f)
            << "the world's axes, not the car's";
    }
    this->Press();
    EXPECT_EQ(this->Stains(), 2);
    // The count shows what is left: 3 granted less 2 dropped is 1, and the item must still be
    // alive to drop it.
    EXPECT_EQ(Count(this->Hud()).text, "1");
    EXPECT_TRUE(item);

    // Press() is not used here because its release frame would run before the checks and hide an
    // item that was spent one frame late.
    SetFire(TestFixture::K::kPlayerTwo, 1.0f);
    this->Frames(1);  // the third press: spent in its own frame
    EXPECT_EQ(this->Stains(), 3);
    EXPECT_EQ(Count(this->Hud()).text, "0");
    EXPECT_TRUE(Icon(this->Hud(), "NO-Powerup")->activeSelf());
    EXPECT_FALSE(Icon(this->Hud(), TestFixture::K::kIcon)->activeSelf());
    EXPECT_FALSE(Slot(*this->car).funcPU);
    EXPECT_FALSE(item);
    SetFire(TestFixture::K::kPlayerTwo, 0.0f);
    this->Frames(1);
    this->Press();
    EXPECT_EQ(this->Stains(), 3) << "a fourth press does nothing";
}

TYPED_TEST(DroppedPlayerItemTest,
           TheFireItemRemovesItsStainsTenSecondsAfterEachDropTheOilLeavesThemToTheStain) {
    this->DriveIn(*this->car);
    std::vector<double> dropped;
    for (int i = 0; i < 3; ++i) {
        // The drops lie one second and two frames apart, so the first stain is only a little over
        // 3 s old when the loop ends and all three are still there to be counted.
        this->Press();
        dropped.push_back(Time::time() - 2 * kDt);  // the press frame
        this->Seconds(1.0f);
    }
    ASSERT_EQ(this->Stains(), 3);
    // The item must be gone before the first removal is due; otherwise the test would not show
    // that the removals outlive it.
    ASSERT_FALSE(Body(*this->car).template GetComponent<TypeParam>()) << "spent";
    std::vector<double> gone;
    // The frame limit ends the loop for the oil, whose stains never reach zero here.
    for (int frame = 0; frame < 700 && this->Stains() > 0; ++frame) {
        const int before = this->Stains();
        this->Frames(1);
        // Records one time per stain lost, so several going in the same frame are all counted:
        // from 3 down to 1 adds two entries.
        for (int n = this->Stains(); n < before; ++n) gone.push_back(Time::time());
    }
    if (TestFixture::K::kFire) {
        ASSERT_EQ(gone.size(), 3u) << "the item removes each stain, though it is spent";
        // Pairing by index works because equal lifetimes make the stains go in the order they were
        // dropped. The two frames of tolerance cover the estimate of the press time and the step
        // in which the removal is seen.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(gone[i] - dropped[i], 10.0, 2 * kDt) << i;
    } else {
        EXPECT_EQ(this->Stains(), 3) << "the stand-in oil stain has no clock of its own";
    }
}

TEST_F(PowerUpTest, ComputerCarsDropOnTheirDelayAloneAndFreeTheSlotTheFrameAfterTheThird) {
    struct Case {
        const char* name;
        bool fire;
        const char* tag;
        const char* stain;
    };
    // Allies drop the same stain as the player, enemies their own, so the expected name follows
    // the side and not the item.
    const Case cases[] = {{"an enemy's oil", false, names::kEnemy, "EnemyStain"},
                          {"an ally's oil", false, names::kAlly, "Stain"},
                          {"an enemy's fire", true, names::kEnemy, "EnemyStain"},
                          {"an ally's fire", true, names::kAlly, "Stain"}};
    MakeMatch<RaceManager_DeathMatch>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No driver and no opponent anywhere near: the item does not need them.
        GameObject& car = MakeCar("Computer", c.tag, c.tag, kCarAt);
        if (c.fire)
            MakeFirePickUp();
        else
            MakeOilPickUp();
        Frames(1);
        DriveIn(car);
        car.transform().SetPosition(kCarAt);
        // Looking the item up by the base class lets one loop cover all four types, and the size
        // check shows that the grant added exactly one.
        auto items = Body(car).GetComponents<DroppedAIItem>();
        ASSERT_EQ(items.size(), 1u);
        Ref<DroppedAIItem> item = items.front();
        std::vector<float> drops;
        // With -1 as the start, an item that went before a third drop would be compared with frame
        // 0 and fail in any later frame.
        int frameOfThird = -1;
        for (int frame = 0; frame < 2000 && item; ++frame) {
            // Counting just before and just after a single step ties each drop to its frame,
            // whatever stains already lie there.
            const int before = static_cast<int>(Named(c.stain).size());
            world.Step(kDt);
            const int after = static_cast<int>(Named(c.stain).size());
            if (after > before) {
                drops.push_back(static_cast<float>(Time::time()));
                if (drops.size() == 3) frameOfThird = frame;
                for (GameObject* s : Named(c.stain)) {
                    EXPECT_NEAR(std::abs(glm::dot(s->transform().rotation(), math::kIdentity)), 1.0f, 1e-6f);
                }
            }
            if (!item) {
                EXPECT_EQ(frame, frameOfThird + 1) << "spent in the frame after the third drop";
            }
        }
        ASSERT_EQ(drops.size(), 3u);
        // Only the gaps between drops are bounded: from 1 s to 9 s, widened by a frame below and
        // two above because drops are seen in whole steps. The first delay is not checked here.
        for (std::size_t i = 1; i < drops.size(); ++i) {
            EXPECT_GE(drops[i] - drops[i - 1], 1.0f - kDt);
            EXPECT_LE(drops[i] - drops[i - 1], 9.0f + 2 * kDt);
        }
        EXPECT_FALSE(Slot(car).funcPU);
        Destroy(car);
        Seconds(11.0f);  // the fire stains go, the stand-in oil stays
        // The next cases reuse these names, so leftovers would show up in their counts and
        // rotation checks.
        for (GameObject* s : Named(c.stain)) Destroy(s);
        Frames(1);
    }
}

TEST_F(PowerUpTest, EachSideGetsItsOwnStainItsHolderAndTheRearAimPointFromTheGrant) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& ally = MakeCar("Ally0", names::kAlly, names::kAlly, kCarAt);
    GameObject& enemy = MakeCar("Enemy0", names::kEnemy, names::kEnemy, {20.0f, 0.5f, 0.0f});
    OnTriggerOil& oil = MakeOilPickUp({0.0f, 0.5f, 0.0f});
    // The pick-ups lie 30 units apart so that each car can take its own without touching the
    // other.
    OnTriggerFire& fire = MakeFirePickUp({0.0f, 0.5f, 30.0f});
    Frames(1);
    DriveIn(ally);
    DriveIn(enemy, {0.0f, 0.5f, 30.0f});
    auto* allyOil = Body(ally).GetComponent<OilPowerUpAllyAI>();
    auto* enemyFire = Body(enemy).GetComponent<FirePowerUpEnemyAI>();
    ASSERT_NE(allyOil, nullptr);
    ASSERT_NE(enemyFire, nullptr);
    EXPECT_EQ(allyOil->oil, oil.oil);
    // The holder is the car's body, where the item component sits, while the aim point is looked
    // up under the car's root.
    EXPECT_EQ(allyOil->allyAI.Get(), &Body(ally));
    EXPECT_EQ(allyOil->cam.Get(), ally.transform().Find("MirinoRear"));
    EXPECT_EQ(allyOil->ammo, 3);
    // The enemy's fire item keeps its template in a field called enemyStain, whereas the enemy's
    // oil item uses the plain oil field, as checked further down.
    EXPECT_EQ(enemyFire->enemyStain, fire.enemyStain);
    EXPECT_EQ(enemyFire->enemyAI.Get(), &Body(enemy));
    EXPECT_EQ(enemyFire->cam.Get(), enemy.transform().Find("MirinoRear"));

    // And the other two twins, each side on the other pick-up.
    ally.transform().SetPosition(kCarAt);
    enemy.transform().SetPosition({20.0f, 0.5f, 0.0f});
    // Three delays of at most 9 s make 27 s, so 40 s is enough for both items to run out and free
    // the slots for the second grant.
    Seconds(40.0f);  // both spent
    OnTriggerOil& oil2 = MakeOilPickUp({0.0f, 0.5f, 0.0f}, "PU_Oil_2");
    OnTriggerFire& fire2 = MakeFirePickUp({0.0f, 0.5f, 30.0f}, "PU_Fire_2");
    Frames(1);
    DriveIn(enemy);
    DriveIn(ally, {0.0f, 0.5f, 30.0f});
    auto* enemyOil = Body(enemy).GetComponent<OilPowerUpEnemyAI>();
    auto* allyFire = Body(ally).GetComponent<FirePowerUpAllyAI>();
    ASSERT_NE(enemyOil, nullptr);
    ASSERT_NE(allyFire, nullptr);
    EXPECT_EQ(enemyOil->oil, oil2.oilEnemyAI) << "the enemy's twin holds the pick-up's oilEnemyAI in its oil";
    EXPECT_EQ(allyFire->stain, fire2.stain);
}

// ---- assets with the grant -------------------------------------------------------------------

TEST_F(PowerUpTest, ADroppedItemWhosePickUpIsGoneStillDropsAndOneWithNothingToDropGivesUp) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& car = MakePlayerCar(false, kCarAt);
    GameObject& enemy = MakeCar("Enemy0", names::kEnemy, names::kEnemy, {20.0f, 0.5f, 0.0f});
    Frames(1);
    ASSERT_EQ(GameObject::FindWithTag(names::kPowerUpOil), nullptr) << "no oil pick-up anywhere";

    // Handed over as the grant does, long after the granting pick-up has gone.
    Slot(car).funcPU = true;
    // The test plays the pick-up's part: it marks the slot taken, adds the item, then sets the
    // ammunition and assets, all before the first frame in which the item sets itself up.
    auto& oil = Body(car).AddComponent<OilPowerUp>();
    oil.ammo = 3;
    oil.TakeGrant(NamedTemplate("Stain"), Clip("grant"), Clip("drop"));
    Frames(1);  // set up
    for (int press = 0; press < 3; ++press) {
        SetFire(false, 1.0f);
        Frames(1);
        SetFire(false, 0.0f);
        Frames(1);
    }
    EXPECT_EQ(Named("Stain").size(), 3u);
    EXPECT_FALSE(Slot(car).funcPU);

    Slot(enemy).funcPU = true;
    auto& fire = Body(enemy).AddComponent<FirePowerUpEnemyAI>();
    fire.ammo = 3;
    fire.TakeGrant(Body(enemy), enemy.transform().Find("MirinoRear"), NamedTemplate("EnemyStain"));
    // Longer than the longest delay of 9 s, so at least one drop must have happened. How many more
    // depends on the delays, hence the lower bound only.
    Seconds(10.0f);
    EXPECT_GE(Named("EnemyStain").size(), 1u);

    // Nothing from the grant and no pick-up to read: the slot is free again at once.
    struct Case {
        const char* name;
        bool computer;
    };
    for (const Case& c : {Case{"player", false}, Case{"computer car", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& holder = c.computer ? enemy : car;
        Frames(600);  // earlier items spent
        Slot(holder).funcPU = true;
        // The base type holds either item, so the checks after the branch are shared.
        Ref<Component> item;
        if (c.computer) {
            auto& oilAI = Body(holder).AddComponent<OilPowerUpEnemyAI>();
            oilAI.TakeGrant(Body(holder), holder.transform().Find("MirinoRear"), nullptr);
            item = &oilAI;
        } else {
            // No TakeGrant call at all, while the computer car's item gets a grant with a null
            // template. Both must end the same way.
            item = &Body(holder).AddComponent<FirePowerUp>();
        }
        Frames(1);
        EXPECT_FALSE(Slot(holder).funcPU);
        EXPECT_FALSE(item);
        EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    }
}

TEST_F(PowerUpTest, AnOilItemWithoutItsTemplateReadsItsOwnKindFromThePickUpFoundByTag) {
    MakeMatch<RaceManager_DeathMatch>();
    // Laid 60 units away, so the enemy cannot drive into it: the item can only learn of it through
    // the tag.
    OnTriggerOil& pickUp = MakeOilPickUp({0.0f, 0.5f, 60.0f});
    GameObject& enemy = MakeCar("Enemy0", names::kEnemy, names::kEnemy, kCarAt);
    Frames(1);
    Slot(enemy).funcPU = true;
    auto& oil = Body(enemy).AddComponent<OilPowerUpEnemyAI>();
    oil.TakeGrant(Body(enemy), enemy.transform().Find("MirinoRear"), nullptr);
    Frames(1);
    EXPECT_EQ(oil.oil, pickUp.oilEnemyAI) << "the enemy's twin holds the pick-up's oilEnemyAI in its oil";
}

}  // namespace
