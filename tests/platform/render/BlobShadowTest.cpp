// Where a blob shadow lies, how dark and how big it is, found without a window.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/RenderSystem.h"

namespace platform::test {
namespace {

class BlobShadowTest : public ::testing::Test {
protected:
    // Project() finds the ground with a ray, so the physics system is in the world before a test
    // creates its first collider.
    BlobShadowTest() { world.GetOrAddSystem<PhysicsSystem>(); }

    // The box is 1 thick and centred at y = -0.5, which puts its top at y = 0. The expected shadow
    // height of 0.02 is measured from there.
    GameObject& Ground(const Vector3& at = {0.0f, -0.5f, 0.0f}, const Vector3& euler = Vector3(0.0f)) {
        GameObject& g = GameObject::Create("Ground");
        g.transform().SetPosition(at);
        g.transform().SetRotation(math::Euler(euler));
        g.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
        return g;
    }
    // With these values the shadow has its full strength of 0.6 while the origin is 0.5 above the
    // ground, and is gone 4 further up. The size is the full width and length, so the half sizes
    // at rest are 1 and 2.
    BlobShadow& Caster(const Vector3& at) {
        GameObject& o = GameObject::Create("Car");
        o.transform().SetPosition(at);
        BlobShadow& s = o.AddComponent<BlobShadow>();
        s.size = {2.0f, 4.0f};
        s.strength = 0.6f;
        s.height = 0.5f;
        s.fadeHeight = 4.0f;
        return s;
    }

    World world;
};

TEST_F(BlobShadowTest, ItLiesOnTheGroundBelowAndFadesAsTheObjectRises) {
    Ground();
    BlobShadow& shadow = Caster({3.0f, 0.5f, -2.0f});
    world.Step(0.02f);
    EXPECT_EQ(world.GetOrAddSystem<RenderSystem>().blobShadows().size(), 1u);
    struct Case {
        float y;
        bool visible;
        float alpha;
        float halfWidth;
    };
    // The fade is (y - height) / fadeHeight: at y = 2.5 it is (2.5 - 0.5) / 4 = 0.5, which halves
    // the alpha from 0.6 to 0.3, and at y = 4.5 it reaches 1.
    const Case cases[] = {
        {0.5f, true, 0.6f, 1.0f},    // at rest: full strength and size
        {2.5f, true, 0.3f, 1.3f},    // halfway up the fade: half as dark, wider
        {4.5f, false, 0.0f, 0.0f},   // at the fade height: gone
        {40.0f, false, 0.0f, 0.0f},  // beyond the ray's reach
    };
    for (const Case& c : cases) {
        // No world step follows the move, so Project() has to work from the transform's present
        // position.
        shadow.transform().SetPosition({3.0f, c.y, -2.0f});
        const BlobShadow::Placement p = shadow.Project();
        EXPECT_EQ(p.visible, c.visible) << c.y;
        // A hidden placement promises nothing about its other fields, so the zeros in those two
        // cases are not compared.
        if (!c.visible) continue;
        EXPECT_NEAR(p.centre.x, 3.0f, 1e-3f);
        EXPECT_NEAR(p.centre.z, -2.0f, 1e-3f);
        EXPECT_NEAR(p.centre.y, 0.02f, 1e-3f);  // just above the surface
        EXPECT_NEAR(p.alpha, c.alpha, 1e-3f) << c.y;
        EXPECT_NEAR(p.halfSize.x, c.halfWidth, 1e-3f) << c.y;
        // Length and width grow by the same factor, so the 2 to 4 proportion is kept as the shadow
        // widens.
        EXPECT_NEAR(p.halfSize.y, c.halfWidth * 2.0f, 1e-3f) << c.y;
    }
    // Disabling takes the shadow off the render system's list at once, without waiting for a step.
    shadow.SetEnabled(false);
    EXPECT_TRUE(world.GetOrAddSystem<RenderSystem>().blobShadows().empty());
}

TEST_F(BlobShadowTest, TheRayPassesItsOwnBodyAndTriggersAndFollowsTheHeading) {
    Ground();
    BlobShadow& shadow = Caster({0.0f, 0.5f, 0.0f});
    GameObject& car = shadow.gameObject();
    car.transform().SetRotation(math::Euler(0.0f, 90.0f, 0.0f));
    car.AddComponent<Rigidbody>().isKinematic = true;
    // Its own body reaches below the origin, and a pick-up's trigger lies between it and the ground.
    GameObject& body = GameObject::Create("Carrozzeria", &car.transform());
    // The body spans y = 0.1 to 0.5 and the trigger 0.05 to 0.15. A ray stopped by either would
    // put the centre near 0.52 or 0.17 instead of 0.02.
    body.transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
    body.AddComponent<BoxCollider>().size = {1.8f, 0.4f, 4.0f};
    GameObject& pickUp = GameObject::Create("PickUp");
    pickUp.transform().SetPosition({0.0f, 0.1f, 0.0f});
    BoxCollider& trigger = pickUp.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {3.0f, 0.1f, 3.0f};
    world.Step(0.02f);
    const BlobShadow::Placement p = shadow.Project();
    ASSERT_TRUE(p.visible);
    EXPECT_NEAR(p.centre.y, 0.02f, 1e-3f);
    EXPECT_NEAR(p.alpha, 0.6f, 1e-3f);
    // Turned a quarter round: the length lies along x.
    EXPECT_NEAR(std::abs(p.along.x), 1.0f, 1e-3f);
    EXPECT_NEAR(p.along.z, 0.0f, 1e-3f);
}

// The reverse of the case above: what hangs below the caster is skipped, but its parent is not, so
// the ray must not pass over the whole hierarchy. The turntable's top is at -0.25 + 0.25 = 0.
TEST_F(BlobShadowTest, ACarStandingOnTheTurntableItIsAChildOfShadesTheTurntable) {
    GameObject& turntable = GameObject::Create("Piattaforma");
    turntable.transform().SetPosition({0.0f, -0.25f, 0.0f});
    turntable.AddComponent<BoxCollider>().size = {5.0f, 0.5f, 5.0f};
    BlobShadow& shadow = Caster({0.0f, 0.5f, 0.0f});
    shadow.transform().SetParent(&turntable.transform());
    world.Step(0.02f);
    const BlobShadow::Placement p = shadow.Project();
    ASSERT_TRUE(p.visible);
    EXPECT_NEAR(p.centre.y, 0.02f, 1e-3f);
    EXPECT_NEAR(p.alpha, 0.6f, 1e-3f);
}

TEST_F(BlobShadowTest, OnASlopeItTurnsWithTheSurface) {
    Ground({0.0f, -0.5f, 0.0f}, {-20.0f, 0.0f, 0.0f});
    BlobShadow& shadow = Caster({0.0f, 3.0f, 0.0f});
    // From 3 up, the longer fade leaves the shadow only about an eighth faded, well inside its
    // visible range.
    shadow.fadeHeight = 20.0f;
    world.Step(0.02f);
    const BlobShadow::Placement p = shadow.Project();
    ASSERT_TRUE(p.visible);
    // The ground is tilted by 20 degrees, pi / 9, about x, which leans its normal towards -z. A
    // dot product of unit vectors within 0.001 of 1 allows an error of about 2.5 degrees.
    EXPECT_NEAR(math::Dot(p.normal, math::Normalized(Vector3(0.0f, std::cos(math::kPi / 9.0f),
                                                             -std::sin(math::kPi / 9.0f)))),
                1.0f, 1e-3f);
    EXPECT_NEAR(math::Dot(p.along, p.normal), 0.0f, 1e-4f);  // flat on the slope
}

}  // namespace
}  // namespace platform::test
