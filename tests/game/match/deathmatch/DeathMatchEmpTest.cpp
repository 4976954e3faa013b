// An enemy's EMP in a deathmatch: the player loses its control and its engine sound and its lights
// show the hazard yellow, every blue car is stalled, all for 10 s; then all is back. When the last
// blue car is knocked out during the effect, the player is free in the next frame.
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/Lights/BrakeLight.h"
#include "cars/Lights/EngineSound.h"
#include "combat/PowerUp/PowerUPEMPEnemyAI.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "tests/support/DeathMatchRig.h"

namespace deathmatchtest {
namespace {

using namespace platform;

class DeathMatchEmpTest : public DeathMatchTest {
protected:
    /// The red car takes a real EMP pick-up; returns its item once it has used its charge.
    PowerUPEMPEnemyAI& RedCarUsesAnEmp() {
        red = Cars(names::kEnemy).front();
        GameObject& body = red->transform().Find("Carrozzeria")->gameObject();
        auto pickUp = std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value(std::string("pickups/PU_EMP"))));
        Instantiate(pickUp, body.transform().position(), math::kIdentity);
        EXPECT_TRUE(StepUntil([&] { return body.GetComponent<PowerUPEMPEnemyAI>() != nullptr; }, 1.0f));
        item = body.GetComponent<PowerUPEMPEnemyAI>();
        EXPECT_TRUE(StepUntil([&] { return item && item->shotted; }, 10.0f)) << "used within its delay";
        return *item;
    }
    bool PlayerStalled() const {
        return !car->GetComponent<TevosCarController>()->enabled() &&
               !car->GetComponent<EngineSound>()->enabled();
    }
    bool PlayerFree() const {
        return car->GetComponent<TevosCarController>()->enabled() &&
               car->GetComponent<EngineSound>()->enabled();
    }
    /// The brake light's own material shows the hazard yellow.
    bool Blinking() const {
        const MaterialRef light =
            car->GetComponent<BrakeLight>()->brakes->GetComponent<Renderer>()->GetMaterial(0);
        return light->IsKeywordEnabled("_EMISSION") &&
               light->GetColor("_EmissionColor") == BrakeLight::kHazardColor;
    }
    static bool Stalled(GameObject& c) {
        return !c.GetComponent<AllyAI>()->enabled() && !c.GetComponent<EnemyCarControl>()->enabled();
    }
    static std::string SkyNow() {
        const MaterialRef sky = RenderSettings::skybox();
        return sky ? sky->name : "";
    }

    GameObject* red = nullptr;
    Ref<PowerUPEMPEnemyAI> item;
};

TEST_F(DeathMatchEmpTest, AnEnemysEmpStallsThePlayerAndEveryAllyForTenSecondsThenAllIsBack) {
    Build();
    Seconds(1.0f);
    const std::vector<GameObject*> allies = Cars(names::kAlly);
    ASSERT_EQ(allies.size(), 1u);
    ASSERT_TRUE(PlayerFree());
    RedCarUsesAnEmp();
    for (int frame = 0; frame < 400; ++frame) {
        world.Step(kDt);
        ASSERT_TRUE(PlayerStalled()) << frame;
        // Each frame starts a new hazard run; from half a second on, the run started half a second
        // earlier ends in the same frame and switches the light off again after it.
        if (frame < 20) {
            ASSERT_TRUE(Blinking()) << frame;
        }
        ASSERT_TRUE(Stalled(*allies.front())) << frame;
        ASSERT_EQ(SkyNow(), "Sky_EMP");
    }
    ASSERT_TRUE(StepUntil([&] { return !item; }, 3.0f));
    EXPECT_TRUE(PlayerFree());
    EXPECT_FALSE(Stalled(*allies.front()));
    EXPECT_EQ(SkyNow(), "Sky_Arena");
    Seconds(1.0f);
    EXPECT_FALSE(Blinking()) << "every hazard run was stopped at the end";
    EXPECT_TRUE(PlayerFree());
}

TEST_F(DeathMatchEmpTest, WhenTheLastAllyIsKnockedOutMidEffectThePlayerIsFreeInTheNextFrame) {
    Build();
    Seconds(1.0f);
    GameObject& ally = *Cars(names::kAlly).front();
    RedCarUsesAnEmp();
    Seconds(2.0f);
    ASSERT_TRUE(PlayerStalled());
    ally.GetComponent<AllyHealth>()->ModifyHealth(-1000, false);
    world.Step(kDt);  // knocked out: switched off, no more "Ally" objects in play
    ASSERT_FALSE(ally.activeSelf());
    world.Step(kDt);
    EXPECT_FALSE(item) << "the early end";
    EXPECT_TRUE(PlayerFree());
    EXPECT_EQ(SkyNow(), "Sky_Arena");
    Seconds(1.0f);
    EXPECT_FALSE(Blinking());
}

}  // namespace
}  // namespace deathmatchtest
