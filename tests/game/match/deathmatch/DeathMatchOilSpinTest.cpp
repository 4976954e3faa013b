// A player spun by an enemy's oil stain and knocked out before the spin ends comes back at the
// next player check, because the spin's end puts its controller back whether or not the car is
// in play.
#include "cars/Driving/TevosCarController.h"
#include "platform/physics/ConstantForce.h"
#include "tests/support/DeathMatchRig.h"

namespace deathmatchtest {
namespace {

using namespace platform;

TEST_F(DeathMatchTest, APlayerKnockedOutMidSpinIsBackAtTheCheckAfterTheSpin) {
    Build();
    auto stain = std::dynamic_pointer_cast<Template>(
        AssetLibrary::Instance().Load(Template::kKind, Value("stains/OilStain_Enemy")));
    ASSERT_TRUE(stain);
    const Vector3 at = car->transform().position();
    Instantiate(stain, {at.x, at.y + 0.1f, at.z}, math::kIdentity);
    Seconds(0.2f);
    auto* controller = car->GetComponent<TevosCarController>();
    ASSERT_FALSE(controller->enabled()) << "spinning";
    ASSERT_TRUE(car->GetComponent<ConstantForce>()->enabled());

    health().health.SetCurrentVal(0.0f);  // knocked out mid-spin
    world.Step(kDt);
    ASSERT_FALSE(car->activeSelf());
    Seconds(3.0f);
    EXPECT_FALSE(car->activeSelf()) << "out while its controller is off";
    EXPECT_EQ(health().dead, 0);
    ASSERT_TRUE(StepUntil([&] { return car->activeSelf(); }, 1.0f)) << "back once the spin has ended";
    EXPECT_EQ(health().dead, 1);
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(car->GetComponent<ConstantForce>()->enabled());
}

}  // namespace
}  // namespace deathmatchtest
