// Nitro and boost pads on one small car resting on a flat plane: the gauge on both rear wheels,
// its HUD bar, the flame trails and the boost sound, the binding when the nitro is switched on, and
// a boost pad moved over the cars.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cars/Driving/DestroyTimer.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/Nitro/CarBoost.h"
#include "cars/Nitro/NitroSystem.h"
#include "cars/Nitro/NitroSystemP2.h"
#include "platform/data/Content.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "tests/support/CarRig.h"

namespace {

using namespace platform;

// Steps a small simulated world 0.02 s at a time and checks what nitro and boost pads do to a car.
// The fixture builds ground, input table, HUD bar and car, and leaves the nitro on both rear
// wheels switched off. Start then enables the controller, lets the car settle, sets the gauges and
// only then enables the nitro, because nitro binds only to a running controller. Tests steer by
// writing into the input table or by forcing a skid, step some frames, and read the result. Each
// wheel has its own gauge, but both share the car's isNitroOn flag, so their values can differ by
// one drain.
constexpr float kDt = 0.02f;
constexpr int kOnScreenButtons = 5;  // the scheme whose table the test writes itself

// Builds an in-memory template to spawn from. The sound variant destroys its copies after 3 s, so
// a test that counts sounds has to look before then.
TemplateRef MakeTemplate(const char* name, bool sound = false) {
    auto t = std::make_shared<Template>();
    t->prototype = std::make_unique<GameObject>(name);
    if (sound) {
        t->prototype->AddComponent<AudioSource>();
        t->prototype->AddComponent<DestroyTimer>().destroyTime = 3.0f;
    }
    return t;
}

/// "Mask" with a nitro bar whose image is "Mask"/"NitroFill", under the HUD root.
NitroScript& AddNitroBar(GameObject& hud) {
    GameObject& mask = GameObject::Create("Mask", &hud.transform());
    cartest::AddRect(mask, {420.0f, 110.0f});
    mask.AddComponent<Image>();
    auto& bar = mask.AddComponent<NitroScript>();
    GameObject& fill = GameObject::Create("NitroFill", &mask.transform());
    cartest::AddRect(fill, {260.0f, 16.0f});
    bar.content = &fill.AddComponent<Image>();
    // Starts the drawn bar empty, so that any fill seen later comes from easing toward the target.
    bar.content->SetFillAmount(0.0f);
    return bar;
}

/// The nitro component N, switched off, on the rear wheels of a car.
template <class N, class C>
std::array<N*, 2> AddNitro(C& car) {
    std::array<N*, 2> out{};
    // Wheel indices 2 and 3 are the rear pair; out[i] therefore belongs to wheel 2 + i.
    for (int i = 0; i < 2; ++i) {
        auto& nitro = cartest::Wheel(car, 2 + i).gameObject().template AddComponent<N>();
        // Enabling is the step that looks for the car, so the component stays off until Start has
        // a running controller for it to find.
        nitro.SetEnabled(false);
        nitro.nitroTrailsPrefab = MakeTemplate("NitroTrail");
        nitro.nitroSound = MakeTemplate("NitroSound", true);
        out[i] = &nitro;
    }
    return out;
}

class NitroTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};
        table = cartest::MakeMatchObject().GetComponent<InputManager>();
        bar = &AddNitroBar(cartest::MakeHud());
        car = &cartest::MakeCar<TevosCarController>();
        // Under this scheme the car reacts to the values that the tests write into table->Fire3
        // and table->Vertical.
        car->Control = kOnScreenButtons;
        car->transform().Find("Carrozzeria")->gameObject().SetTag("PlayerIgnore");
        wheels = AddNitro<NitroSystem>(*car);
    }

    /// Starts the controller and lets the car settle, fills both gauges, switches the nitro on, then
    /// (unless the car is to drive) switches the controller off again so that the test decides
    /// which wheel sounds a skid.
    void Start(float gauge, bool drive = false) {
        // The controller must be running before the wheels are enabled below; otherwise each nitro
        // would switch itself off again. The 25 frames give the car 0.5 s to come to rest.
        car->SetEnabled(true);
        Frames(25);
        for (NitroSystem* w : wheels) {
            // Writes the field directly instead of going through SetCurrentVal, ahead of the
            // enabling that binds the wheel.
            w->nitro.currentVal = gauge;
            w->SetEnabled(true);
        }
        // A nitro that is already bound goes on filling, draining and boosting with the controller
        // off.
        if (!drive) car->SetEnabled(false);
    }
    // Drives the effect of one rear wheel only, yet a skid there fills the gauges of both wheels.
    void Skid(bool on) {
        SkiddingControl& rl = *car->m_WheelEffects[2];
        if (on)
            rl.PlayAudio();
        else
            rl.StopAudio();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Sorted ascending, because the tests do not fix which wheel updates first: after one boosting
    // frame the pair reads {0, 0.15} whichever wheel was emptied.
    std::array<float, 2> Gauges() const {
        std::array<float, 2> g{wheels[0]->nitro.CurrentVal(), wheels[1]->nitro.CurrentVal()};
        std::sort(g.begin(), g.end());
        return g;
    }
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        world.ForEachObject([&](GameObject& o) {
            // The callback returns true after every object so that the visit goes on to the end
            // and all matches are counted.
            if (o.name() == name) out.push_back(&o);
            return true;
        });
        return out;
    }

    // Holds the objects that the pointers below refer to; after world.Clear() those pointers must
    // not be used.
    World world;
    InputManager* table = nullptr;
    NitroScript* bar = nullptr;
    TevosCarController* car = nullptr;
    std::array<NitroSystem*, 2> wheels{};
};

// ---- gauge -----------------------------------------------------------------------------------------

TEST_F(NitroTest, AnEmptyGaugeFillsFromASkidAndOneBoostingFrameEmptiesIt) {
    Start(0.0f);
    // Cleared by hand, so that the true expected after the skid can only come from the gauge
    // filling.
    car->isNitroOn = false;
    Skid(true);
    Frames(1);
    EXPECT_TRUE(car->isNitroOn);
    EXPECT_FLOAT_EQ(Gauges()[0], 0.15f);
    EXPECT_FLOAT_EQ(Gauges()[1], 0.15f);
    // One skidding frame adds 0.15, and 0.15 of a maximum of 100 is a fraction of 0.0015.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0015f);

    Skid(false);
    // A boosting frame costs 0.25, more than the 0.15 stored, so the first gauge is clamped to 0
    // instead of going to -0.1.
    table->Fire3 = 1.0f;
    Frames(1);
    EXPECT_FALSE(car->isNitroOn);
    // The wheel that ran first emptied its gauge and cleared the flag before the other drained.
    EXPECT_FLOAT_EQ(Gauges()[0], 0.0f);
    EXPECT_FLOAT_EQ(Gauges()[1], 0.15f);
}

TEST_F(NitroTest, AFullGaugeStaysFullWhileSkidding) {
    Start(100.0f);
    Skid(true);
    // Fifty frames at 0.15 would add 7.5; the clamp has to swallow all of it.
    Frames(50);
    EXPECT_FLOAT_EQ(Gauges()[0], 100.0f);
    EXPECT_FLOAT_EQ(Gauges()[1], 100.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(NitroTest, HoldingFire3FromFullWithoutSkiddingEmptiesTheGaugeIn400Frames) {
    Start(100.0f);
    table->Fire3 = 1.0f;
    // 399 x 0.25 = 99.75, which leaves 0.25 for the last frame. A quarter is exact in binary, so
    // the repeated subtraction brings in no rounding error.
    Frames(399);
    EXPECT_TRUE(car->isNitroOn);
    EXPECT_FLOAT_EQ(Gauges()[0], 0.25f);
    EXPECT_FLOAT_EQ(Gauges()[1], 0.25f);
    Frames(1);
    EXPECT_FALSE(car->isNitroOn);
    EXPECT_FLOAT_EQ(Gauges()[0], 0.0f);
    EXPECT_FLOAT_EQ(Gauges()[1], 0.25f);  // one drain behind, as the flag went first
    Frames(20);
    EXPECT_FLOAT_EQ(Gauges()[1], 0.25f);  // no nitro, no drain
}

TEST_F(NitroTest, TheGaugeClampsToItsRangeAndTheBarShowsTheFraction) {
    Start(0.0f);
    NitroStats& gauge = wheels[0]->nitro;
    EXPECT_EQ(gauge.bar.Get(), bar);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 100.0f);
    struct Case {
        float write, stored, fill;
    };
    // The rows run in order on one gauge. NaN is refused and keeps the earlier value, so its
    // expected 100 is what the 150 row left behind; moving the rows changes the result.
    for (const Case& c : {Case{-5.0f, 0.0f, 0.0f}, Case{40.0f, 40.0f, 0.4f}, Case{150.0f, 100.0f, 1.0f},
                          Case{NAN, 100.0f, 1.0f}}) {
        gauge.SetCurrentVal(c.write);
        EXPECT_FLOAT_EQ(gauge.CurrentVal(), c.stored) << c.write;
        EXPECT_FLOAT_EQ(bar->fillAmount, c.fill) << c.write;
    }
    // A new maximum reaches the bar at once, and the next write is measured against it: 150 / 200
    // = 0.75.
    gauge.SetMaxVal(200.0f);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 200.0f);
    gauge.SetCurrentVal(150.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
}

TEST_F(NitroTest, TheBarEasesTowardItsTargetByFrameTimeTimesLerpSpeed) {
    struct Case {
        float dt;
        int lerpSpeed;
        float afterOneFrame;
    };
    // With the bar at 0 and its target at 1, the fill after one frame is the share covered: 0.02 x
    // 5 = 0.1. The share is limited to 1, so 0.25 x 5 = 1.25 lands on the target and not beyond,
    // and a speed of 0 never moves.
    for (const Case& c :
         {Case{0.02f, 5, 0.1f}, Case{0.02f, 20, 0.4f}, Case{0.25f, 5, 1.0f}, Case{0.02f, 0, 0.0f}}) {
        // Both ends are reset for each row; otherwise a row would start from the fill that the
        // last one reached.
        bar->content->SetFillAmount(0.0f);
        bar->fillAmount = 1.0f;
        bar->lerpSpeed = c.lerpSpeed;
        world.Step(c.dt);
        EXPECT_NEAR(bar->content->fillAmount(), c.afterOneFrame, 1e-6f) << c.dt << " x " << c.lerpSpeed;
    }
}

// ---- trails and sound ------------------------------------------------------------------------------

TEST_F(NitroTest, BothRearWheelsShowATrailAndOnlyRRMakesTheSound) {
    Start(100.0f);
    table->Fire3 = 1.0f;
    Frames(1);
    for (NitroSystem* w : wheels) {
        EXPECT_TRUE(w->boosting());
        ASSERT_TRUE(w->m_nitroTrails);
        EXPECT_EQ(w->m_nitroTrails->parent(), &w->transform());
        // One wheel radius below the wheel's centre, at the bottom of the tyre.
        EXPECT_EQ(w->m_nitroTrails->localPosition(), Vector3(0.0f, -w->m_WheelCollider->radius, 0.0f));
    }
    // Keeping the button held must not spawn again: after eleven boosting frames there are still
    // two trails and one sound. That is 0.22 s, well inside the sound's 3 s life.
    Frames(10);
    EXPECT_EQ(Named("NitroTrail").size(), 2u);
    const auto sounds = Named("NitroSound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->parent()->name(), "RR");
}

TEST_F(NitroTest, ReleasingFire3OrRunningDryLeavesTheTrailsUnderTheHolderForThreeAndAHalfSeconds) {
    struct Case {
        const char* name;
        float gauge;
        bool release;  // after ten frames; 2.5 lasts exactly ten
    };
    // The dry case needs no release: 2.5 / 0.25 = 10 frames empty the first gauge and clear the
    // flag, so on the eleventh frame neither wheel boosts.
    for (const Case& c : {Case{"released", 100.0f, true}, Case{"ran dry", 2.5f, false}}) {
        SCOPED_TRACE(c.name);
        Start(c.gauge);
        table->Fire3 = 1.0f;
        Frames(10);
        if (c.release) table->Fire3 = 0.0f;
        Frames(1);
        ASSERT_TRUE(NitroSystem::nitroTrailsDetachedParent);
        EXPECT_EQ(NitroSystem::nitroTrailsDetachedParent->gameObject().name(), "Nitro Trails - Detached");
        for (NitroSystem* w : wheels) {
            EXPECT_FALSE(w->boosting());
            ASSERT_TRUE(w->m_nitroTrails);
            EXPECT_EQ(w->m_nitroTrails->parent(), NitroSystem::nitroTrailsDetachedParent.Get());
            const Vector3 underWheel =
                w->transform().TransformPoint({0.0f, -w->m_WheelCollider->radius, 0.0f});
            // Changing the parent must leave the trail where it was in the world, within a
            // millimetre.
            EXPECT_NEAR(math::Distance(w->m_nitroTrails->position(), underWheel), 0.0f, 1e-3f);
        }
        // Brackets the 3.5 s life: after 170 frames 3.4 s have passed and both trails remain,
        // after ten more 3.6 s have passed and both are gone.
        Frames(170);  // 3.4 s
        EXPECT_EQ(Named("NitroTrail").size(), 2u);
        Frames(10);
        EXPECT_EQ(Named("NitroTrail").size(), 0u);
        // The next case reuses this car, so the button is let go and the wheels are switched off;
        // Start then enables them afresh.
        table->Fire3 = 0.0f;
        for (NitroSystem* w : wheels) w->SetEnabled(false);
    }
}

// ---- switching the nitro on ------------------------------------------------------------------------

TEST_F(NitroTest, TheNitroBindsOnlyToARunningControllerOnTheRootTaggedPlayer) {
    GameObject& body = car->transform().Find("Carrozzeria")->gameObject();
    struct Case {
        const char* name;
        bool controllerOn;
        const char* rootTag;
        const char* bodyTag;
        bool bound;
    };
    for (const Case& c : {Case{"running", true, "Player", "PlayerIgnore", true},
                          Case{"controller off", false, "Player", "PlayerIgnore", false},
                          Case{"the tag on the body, not the root", true, "Untagged", "Player", false},
                          Case{"no car tagged Player", true, "Untagged", "PlayerIgnore", false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with the nitro off and the controller run for one frame, so that
        // "controller off" means one that ran and was then stopped.
        for (NitroSystem* w : wheels) w->SetEnabled(false);
        car->SetEnabled(true);
        world.Step(kDt);
        car->SetEnabled(c.controllerOn);
        car->gameObject().SetTag(c.rootTag);
        body.SetTag(c.bodyTag);
        NitroSystem& w = *wheels[1];
        // Drops the car bound by an earlier case, so that a failed binding cannot pass by keeping
        // it.
        w.lcc = nullptr;
        w.SetEnabled(true);
        // A nitro that finds no car switches itself off within the same SetEnabled call.
        EXPECT_EQ(w.enabled(), c.bound);
        EXPECT_EQ(w.lcc.Get(), c.bound ? car : nullptr);
        if (c.bound) {
            EXPECT_EQ(w.input.Get(), table);
            EXPECT_EQ(w.nitro.bar.Get(), bar);
            EXPECT_EQ(w.m_WheelCollider.Get(), &cartest::Wheel(*car, 3));
        }
        // Puts the usual tags back, because the next case steps the world before it sets its own.
        car->gameObject().SetTag("Player");
        body.SetTag("PlayerIgnore");
    }
}

TEST_F(NitroTest, PlayerTwosNitroBindsItsOwnCarHudAndTableAndKeepsItsOwnHolder) {
    Content::LoadTables();
    InputSystem& input = *InputSystem::Current();
    input.SetPadConnected(2, true);
    NitroScript& bar2 = AddNitroBar(GameObject::Create("_UI_P2"));
    auto& car2 = cartest::MakeCar<P2_TevosCarController>("Car2", "Player2");
    car2.transform().SetPosition({10.0f, 1.2f, 0.0f});
    auto wheels2 = AddNitro<NitroSystemP2>(car2);
    car2.SetEnabled(true);
    // Its 25 settling frames serve the second car too, which is why that car is enabled before
    // this call and its nitro after it.
    Start(50.0f);
    for (NitroSystemP2* w : wheels2) {
        w->nitro.currentVal = 50.0f;
        w->SetEnabled(true);
        EXPECT_EQ(w->lcc.Get(), &car2);
        EXPECT_EQ(w->nitro.bar.Get(), &bar2);
    }
    input.SetControl("pad2:a", 1.0f);  // player two's "Fire3"
    Frames(4);
    // Four frames at 0.25 take exactly 1 from 50.
    for (NitroSystemP2* w : wheels2) EXPECT_FLOAT_EQ(w->nitro.CurrentVal(), 49.0f);
    EXPECT_FLOAT_EQ(Gauges()[0], 50.0f);  // player one's table says nothing
    input.SetControl("pad2:a", 0.0f);
    Frames(1);
    ASSERT_TRUE(NitroSystemP2::nitroTrailsDetachedParent);
    EXPECT_EQ(NitroSystemP2::nitroTrailsDetachedParent->gameObject().name(), "Nitro Trails - Detached");
    // Both holders have the same name, so only comparing the objects can tell them apart.
    EXPECT_NE(NitroSystemP2::nitroTrailsDetachedParent.Get(), NitroSystem::nitroTrailsDetachedParent.Get());
    EXPECT_EQ(wheels2[0]->m_nitroTrails->parent(), NitroSystemP2::nitroTrailsDetachedParent.Get());

    // The holders are static members and outlive any one fixture, so their references have to read
    // as empty once the objects are gone.
    world.Clear();  // a scene change takes both holders with it
    EXPECT_FALSE(NitroSystem::nitroTrailsDetachedParent);
    EXPECT_FALSE(NitroSystemP2::nitroTrailsDetachedParent);
}

TEST_F(NitroTest, AtTopSpeedTheMotorGivesNoTorqueWhileTheNitroStillPushes) {
    car->topSpeed = 0.0f;  // a car at rest is already at it
    // The controller stays on here, since the zero motor torque has to be its own decision.
    Start(100.0f, true);
    const float z = car->transform().position().z;
    // Full throttle, so that a zero torque comes from the speed limit and not from missing input.
    table->Vertical = 1.0f;
    table->Fire3 = 1.0f;
    // One second of boost uses 12.5 of the 100, so the nitro cannot run dry before the checks.
    Frames(50);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(cartest::Wheel(*car, i).motorTorque, 0.0f) << i;
    auto* push = car->GetComponent<ConstantForce>();
    EXPECT_TRUE(push->enabled());
    // The force is relative to the car, so it pushes along the car's own forward axis.
    EXPECT_EQ(push->relativeForce, Vector3(0.0f, 0.0f, 5000.0f));
    EXPECT_GT(car->transform().position().z - z, 1.0f);
}

// ---- boost pads ------------------------------------------------------------------------------------

class BoostPadTest : public NitroTest {
protected:
    // Builds a pad far from the cars, so that nothing enters it until MoveOver. Pads() counts by
    // the default name, and a pad given another name would be missed.
    CarBoost& Pad(const char* name = "BoostPad") {
        GameObject& pad = GameObject::Create(name);
        pad.SetLayer(2);
        pad.transform().SetPosition(Away());
        auto& boost = pad.AddComponent<CarBoost>();
        boost.multiplier = 2.5f;
        boost.duration = 4.0f;
        pad.AddComponent<MeshRenderer>();
        auto& trigger = pad.AddComponent<BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {4.0f, 3.0f, 6.0f};
        return boost;
    }
    static void MoveOver(CarBoost& pad, const Component& car) {
        const Vector3 at = car.transform().position();
        // Only x and z follow the car. At a height of 0.5 the 3 high trigger spans y = -1 to 2,
        // which covers a car standing on the ground.
        pad.transform().SetPosition({at.x, 0.5f, at.z});
    }
    int Pads() const { return static_cast<int>(Named("BoostPad").size()); }

    static Vector3 Away() { return {60.0f, 0.5f, 60.0f}; }
};

TEST_F(BoostPadTest, EachPadMultipliesTheTorqueForFourSecondsAndOverlappingPadsCompound) {
    struct Sample {
        float at, factor;
    };
    struct Case {
        const char* name;
        std::vector<float> entries;
        std::vector<Sample> samples;
    };
    // Each pad multiplies by 2.5 on entry and takes back only its own factor 4 s later. With
    // entries at 0 and 2 s the factor runs 2.5, then 2.5 x 2.5 = 6.25, back to 2.5 at 4 s and 1 at
    // 6 s. The samples keep at least 0.1 s away from each change, as the trigger needs a frame or
    // so to notice the car.
    const Case cases[] = {
        {"one pad", {0.0f}, {{0.1f, 2.5f}, {3.9f, 2.5f}, {4.2f, 1.0f}}},
        {"two pads 2 s apart",
         {0.0f, 2.0f},
         {{1.9f, 2.5f}, {2.2f, 6.25f}, {3.9f, 6.25f}, {4.2f, 2.5f}, {5.9f, 2.5f}, {6.2f, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float base = car->maxTorque;
        std::vector<CarBoost*> pads;
        // One pad for each entry, because a pad works only once.
        for (std::size_t i = 0; i < c.entries.size(); ++i) pads.push_back(&Pad());
        Frames(25);  // the car settles
        std::size_t entered = 0;
        std::size_t sampled = 0;
        for (int frame = 0; sampled < c.samples.size(); ++frame) {
            const float t = static_cast<float>(frame) * kDt;
            // The pad moves before the step, so that this step's physics can already find the car
            // inside it.
            if (entered < c.entries.size() && t >= c.entries[entered]) MoveOver(*pads[entered++], *car);
            world.Step(kDt);
            // t is the time before the step, so t + kDt is the time just reached. At most one
            // sample is taken per frame, so samples must lie at least a frame apart.
            if (t + kDt >= c.samples[sampled].at) {
                EXPECT_FLOAT_EQ(car->maxTorque, base * c.samples[sampled].factor)
                    << "at " << c.samples[sampled].at;
                ++sampled;
            }
        }
        // Gives the last pad time to be destroyed after its boost has ended.
        Frames(2);
        EXPECT_EQ(Pads(), 0);
        EXPECT_FLOAT_EQ(car->maxTorque, base);
    }
}

TEST_F(BoostPadTest, PlayerTwoAndComputerCarsLeaveAPadUntouchedAndAPadWorksOnce) {
    auto& car2 = cartest::MakeCar<P2_TevosCarController>("Car2", "Player2");
    car2.transform().Find("Carrozzeria")->gameObject().SetTag("PlayerIgnore2");
    car2.transform().SetPosition({12.0f, 1.2f, 0.0f});
    auto& enemy = cartest::MakeCar<EnemyCarControl>("Enemy", "Enemy");
    enemy.transform().Find("Carrozzeria")->gameObject().SetTag("Enemy");
    enemy.transform().SetPosition({-12.0f, 1.2f, 0.0f});
    CarBoost& pad = Pad();
    Frames(25);
    for (const CarVehicle* other :
         {static_cast<const CarVehicle*>(&car2), static_cast<const CarVehicle*>(&enemy)}) {
        MoveOver(pad, *other);
        Frames(10);
        // 200 is the torque without a boost.
        EXPECT_FLOAT_EQ(other->maxTorque, 200.0f);
        EXPECT_TRUE(pad.GetComponent<BoxCollider>()->enabled());
        EXPECT_TRUE(pad.GetComponent<MeshRenderer>()->enabled());
    }
    MoveOver(pad, *car);
    Frames(10);
    EXPECT_FLOAT_EQ(car->maxTorque, 500.0f);
    // A used pad is hidden and stops triggering at once, but its object lives on until the boost
    // has run out.
    EXPECT_FALSE(pad.GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(pad.GetComponent<MeshRenderer>()->enabled());
    pad.transform().SetPosition(Away());  // off and on again within the boost
    Frames(10);
    MoveOver(pad, *car);
    Frames(10);
    // A second use would show as 500 x 2.5 = 1250.
    EXPECT_FLOAT_EQ(car->maxTorque, 500.0f);
    // Four more seconds on top of the 0.6 s since the first entry take the car past the end of the
    // boost.
    Frames(200);
    EXPECT_FLOAT_EQ(car->maxTorque, 200.0f);
    EXPECT_EQ(Pads(), 0);
}

}  // namespace
