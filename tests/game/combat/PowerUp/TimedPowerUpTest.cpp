// The timed power-up template on the armour and the star: set-up and use with "Fire1" held, the
// 10 s of effect and their end, the health held (and the star's lift), the pause, the computer
// car's star, the opponent presence test on a small test item, and the assets that come with the
// grant.
#include <gtest/gtest.h>

#include <string>

#include "combat/PowerUp/CorazzaPowerUP.h"
#include "combat/PowerUp/CorazzaPowerUPP2.h"
#include "combat/PowerUp/OnTriggerCorazza.h"
#include "combat/PowerUp/OnTriggerStella.h"
#include "combat/PowerUp/StellaPowerUP.h"
#include "combat/PowerUp/StellaPowerUPAlly.h"
#include "combat/PowerUp/StellaPowerUPP2.h"
#include "match/ModeManagers.h"
#include "platform/core/Time.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"

namespace {

using namespace platform;
using namespace combattest;
using namespace poweruptest;

// Puts armour and star items on cars, through a pick-up or by hand in the state a grant leaves
// them, and checks them frame by frame. An item passes from the grant through its set-up and its
// use in a later frame to the effect's end, where the item goes and the slot's funcPU turns false.
// Order matters: health, fire input and time scale are set first, and a frame must then run before
// the result can be read. Items destroy themselves, so tests that watch one go hold a Ref, which
// turns false with its object.
const Vector3 kCarOne{-20.0f, 0.5f, 0.0f};
const Vector3 kCarTwo{20.0f, 0.5f, 0.0f};

/// What differs between the twins.
template <class Item>
struct Twin;
// The primary template is declared without a body, so a type added to Armours without its own
// specialisation fails to compile instead of running against the wrong player's HUD.
template <>
struct Twin<CorazzaPowerUP> {
    static constexpr bool kPlayerTwo = false;
    static constexpr const char* kHud = names::kUI;
    static constexpr const char* kIcon = "Shield";
};
template <>
struct Twin<CorazzaPowerUPP2> {
    static constexpr bool kPlayerTwo = true;
    static constexpr const char* kHud = names::kUIP2;
    static constexpr const char* kIcon = "Shield";
};

// Shared by both armour types: the player and the HUD are taken from T, so one test body serves
// both twins.
template <class Item>
class ArmourTest : public PowerUpTest {
protected:
    using T = Twin<Item>;
    // Leaves the car standing at its start place with one frame already run, so a test can still
    // set health and fire before DriveIn brings the grant.
    void SetUp() override {
        PowerUpTest::SetUp();
        MakeMatch<RaceManager_DeathMatch>();
        car = &MakePlayerCar(T::kPlayerTwo, kCarOne);
        pickUp = &MakeTimedPickUp<OnTriggerCorazza>(names::kPowerUpCorazza);
        Frames(1);
    }
    // Looked up afresh on each call, so it gives null before the grant and again once the effect
    // has ended; callers dereference it only while the item must exist.
    Item* Armour() const { return Body(*car).template GetComponent<Item>(); }
    // The member hides the free function of the same name, hence the qualified call. The result is
    // dereferenced unchecked, so the name has to exist in that HUD.
    GameObject& Icon(const std::string& name) const { return *combattest::Icon(T::kHud, name); }

    GameObject* car = nullptr;
    OnTriggerCorazza* pickUp = nullptr;
};

using Armours = ::testing::Types<CorazzaPowerUP, CorazzaPowerUPP2>;
// Instantiates each TYPED_TEST once per listed type. The fixture is a dependent base there, which
// is why test bodies reach its members through this-> and TestFixture::.
TYPED_TEST_SUITE(ArmourTest, Armours);

TYPED_TEST(ArmourTest, FireHeldThroughThePickUpSetsUpThenUsesAndTheEffectLastsTenSecondsAndAFrame) {
    constexpr bool p2 = TestFixture::T::kPlayerTwo;
    // Fire goes down before the grant and is not released again, so the use further down cannot
    // depend on a fresh press.
    SetFire(p2, 1.0f);
    this->DriveIn(*this->car);  // the grant, and the item's first frame
    Ref<TypeParam> armour = this->Armour();
    // A fatal check, since the lines below dereference the item.
    ASSERT_TRUE(armour);
    EXPECT_FALSE(armour->set) << "set up in the frame of the grant";
    EXPECT_FALSE(armour->shotted) << "nothing used in the frame of the set-up";
    EXPECT_EQ(armour->cam.Get(), this->car) << "the effect follows the car root, not its aim point";
    EXPECT_EQ(Count(TestFixture::T::kHud).text, "1");
    EXPECT_TRUE(this->Icon("Shield").activeSelf());
    EXPECT_FALSE(this->Icon("NO-Powerup").activeSelf());

    // Set-up and use fall in two separate frames: the charge is still 1 after the first and is
    // spent in the second, which also starts the countdown at 10.
    this->Frames(1);
    ASSERT_TRUE(armour->shotted) << "used in the frame after, with no press latch";
    EXPECT_EQ(armour->currentAmmo, 0);
    EXPECT_EQ(Count(TestFixture::T::kHud).text, "0");
    EXPECT_FLOAT_EQ(armour->countDown, 10.0f);
    GameObject* effect = armour->inGame.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), kEffectName);
    EXPECT_TRUE(Slot(*this->car).funcPU) << "a timed item holds the slot while it runs";

    // The effect object follows the car and keeps its rotation.
    const Quaternion made = effect->transform().rotation();
    // The car is both moved and turned: the move shows that the effect follows, the quarter turn
    // shows that it does not take over the rotation.
    this->car->transform().SetPosition(kCarOne + Vector3(3.0f, 0.0f, 1.0f));
    this->car->transform().SetRotation(math::Euler({0.0f, 90.0f, 0.0f}));
    this->Frames(1);
    EXPECT_NEAR(math::Length(effect->transform().position() - this->car->transform().position()), 0.0f,
                1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Had the effect turned along by 90 degrees, the value would be cos 45, about 0.71.
    EXPECT_NEAR(std::abs(glm::dot(effect->transform().rotation(), made)), 1.0f, 1e-5f);

    // The icon stays and the count shows 0 until the effect end; "NO-Powerup" from that frame on.
    int frames = 1;
    // The Ref ends the loop when the item destroys itself; the limit of 1000 frames keeps an item
    // that stays from hanging the test. Counting starts at 1 because the frame that checked the
    // following already ran after the use, and totals from 501 to 503 pass.
    while (armour && frames < 1000) {
        EXPECT_TRUE(this->Icon("Shield").activeSelf());
        EXPECT_FALSE(this->Icon("NO-Powerup").activeSelf());
        EXPECT_TRUE(Slot(*this->car).funcPU);
        this->Frames(1);
        ++frames;
    }
    // 10 s of 0.02 s frames after the use, and one frame more (a frame either way for the sum of
    // the frame times).
    EXPECT_NEAR(frames, 502, 1);
    EXPECT_FALSE(Slot(*this->car).funcPU);
    EXPECT_FALSE(this->Icon("Shield").activeSelf());
    EXPECT_TRUE(this->Icon("NO-Powerup").activeSelf());
    EXPECT_EQ(Count(TestFixture::T::kHud).text, "0");
    EXPECT_TRUE(Named(kEffectName).empty()) << "the effect object goes 10 s after the use";
}

TYPED_TEST(ArmourTest, AHitAndAHealAreBothUndoneInTheNextFrame) {
    constexpr bool p2 = TestFixture::T::kPlayerTwo;
    Stats& value = PlayerValue(*this->car);
    // Set before the use, because s takes the health of that moment: the value held is 70 here,
    // not the full 100.
    value.SetCurrentVal(70.0f);
    SetFire(p2, 1.0f);
    this->DriveIn(*this->car);
    this->Frames(1);  // the use, at 70
    ASSERT_TRUE(this->Armour()->shotted);
    EXPECT_FLOAT_EQ(this->Armour()->s, 70.0f);
    // The changes aim at 50, far below zero and 95, so they cover a plain hit, a deadly one and a
    // heal. Each starts from 70 again, as the frame before has restored it.
    for (float change : {-20.0f, -500.0f, +25.0f}) {
        SCOPED_TRACE(change);
        value.SetCurrentVal(value.CurrentVal() + change);
        // Proves that the change reached the bar; without it, a setter that ignored the value
        // would let the check after the frame pass for nothing.
        ASSERT_NE(value.CurrentVal(), 70.0f);
        this->Frames(1);
        EXPECT_FLOAT_EQ(value.CurrentVal(), 70.0f);
    }
}

TYPED_TEST(ArmourTest, APauseHoldsTheCountdownWhileTheHealthStaysHeld) {
    constexpr bool p2 = TestFixture::T::kPlayerTwo;
    Stats& value = PlayerValue(*this->car);
    SetFire(p2, 1.0f);
    this->DriveIn(*this->car);
    // The first of these frames makes the use and the other 49 run the countdown, so about 9 s are
    // left when the pause begins.
    this->Frames(50);
    const float left = this->Armour()->countDown;
    // At scale 0 frames still run but no game time passes. The countdown must stand still while
    // the health hold, which works per frame, goes on: every pass drops 100 to 80 and expects 100
    // again.
    this->world.SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) {
        value.SetCurrentVal(value.CurrentVal() - 20.0f);
        this->Frames(1);
        ASSERT_FLOAT_EQ(value.CurrentVal(), 100.0f);
    }
    EXPECT_FLOAT_EQ(this->Armour()->countDown, left);
    this->world.SetTimeScale(1.0f);
    // One frame at normal speed shows that the countdown goes on from where it stood, and so that
    // the item outlived the pause.
    this->Frames(1);
    EXPECT_LT(this->Armour()->countDown, left);
}

TEST(ArmourRulesTest, ComputerCarsNeverTakeTheArmourInAnyMode) {
    struct Case {
        const char* mode;
        bool deathMatch;
    };
    for (const Case& c : {Case{"deathmatch", true}, Case{"no manager", false}}) {
        SCOPED_TRACE(c.mode);
        // A new world for each mode, so no car, pick-up or manager of the first case can affect
        // the second.
        World world;
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        if (c.deathMatch)
            MakeMatch<RaceManager_DeathMatch>();
        else
            MakeMatch<void>();
        auto& pickUp = MakeTimedPickUp<OnTriggerCorazza>(names::kPowerUpCorazza);
        GameObject& enemy = EnemyCar("Enemy0", kCarOne);
        GameObject& ally = AllyCar("Ally0", kCarTwo);
        world.Step(kDt);
        // Both cars try the same pick-up in turn. It has to stay untaken after the first, or the
        // second car's refusal would prove nothing.
        for (GameObject* car : {&enemy, &ally}) {
            car->transform().SetPosition(kPickUpAt);
            world.Step(kDt);
            EXPECT_FALSE(pickUp.funcA);
            EXPECT_FALSE(Slot(*car).funcPU);
            EXPECT_TRUE(Body(*car).GetComponents<TimedAIItem>().empty());
            // The cars are parked 20 units apart, one on either side of kAway, and the step lets
            // the world see this car leave before the next one is put on the pick-up.
            car->transform().SetPosition(kAway + Vector3(car == &enemy ? -10.0f : 10.0f, 0.0f, 0.0f));
            world.Step(kDt);
        }
    }
}

// ---- the star ---------------------------------------------------------------------------------

TEST_F(PowerUpTest, TheStarHoldsTheHealthAndPlayerOnesLiftsItToTheFullOnceHealedAbove) {
    struct Case {
        const char* name;
        bool playerTwo;
        float afterHeal;  ///< the value a frame after a heal to 100
        float afterHurt;  ///< and a frame after a later hit of 30
    };
    // Both players use the star at 50. A heal to 100 stays for player one, whose later hit to 70
    // is lifted back to 100; player two falls back to 50, and a hit to 20 returns to 50.
    const Case cases[] = {{"player one", false, 100.0f, 100.0f}, {"player two", true, 50.0f, 50.0f}};
    MakeMatch<RaceManager_DeathMatch>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& car = MakePlayerCar(c.playerTwo, kCarOne);
        MakeTimedPickUp<OnTriggerStella>(names::kPowerUpStella);
        Frames(1);
        Stats& value = PlayerValue(car);
        value.SetCurrentVal(50.0f);
        SetFire(c.playerTwo, 1.0f);
        DriveIn(car);
        Frames(1);
        // Looks for both side templates and adds the counts, so a second star or one for the wrong
        // player as well would give 2. It does not tell which side the one item belongs to.
        ASSERT_EQ(Body(car).GetComponents<TimedPlayerItem<PlayerOneItemSide>>().size() +
                      Body(car).GetComponents<TimedPlayerItem<PlayerTwoItemSide>>().size(),
                  1u);
        value.SetCurrentVal(30.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(value.CurrentVal(), 50.0f) << "damage undone";
        value.SetCurrentVal(100.0f);  // a health pick-up
        Frames(1);
        EXPECT_FLOAT_EQ(value.CurrentVal(), c.afterHeal);
        value.SetCurrentVal(value.CurrentVal() - 30.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(value.CurrentVal(), c.afterHurt);
        // Fire is released and the car destroyed before the next case, whose car starts at the
        // same place and must not meet the old one or a button already down.
        SetFire(c.playerTwo, 0.0f);
        Destroy(car);
        Frames(5);
    }
}

TEST_F(PowerUpTest, AComputerCarsStarHoldsItsIntegerHealthWithoutRefreshingItsBar) {
    MakeMatch<RaceManager_DeathMatch>();
    auto& pickUp = MakeTimedPickUp<OnTriggerStella>(names::kPowerUpStella);
    GameObject& enemy = EnemyCar("Enemy0", kCarOne);
    Frames(1);
    auto& health = *enemy.GetComponent<EnemyHealth>();
    // No health share is negative, so -1 would show that the event had not fired at all.
    float shown = -1.0f;
    health.OnHealthPctChanged.Add([&](float pct) { shown = pct; });
    health.ModifyHealth(-40, false);  // at 60, the bar shows 0.6
    DriveIn(enemy);
    Ref<StellaPowerUPAlly> star = Body(enemy).GetComponent<StellaPowerUPAlly>();
    ASSERT_TRUE(star);
    EXPECT_EQ(star->allyAI.Get(), &Body(enemy));
    EXPECT_EQ(star->cam.Get(), &Body(enemy));
    EXPECT_EQ(star->effetto, pickUp.effetto) << "the effect comes with the grant";
    const float delay = star->attesaCasuale;
    EXPECT_GE(delay, 1.0f);
    EXPECT_LE(delay, 9.0f);

    // Ten seconds cover the longest delay of 9 s with room to spare.
    ASSERT_TRUE(StepsUntil([&] { return star->shotted; }, 10.0f));
    EXPECT_EQ(star->s, 60);
    EXPECT_EQ(star->currentAmmo, 0);
    EXPECT_TRUE(Slot(enemy).funcPU) << "the slot stays held through the effect";
    // Writing the field directly raises no event, so the bar stays at 0.6. That alone cannot show
    // whether the star's restore to 60 raises one, as it would report 0.6 too; the next hit
    // settles it.
    health.currentHealth = 45;  // a hit that went past ModifyHealth's event
    Frames(1);
    EXPECT_EQ(health.currentHealth, 60);
    EXPECT_FLOAT_EQ(shown, 0.6f);
    // Takes 60 to 40, and the event sets the bar to 0.4. If the star restored through
    // ModifyHealth, the bar would read 0.6 a frame later.
    health.ModifyHealth(-20, false);
    EXPECT_FLOAT_EQ(shown, 0.4f) << "the bar moves only with ModifyHealth";
    Frames(1);
    EXPECT_EQ(health.currentHealth, 60) << "and the star puts the value back without telling the bar";
    EXPECT_FLOAT_EQ(shown, 0.4f);

    // The slot is freed at the effect end, in the frame the item goes.
    ASSERT_TRUE(StepsUntil([&] { return !Slot(enemy).funcPU; }, 11.0f));
    EXPECT_FALSE(star);
}

// ---- the opponent presence test --------------------------------------------------------------

/// A timed item with a presence test against "Enemy", counting its effect steps.
class PresenceTestItem : public TimedPlayerItem<PlayerOneItemSide> {
public:
    int steps = 0;
    /// Set by the item's restore at its effect end.
    bool* restored = nullptr;

protected:
    const char* IconName() const override { return "EMP"; }
    const char* PickUpTag() const override { return names::kPowerUpEMP; }
    // Naming a tag switches the presence test on: the use needs an object with this tag, and the
    // effect ends when none is left.
    const char* OpponentTag() const override { return names::kEnemy; }
    void EffectStep() override { ++steps; }
    // Reports through a pointer to the test's own variable, because the item is destroyed by the
    // time the test looks; a flag in the item could no longer be read. The pointer is null until
    // the test sets it.
    void Restore() override {
        if (restored != nullptr) *restored = true;
    }
};

TEST_F(PowerUpTest, ThePresenceTestRefusesTheUseWithNoOpponentAndEndsEarlyWhenTheLastOneGoes) {
    MakeMatch<void>();
    GameObject& car = MakePlayerCar(false, kCarOne);
    Frames(1);
    // Slot, charge and effect are filled in by hand as a grant would leave them, since no pick-up
    // takes part.
    Slot(car).funcPU = true;
    auto& item = Body(car).AddComponent<PresenceTestItem>();
    item.ammo = 1;
    item.effetto = NamedTemplate(kEffectName);
    SetFire(false, 1.0f);
    Frames(10);
    EXPECT_FALSE(item.shotted) << "no enemy: the use is refused";
    EXPECT_EQ(item.currentAmmo, 1) << "and the charge is kept";
    EXPECT_TRUE(Named(kEffectName).empty());

    GameObject& enemy = EnemyCar("Enemy0", kCarTwo);  // two objects carry "Enemy"
    Frames(1);
    ASSERT_TRUE(item.shotted);
    // Twenty frames give twenty steps, so the frame of the use makes none itself.
    Frames(20);
    EXPECT_EQ(item.steps, 20);
    Ref<PresenceTestItem> held = &item;
    bool restored = false;
    item.restored = &restored;
    // The destruction takes effect at the end of the next frame, so the presence test still finds
    // the enemy there and a 21st step runs. The frame after is the first without an opponent.
    Destroy(enemy);
    Frames(1);  // the car is gone at the end of that frame
    ASSERT_TRUE(held);
    EXPECT_EQ(item.steps, 21);
    // Read now, since item is gone after the next frame. About 9.58 s remain (10 less 21 frames of
    // 0.02 s), which rules out the countdown as the cause of the end.
    const float left = item.countDown;
    Frames(1);  // the early end, whatever time is left
    EXPECT_GT(left, 9.0f);
    EXPECT_FALSE(held);
    EXPECT_TRUE(restored);
    EXPECT_FALSE(Slot(car).funcPU);
    EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
    EXPECT_FALSE(Icon(names::kUI, "EMP")->activeSelf());
    EXPECT_TRUE(Named(kEffectName).empty()) << "the early end removes the effect object";
}

// ---- assets with the grant -------------------------------------------------------------------

TEST_F(PowerUpTest, AnArmourWhosePickUpIsGoneBeforeItsFirstFrameStillWorks) {
    MakeMatch<void>();
    GameObject& car = MakePlayerCar(false, kCarOne);
    auto& pickUp = MakeTimedPickUp<OnTriggerCorazza>(names::kPowerUpCorazza);
    const TemplateRef effect = pickUp.effetto;  // kept here: the pick-up itself is gone below
    Frames(1);
    // The grant as the pick-up makes it; then the pick-up goes before the item's first frame,
    // and no other armour is out.
    car.transform().SetPosition(kPickUpAt);
    world.Step(kDt);
    auto* armour = Body(car).GetComponent<CorazzaPowerUP>();
    ASSERT_NE(armour, nullptr);
    // Compared right after the grant, while the pick-up still exists; the reference must not be
    // used once the frames below have removed it.
    EXPECT_EQ(armour->effetto, pickUp.effetto);
    EXPECT_EQ(armour->audio1, pickUp.audio1);
    EXPECT_EQ(armour->audio2, pickUp.audio2);
    Frames(10);
    ASSERT_TRUE(Named("PU_Timed").empty());

    // A second item added the way a grant does, once no armour pick-up is left in the scene.
    Destroy(armour);
    // Lets the destruction take effect, so the first armour is gone before the second is added.
    Frames(1);
    auto& item = Body(car).AddComponent<CorazzaPowerUP>();
    item.ammo = 1;
    item.effetto = effect;  // handed over, the pick-up itself long gone
    SetFire(false, 1.0f);
    // One frame for the set-up and one for the use. The item gets no sounds and has no pick-up to
    // take them from, yet the use goes through.
    Frames(2);
    EXPECT_TRUE(item.shotted);
    EXPECT_EQ(Named(kEffectName).size(), 1u);
}

TEST_F(PowerUpTest, ATimedItemWithNoAssetsAnywhereFreesItsSlotAndGoes) {
    MakeMatch<RaceManager_DeathMatch>();
    GameObject& car = MakePlayerCar(false, kCarOne);
    GameObject& enemy = EnemyCar("Enemy0", kCarTwo);
    Frames(1);
    SetFire(false, 1.0f);
    struct Case {
        const char* name;
        bool computer;
    };
    for (const Case& c : {Case{"player", false}, Case{"computer car", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& holder = c.computer ? enemy : car;
        Slot(holder).funcPU = true;
        // The base type lets one Ref watch either kind of star.
        Ref<Component> item;
        if (c.computer) {
            auto& star = Body(holder).AddComponent<StellaPowerUPAlly>();
            star.allyAI = &Body(holder);
            star.cam = &Body(holder);
            item = &star;
        } else {
            item = &Body(holder).AddComponent<StellaPowerUP>();
        }
        // A single frame has to be enough: with no effect given and no pick-up to find one on, the
        // item must free the slot itself, or the car would keep a slot held by nothing.
        Frames(1);
        EXPECT_FALSE(Slot(holder).funcPU);
        EXPECT_TRUE(Icon(names::kUI, "NO-Powerup")->activeSelf());
        EXPECT_FALSE(Icon(names::kUI, "StarInvincibility")->activeSelf());
        EXPECT_FALSE(item);
    }
}

TEST_F(PowerUpTest, AnItemLooksUpOnlyWhatItsGrantLeftEmpty) {
    MakeMatch<void>();
    GameObject& car = MakePlayerCar(false, kCarOne);
    auto& other =
        MakeTimedPickUp<OnTriggerStella>(names::kPowerUpStella, kAway + Vector3(0, 0, 30), "PU_Other");
    Frames(1);
    Slot(car).funcPU = true;
    auto& star = Body(car).AddComponent<StellaPowerUP>();
    // Named differently from the pick-up's effect, so a lookup that overwrote it would show.
    const TemplateRef own = NamedTemplate("FX_Own");
    star.effetto = own;
    // The lookup happens in the item's first frame and goes field by field: the effect is filled
    // and stays, the two sounds are empty and get filled.
    Frames(1);
    EXPECT_EQ(star.effetto, own) << "the grant's template is kept";
    EXPECT_EQ(star.audio1, other.audio1) << "the sounds it lacked come from the pick-up found by tag";
    EXPECT_EQ(star.audio2, other.audio2);
}

}  // namespace
