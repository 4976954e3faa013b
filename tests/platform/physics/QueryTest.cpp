// Ray casts, line casts and sphere overlaps; layer masks and the layer collision matrix; colliders
// of compound bodies; switching colliders off.
#include "tests/platform/physics/PhysicsTestUtil.h"

namespace platform::test {
namespace {

using QueryTest = PhysicsTest;

GameObject& StaticBox(const std::string& name, const Vector3& position, int layer = 0, bool trigger = false) {
    GameObject& o = GameObject::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().isTrigger = trigger;
    return o;
}

std::string HitName(const Vector3& origin, const Vector3& direction, LayerMask mask) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, Physics::kInfinity, mask)) return "-";
    return hit.collider->gameObject().name();
}

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
    StaticBox("Far", {0.0f, 0.0f, 10.0f});
    StaticBox("Near", {0.0f, 0.0f, 5.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}));  // no direction
}

TEST_F(QueryTest, CastsIgnoreTheColliderTheyStartInside) {
    StaticBox("Around", {0.0f, 0.0f, 0.0f});
    StaticBox("Ahead", {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Ahead");
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, kAllLayers), "-");
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Around");
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 4.0f}));
}

struct MaskCase {
    const char* name;
    LayerMask mask;
    const char* expected;
};

class MaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, MasksFilterCastsAndTriggersAreHit) {
    // Along +Z: a pure trigger on "Ignore Raycast", a waypoint, a trigger on Default, a car body.
    StaticBox("PickUp", {0.0f, 0.0f, 2.0f}, 2, true);
    StaticBox("Waypoint", {0.0f, 0.0f, 4.0f}, kWaypointLayer, true);
    StaticBox("Zone", {0.0f, 0.0f, 6.0f}, 0, true);
    StaticBox("Car", {0.0f, 0.0f, 8.0f}, kVehicleLayer);
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, GetParam().mask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskTest,
                         ::testing::Values(MaskCase{"bodies", 1u | (1u << kVehicleLayer), "Zone"},
                                           MaskCase{"all", kAllLayers, "PickUp"},
                                           MaskCase{"waypoints", 1u << kWaypointLayer, "Waypoint"},
                                           MaskCase{"vehicles", 1u << kVehicleLayer, "Car"},
                                           MaskCase{"nothing", 0u, "-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, UnmaskedCastsSkipIgnoreRaycastAndWaypoints) {
    StaticBox("PickUp", {0.0f, 0.0f, 2.0f}, 2, true);
    StaticBox("Waypoint", {0.0f, 0.0f, 4.0f}, kWaypointLayer, true);
    StaticBox("Zone", {0.0f, 0.0f, 6.0f}, 0, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
    ASSERT_TRUE(Physics::Linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
}

TEST_F(QueryTest, ChildCollidersBelongToTheNearestBodyAbove) {
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({0.0f, 0.0f, 5.0f});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.useGravity = false;
    GameObject& shell = GameObject::Create("Carrozzeria", &car.transform());
    BoxCollider& box = shell.AddComponent<BoxCollider>();
    GameObject& loose = GameObject::Create("Loose", &car.transform());
    loose.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    Rigidbody& looseBody = loose.AddComponent<Rigidbody>();
    SphereCollider& ball = loose.AddComponent<SphereCollider>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    EXPECT_EQ(ball.attachedRigidbody(), &looseBody);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider.Get(), &box);
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_EQ(hit.transform(), &car.transform());

    // The body goes: its collider becomes static, where it stands.
    Destroy(&body);
    world.Step(0.02f);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider.Get(), &box);
    EXPECT_EQ(hit.transform(), &shell.transform());
}

TEST_F(QueryTest, SwitchingAColliderOffRemovesItAtOnce) {
    GameObject& wall = StaticBox("Wall", {0.0f, 0.0f, 5.0f});
    BoxCollider& box = *wall.GetComponent<BoxCollider>();
    const int objects = physics().objectCount();
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(physics().objectCount(), objects - 1);
    box.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 0.0f, 5.0f}, 2.0f).empty());
    wall.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
}

TEST_F(QueryTest, MovedCollidersAreSeenAfterTheNextStep) {
    GameObject& wall = StaticBox("Wall", {0.0f, 0.0f, 5.0f});
    wall.transform().SetPosition({0.0f, 10.0f, 5.0f});
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    wall.GetComponent<BoxCollider>()->size = Vector3(1.0f, 1.0f, 8.0f);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(QueryTest, CastsSeeBodiesAndTheTriggersTheyCarryWhereTheyAreNow) {
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({0.0f, 0.0f, 5.0f});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.useGravity = false;
    car.AddComponent<BoxCollider>();
    GameObject& sensor = GameObject::Create("Sensor", &car.transform());
    sensor.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    sensor.AddComponent<SphereCollider>().isTrigger = true;
    body.SetVelocity({50.0f, 0.0f, 0.0f});
    Steps(10);  // ten metres along x, a metre a step
    const float x = car.transform().position().x;
    ASSERT_GT(x, 9.0f);
    EXPECT_EQ(HitName({x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Car");
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "-") << "nothing left behind";
    EXPECT_EQ(HitName({x, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Sensor") << "the trigger followed";
    EXPECT_EQ(HitName({x, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u << kVehicleLayer), "-");

    body.SetVelocity(Vector3(0.0f));
    car.transform().SetPosition({-20.0f, 0.0f, 5.0f});  // a teleport
    Physics::SyncTransforms();
    EXPECT_EQ(HitName({-20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Car");
    EXPECT_EQ(HitName({x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "-");

    // A collider added to the body at run time is seen by the next cast.
    GameObject& bumper = GameObject::Create("Bumper", &car.transform());
    bumper.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
    bumper.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({-20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, Physics::kInfinity, kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bumper");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(QueryTest, ATriggerIsCastForUnderTheLayerItHasNow) {
    GameObject& zone = StaticBox("Zone", {0.0f, 0.0f, 5.0f}, 0, true);
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u), "Zone");
    zone.SetLayer(kWaypointLayer);
    Physics::SyncTransforms();
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u), "-");
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u << kWaypointLayer), "Zone");
    Destroy(zone);
    Steps(1);
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "-");
}

TEST_F(QueryTest, OverlapSphereFindsEveryColliderOnceThroughWalls) {
    StaticBox("Wall", {2.0f, 0.0f, 0.0f});
    StaticBox("BehindWall", {4.0f, 0.0f, 0.0f});
    StaticBox("Trigger", {0.0f, 0.0f, 3.0f}, 2, true);
    StaticBox("Outside", {0.0f, 0.0f, 9.0f});
    GameObject& car = GameObject::Create("Car");
    car.AddComponent<Rigidbody>().useGravity = false;
    car.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    for (const char* part : {"Front", "Back"}) {
        GameObject& child = GameObject::Create(part, &car.transform());
        child.transform().SetLocalPosition({0.0f, 0.0f, part[0] == 'F' ? 0.6f : -0.6f});
        child.AddComponent<BoxCollider>();
    }
    std::vector<std::string> names;
    for (const Ref<Collider>& c : Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 4.0f))
        names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "BehindWall", "Trigger", "Front", "Back"}));
    names.clear();
    for (const Ref<Collider>& c : Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 4.0f, 1u << 2)) {
        names.push_back(c->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger"}));
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 0.1f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, -1.0f).size(), 0u);
}

TEST_F(QueryTest, MeshTrianglesAreOneSided) {
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                               {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0.0f, -2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
}

TEST_F(QueryTest, BadMeshesAreInertNotFatal) {
    GameObject& o = GameObject::Create("Broken");
    MeshCollider& mesh = o.AddComponent<MeshCollider>();
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0.5f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0.2f, 1.0f, 0.2f}, {0.0f, -1.0f, 0.0f}));
}

TEST_F(QueryTest, TheLayerMatrixKeepsIgnoredLayersApart) {
    Ground();
    Physics::LoadIgnoredLayerPairs(
        Value::MakeArray({Value::MakeArray({Value("Projectile"), Value("Projectile")})}));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kProjectileLayer, kProjectileLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kProjectileLayer, 0));
    GameObject& lower = Box("Lower", {0.0f, 0.5f, 0.0f});
    GameObject& upper = Box("Upper", {0.0f, 2.0f, 0.0f});
    GameObject& other = Box("Other", {3.0f, 0.5f, 0.0f});
    GameObject& onOther = Box("OnOther", {3.0f, 2.0f, 0.0f});
    lower.SetLayer(kProjectileLayer);
    upper.SetLayer(kProjectileLayer);
    onOther.SetLayer(kProjectileLayer);
    Steps(100);
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f);    // fell through the other projectile
    EXPECT_NEAR(onOther.transform().position().y, 1.5f, 0.05f);  // rests on a Default box
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.05f);

    const Value bad = Value::MakeArray({Value::MakeArray({Value("Projectile"), Value("NoSuchLayer")})});
    EXPECT_THROW(Physics::LoadIgnoredLayerPairs(bad), LoadError);
    EXPECT_THROW(Physics::LoadIgnoredLayerPairs(Value("Projectile")), LoadError);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kProjectileLayer, kProjectileLayer));  // unchanged
}

}  // namespace
}  // namespace platform::test
