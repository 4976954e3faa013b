// The nitro content: every player car template carries the nitro on its rear wheels, and, driven in
// the dev scenes, slides far enough under the handbrake (rear stiffness 0.35) for its skids to fill
// the gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cars/Nitro/NitroSystem.h"
#include "cars/Nitro/NitroSystemP2.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"

namespace {

using namespace platform;

/// Every player car template has nitro switched off on "RL" and "RR" only, player one's or player
/// two's by the template's name, with an empty gauge of 100, the trail and the boost sound.
TEST(NitroCarTemplates, EveryPlayerCarCarriesTheNitroOnItsRearWheelsSwitchedOff) {
    Content::LoadTables();
    AssetLibrary::Instance().ClearCache();
    RegisterTemplateLoader();
    // regex_match needs the whole name to fit, so "Car1" and "Car12_P2" count while "Car" or
    // "Car1_Old" are skipped.
    const std::regex playerCar("Car[0-9]+(_P2)?");
    // Counts the templates checked, because a folder without matching names would otherwise pass
    // with nothing tested.
    int cars = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Path("templates/cars"))) {
        const std::string name = entry.path().stem().string();
        if (!std::regex_match(name, playerCar)) continue;
        SCOPED_TRACE(name);
        ++cars;
        const bool two = name.ends_with("_P2");
        // The loader returns a general asset, and the cast gives null if it is not a template.
        // Holding this pointer keeps the prototype alive while its wheels are examined.
        auto car = std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value("cars/" + name)));
        ASSERT_TRUE(car && car->prototype);
        for (const char* wheel : {"FL", "FR", "RL", "RR"}) {
            Transform* w = car->prototype->transform().Find(std::string("Wheel Collider/") + wheel);
            ASSERT_NE(w, nullptr) << wheel;
            const bool rear = wheel[0] == 'R';
            // The two nitro types are looked up separately and held as plain components, so the
            // presence and enabled checks below serve both players.
            Component* nitro = two ? static_cast<Component*>(w->gameObject().GetComponent<NitroSystemP2>())
                                   : static_cast<Component*>(w->gameObject().GetComponent<NitroSystem>());
            EXPECT_EQ(nitro != nullptr, rear) << wheel;
            // On a player two car this expects no player one nitro on any wheel, a mix-up that the
            // check above would not notice.
            EXPECT_EQ(w->gameObject().GetComponent<NitroSystem>() != nullptr, rear && !two) << wheel;
            if (nitro == nullptr) continue;
            EXPECT_FALSE(nitro->enabled()) << wheel;
            // A generic lambda, since the two nitro types share field names but are distinct
            // classes. A failed ASSERT inside it leaves only the lambda, and the loop goes on to
            // the next wheel.
            const auto check = [&](const auto& n) {
                EXPECT_FLOAT_EQ(n.nitro.maxVal, 100.0f);
                EXPECT_FLOAT_EQ(n.nitro.currentVal, 0.0f);
                EXPECT_TRUE(n.nitroTrailsPrefab && n.nitroTrailsPrefab->prototype);
                ASSERT_TRUE(n.nitroSound && n.nitroSound->prototype);
                EXPECT_NE(n.nitroSound->prototype->template GetComponent<AudioSource>(), nullptr);
            };
            if (two)
                check(static_cast<NitroSystemP2&>(*nitro));
            else
                check(static_cast<NitroSystem&>(*nitro));
        }
    }
    EXPECT_GE(cars, 4);
}

// One run's two phases, as input control names. The lists differ by player: keys for player one,
// second pad for player two.
struct Drive {
    std::vector<const char*> forward;  // controls held for 3 s
    std::vector<const char*> skid;     // then these (with the forward ones released) for 3 s
};

// The tag both finds the car in the scene and decides which player's controller, nitro type and
// controls are used.
struct Case {
    const char* scene;
    const char* carTemplate;  // null: the scene's own car
    const char* tag;
};

class NitroContentTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Content::LoadTables();
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest count: 3 s is 150 steps, even if the float quotient
        // falls just under 150.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) {
            world.Step(0.02f);
            for (WheelCollider* w : rear) {
                WheelHit hit;
                // Only a wheel touching the ground reports slip. The sign depends on the side it
                // slides to, so the size is kept, as a running maximum over both rear wheels that
                // is never reset.
                if (w->GetGroundHit(hit)) maxSlip = std::max(maxSlip, std::fabs(hit.sidewaysSlip));
            }
        }
    }
    World world;
    std::vector<WheelCollider*> rear;
    float maxSlip = 0.0f;
};

/// The car to test, its controller and nitro switched on (the controller first).
template <class Controller, class Nitro>
std::vector<Nitro*> SwitchOn(GameObject& car) {
    // The controller, both wheel paths and the nitro are used without null checks, so a car
    // lacking one of them crashes here instead of failing an expectation.
    car.GetComponent<Controller>()->SetEnabled(true);
    std::vector<Nitro*> nitro;
    for (const char* wheel : {"Wheel Collider/RL", "Wheel Collider/RR"}) {
        auto* n = car.transform().Find(wheel)->gameObject().GetComponent<Nitro>();
        n->SetEnabled(true);
        nitro.push_back(n);
    }
    return nitro;
}

TEST_P(NitroContentTest, TheCarSlidesPastTheSkidLimitUnderTheHandbrakeAndFillsItsNitro) {
    const Case& c = GetParam();
    SceneManager::LoadSceneNow(c.scene);
    InputSystem& input = *InputSystem::Current();
    GameObject* car = GameObject::FindWithTag(c.tag);
    ASSERT_NE(car, nullptr);
    if (c.carTemplate != nullptr) {
        const Vector3 at = car->transform().position();
        Destroy(car);
        // Lets the removal of the scene's car finish before its replacement appears at the same
        // place. The old pointer must not be used after this.
        world.Step(0.02f);
        auto carTemplate = std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value(c.carTemplate)));
        ASSERT_TRUE(carTemplate);
        car = &Instantiate(carTemplate, at, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        // Scheme 4 samples the Jump axis, which the space key needs to work as the handbrake. This
        // branch assumes player one's controller, so a case with a template must use the "Player"
        // tag.
        car->GetComponent<TevosCarController>()->Control = 4;
    }
    const bool two = std::string(c.tag) == "Player2";
    std::vector<NitroStats*> stats;
    if (two) {
        input.SetPadConnected(2, true);
        // The stats point into the nitro components themselves, so they show the live gauges and
        // last only as long as the car.
        for (auto* n : SwitchOn<P2_TevosCarController, NitroSystemP2>(*car)) stats.push_back(&n->nitro);
    } else {
        for (auto* n : SwitchOn<TevosCarController, NitroSystem>(*car)) stats.push_back(&n->nitro);
    }
    // Filled once the final car is chosen and before the first call to Seconds. With an empty list
    // no slip would be measured and maxSlip would stay 0.
    for (const char* wheel : {"Wheel Collider/RL", "Wheel Collider/RR"})
        rear.push_back(car->transform().Find(wheel)->gameObject().GetComponent<WheelCollider>());

    const Drive drive =
        two ? Drive{{"pad2:lefty"}, {"pad2:x", "pad2:leftx"}} : Drive{{"key:w"}, {"key:space", "key:d"}};
    // Forward is -1 on the pad's left stick but 1 on the W key. The skid controls further down
    // take 1 for both players.
    for (const char* control : drive.forward) input.SetControl(control, two ? -1.0f : 1.0f);
    Seconds(3.0f);
    // Saved now because maxSlip keeps growing. Without this copy, the straight drive could not be
    // judged apart from the skid.
    const float slipWhileDriving = maxSlip;
    for (const char* control : drive.forward) input.SetControl(control, 0.0f);
    for (const char* control : drive.skid) input.SetControl(control, 1.0f);
    Seconds(3.0f);

    EXPECT_LT(slipWhileDriving, 0.8f);  // straight driving does not skid
    EXPECT_GE(maxSlip, 0.8f);
    // Each rear wheel has its own gauge, and both must have filled, whereas the slip check above
    // is met by either wheel alone.
    for (NitroStats* s : stats) EXPECT_GT(s->CurrentVal(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(PlayerCars, NitroContentTest,
                         ::testing::Values(Case{"DriveTest", nullptr, "Player"},
                                           Case{"DriveTest", "cars/Car1", "Player"},
                                           Case{"DriveTest", "cars/Car2", "Player"},
                                           Case{"DriveTest_MP", nullptr, "Player2"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique in the suite. "cars/Car1" becomes "cars_Car1", and a case
                             // without a template uses its scene's name, so two such cases on one
                             // scene would clash.
                             const std::string name = info.param.carTemplate != nullptr
                                                          ? info.param.carTemplate
                                                          : info.param.scene;
                             std::string out;
                             for (char ch : name)
                                 out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return out;
                         });

}  // namespace
