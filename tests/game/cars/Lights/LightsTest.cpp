#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/Lights/BrakeLight.h"
#include "cars/Lights/CollisionSound.h"
#include "cars/Lights/Effects.h"
#include "cars/Lights/EngineSound.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

/// A car root as the templates make it: its controller and health switched off (they are not
/// what is under test), the light's renderer as a child. Player cars carry the player tag.
struct LightRig {
    enum class Kind { PlayerOne, PlayerTwo, Computer };

    explicit LightRig(Kind kind) {
        root.SetActive(false);
        GameObject& lights = GameObject::Create("BrakeLights", &root.transform());
        auto& renderer = lights.AddComponent<MeshRenderer>();
        renderer.SetMaterial(0, Material::Create("LightTestRed", {0.45f, 0.02f, 0.02f, 1}));
        switch (kind) {
            case Kind::PlayerOne: {
                root.SetTag("Player");
                car = &root.AddComponent<TevosCarController>();
                health = &root.AddComponent<Health>();
                health->SetEnabled(false);
                BrakeLight& l = root.AddComponent<BrakeLight>();
                l.brakes = &lights;
                light = &l;
                break;
            }
            case Kind::PlayerTwo: {
                root.SetTag("Player2");
                car = &root.AddComponent<P2_TevosCarController>();
                healthP2 = &root.AddComponent<P2_Health>();
                healthP2->SetEnabled(false);
                P2_BrakeLight& l = root.AddComponent<P2_BrakeLight>();
                l.brakes = &lights;
                light = &l;
                break;
            }
            case Kind::Computer: {
                root.SetTag("Enemy");
                car = &root.AddComponent<EnemyCarControl>();
                root.AddComponent<EnemyHealth>().currentHealth = 5;
                BrakeLight& l = root.AddComponent<BrakeLight>();
                l.brakes = &lights;
                light = &l;
                break;
            }
        }
        car->SetEnabled(false);
        root.SetActive(true);
        renderer_ = &renderer;
    }

    /// The emission the light draws with: its colour when on, nothing when off.
    std::optional<Color> Emission() const {
        const Material& m = renderer_->DrawnMaterial(0);
        if (!m.IsKeywordEnabled("_EMISSION")) return std::nullopt;
        return m.GetColor("_EmissionColor");
    }

    GameObject& root = GameObject::Create("Car");
    CarVehicle* car = nullptr;
    Health* health = nullptr;
    P2_Health* healthP2 = nullptr;
    Component* light = nullptr;

private:
    MeshRenderer* renderer_ = nullptr;
};

bool Same(const std::optional<Color>& a, const Color& b) {
    return a && std::fabs(a->r - b.r) < 1e-6f && std::fabs(a->g - b.g) < 1e-6f &&
           std::fabs(a->b - b.b) < 1e-6f && std::fabs(a->a - b.a) < 1e-6f;
}

class LightsTest : public ::testing::Test {
protected:
    void Frame(float dt = 0.05f) { world.Step(dt); }
    World world;
};

TEST_F(LightsTest, BrakeAndReverseFollowTheDriveInputAgainstTheWheel) {
    struct Case {
        float f, w;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {-1.0f, 5.0f, kRed},         {-1.0f, 0.0f, kRed},        {1.0f, -5.0f, kRed},
        {1.0f, 0.0f, kRed},          {-0.5f, -3.0f, kWhite},     {0.0f, 5.0f, std::nullopt},
        {0.0f, -5.0f, std::nullopt}, {1.0f, 5.0f, std::nullopt},
    };
    for (LightRig::Kind kind :
         {LightRig::Kind::PlayerOne, LightRig::Kind::PlayerTwo, LightRig::Kind::Computer}) {
        LightRig rig(kind);
        for (const Case& c : cases) {
            rig.car->forward = c.f;
            rig.car->wheelSpeed = c.w;
            Frame();
            if (c.expected)
                EXPECT_TRUE(Same(rig.Emission(), *c.expected)) << "f " << c.f << " w " << c.w;
            else
                EXPECT_FALSE(rig.Emission()) << "f " << c.f << " w " << c.w;
        }
        rig.root.SetActive(false);
    }
}

TEST_F(LightsTest, OnlyPlayerCarsBlinkAndOnlyBelowAFifthOfTheirHealth) {
    LightRig one(LightRig::Kind::PlayerOne);
    LightRig two(LightRig::Kind::PlayerTwo);
    LightRig computer(LightRig::Kind::Computer);
    for (LightRig* rig : {&one, &two, &computer}) rig->car->forward = 0.0f;

    one.health->health.currentVal = 20.0f;  // exactly a fifth: no blink
    two.healthP2->maxVal = 50.0f;           // player two's bound is its component's maxVal
    two.healthP2->healthP2.currentVal = 10.0f;
    Frame();
    EXPECT_FALSE(one.Emission());
    EXPECT_FALSE(two.Emission());
    EXPECT_FALSE(computer.Emission());  // 5 of 100, but computer cars never blink

    one.health->health.currentVal = 19.9f;
    two.healthP2->healthP2.currentVal = 9.9f;
    Frame();
    EXPECT_TRUE(Same(one.Emission(), kYellow));
    EXPECT_TRUE(Same(two.Emission(), kYellow));
    EXPECT_FALSE(computer.Emission());
}

TEST_F(LightsTest, TheHazardShowsHalfASecondThenTheBrakeUntilTheCoolDownRunsOut) {
    LightRig rig(LightRig::Kind::PlayerOne);
    rig.health->health.currentVal = 10.0f;
    rig.car->forward = -1.0f;  // braking while rolling forward
    rig.car->wheelSpeed = 4.0f;
    auto& light = static_cast<BrakeLight&>(*rig.light);

    // A frame of 0.05 s at a time. Yellow from the first frame for the first routine's 0.5 s;
    // then the routines started in those frames end one after another (each switching the
    // light off and renewing the cool-down after that frame's update), then the brake shows
    // while the cool-down runs out, and the next blink starts when it has.
    enum Seen { kOff, kBrake, kHazard };
    std::vector<Seen> seen;
    for (int i = 0; i < 35; ++i) {
        Frame();
        seen.push_back(Same(rig.Emission(), kYellow) ? kHazard : Same(rig.Emission(), kRed) ? kBrake : kOff);
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], kHazard) << "frame " << i;
    const auto next = std::find(seen.begin() + 10, seen.end(), kHazard);
    ASSERT_NE(next, seen.end()) << "no second blink";
    const long gap = next - (seen.begin() + 10);
    EXPECT_GE(gap, 18);  // the routines' ends (0.5 s) and the cool-down (0.5 s)
    EXPECT_LE(gap, 22);
    EXPECT_EQ(*(next - 1), kBrake);  // the brake shows again before the next blink
    EXPECT_TRUE(light.hazardOn);

    // Stopping "Hazard" by name stops every run: none ends later to renew the cool-down or to
    // clear the flag.
    rig.health->health.currentVal = 100.0f;
    light.StopCoroutine("Hazard");
    const float before = light.count;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(light.count, before - 20 * 0.05f, 1e-4f);
    EXPECT_TRUE(light.hazardOn);
    EXPECT_TRUE(Same(rig.Emission(), kRed));
}

TEST_F(LightsTest, EnginePitchRisesWithSpeedBetweenTheBoundsAndHoldsAtThem) {
    GameObject& root = GameObject::Create("Car");
    root.SetActive(false);
    root.SetTag("Player");
    auto& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    auto& car = root.AddComponent<TevosCarController>();
    car.SetEnabled(false);
    car.topSpeed = 180.0f;  // switched off, as on the showroom car: it never takes its body
    auto& audio = root.AddComponent<AudioSource>();
    audio.playOnAwake = false;
    auto& engine = root.AddComponent<EngineSound>();
    engine.carAudio = &audio;
    engine.minSpeed = 1.0f;
    engine.minPitch = 0.6f;
    engine.maxPitch = 2.2f;
    root.SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(engine.maxSpeed, 180.0f);  // the controller's top speed, from the start

    struct Case {
        float kmh;
        float before;    // pitch before the frame
        float expected;  // pitch after it
    };
    const Case cases[] = {
        {0.5f, 1.0f, 0.6f},                   // below the low bound
        {1.0f, 1.7f, 1.7f},                   // at it: unchanged
        {72.0f, 1.0f, 0.6f + 20.0f / 50.0f},  // between: 0.6 + |v| / 50
        {180.0f, 1.3f, 1.3f},                 // at the top speed: unchanged
        {190.0f, 1.0f, 2.2f},                 // above it
    };
    for (const Case& c : cases) {
        audio.pitch = c.before;
        car.carspeed = c.kmh;
        body.SetVelocity({0.0f, 0.0f, c.kmh / 3.6f});
        world.Step(0.02f);
        EXPECT_NEAR(audio.pitch, c.expected, 1e-4f) << c.kmh << " km/h";
    }
}

class ImpactTest : public LightsTest {
protected:
    ImpactTest() {
        body.SetTag("PlayerIgnore");
        sounds = &body.AddComponent<CollisionSound>();
        sounds->wood1 = Named("Wood");
        sounds->concrete1 = Named("Concrete");
        sounds->vehicleCrash1 = Named("Crash");
        effects = &body.AddComponent<Effects>();
        effects->sparks = Named("Sparks");
        body.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    }
    static TemplateRef Named(const char* name) {
        auto t = std::make_shared<Template>();
        t->prototype = std::make_unique<GameObject>(name);
        return t;
    }
    /// The collision the body would receive from an object of this tag, with two contact points.
    Collision From(GameObject& other) {
        Collision c;
        c.collider = other.GetComponent<Collider>();
        c.gameObject = &other;
        c.transform = &other.transform();
        c.contacts = {ContactPoint{{1, 0, 0}, {0, 0, 1}, 0.0f, {}, {}},
                      ContactPoint{{2, 0, 0}, {0, 0, 1}, 0.0f, {}, {}}};
        return c;
    }
    GameObject& body = GameObject::Create("Carrozzeria");
    CollisionSound* sounds = nullptr;
    Effects* effects = nullptr;
};

TEST_F(ImpactTest, TheOtherSidesTagChoosesTheSoundAndTheSparks) {
    struct Case {
        const char* tag;
        const char* sound;  // the copy made under the other object, or null
        int sparks;
    };
    const Case cases[] = {
        {"Tree", "Wood", 2},        {"WoodFence", "Wood", 2},     {"NotWalkable", "Concrete", 2},
        {"Default", "Concrete", 2}, {"Enemy", "Crash", 2},        {"PlayerIgnore2", "Crash", 2},
        {"Ally", "Crash", 2},       {"PlayerIgnore", nullptr, 2}, {"Dynamic", nullptr, 0},
        {"Terreno", nullptr, 0},    {"Waypoint", nullptr, 0},
    };
    for (const Case& c : cases) {
        GameObject& other = GameObject::Create("Other");
        other.SetTag(c.tag);
        other.AddComponent<BoxCollider>();
        const Collision hit = From(other);
        sounds->OnCollisionEnter(hit);
        effects->OnCollisionEnter(hit);
        for (const char* name : {"Wood", "Concrete", "Crash"}) {
            const bool made = other.transform().Find(name) != nullptr;
            EXPECT_EQ(made, c.sound != nullptr && std::string(c.sound) == name) << c.tag << ": " << name;
        }
        std::vector<GameObject*> sparks;
        world.ForEachObject([&](GameObject& o) {
            if (o.name() == "Sparks") sparks.push_back(&o);
            return true;
        });
        EXPECT_EQ(static_cast<int>(sparks.size()), c.sparks) << c.tag;
        for (GameObject* s : sparks) {
            EXPECT_NEAR(s->transform().eulerAngles().y, 210.0f, 1e-2f) << c.tag;  // heading + 180
            Destroy(*s);
        }
        Destroy(other);
        Frame();
    }
}

}  // namespace
