// Ray casts, line casts and sphere overlaps; layer masks and the layer collision matrix; colliders
// of compound bodies; switching colliders off.
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "tests/platform/physics/PhysicsTestUtil.h"

namespace platform::test {
namespace {

using QueryTest = PhysicsTest;

// Without a Rigidbody the collider is static. The box is a unit cube, so the face towards a ray
// from the origin lies half a metre before its centre; the distances expected in these tests
// follow from that.
GameObject& StaticBox(const std::string& name, const Vector3& position, int layer = 0, bool trigger = false) {
    GameObject& o = GameObject::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().isTrigger = trigger;
    return o;
}

// A miss gives "-", so one comparison checks both whether something was hit and what. The mask has
// to be passed, which keeps the default mask out of the tests that use this helper.
std::string HitName(const Vector3& origin, const Vector3& direction, LayerMask mask) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, Physics::kInfinity, mask)) return "-";
    return hit.collider->gameObject().name();
}

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
    // The far box is made first, so an answer in order of creation would be wrong.
    StaticBox("Far", {0.0f, 0.0f, 10.0f});
    StaticBox("Near", {0.0f, 0.0f, 5.0f});
    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in metres: 4.5 to the near face, not
    // 2.25.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // The near face is at 4.5 m, so a reach of 4 stops short of it.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}));  // no direction
}

TEST_F(QueryTest, CastsIgnoreTheColliderTheyStartInside) {
    StaticBox("Around", {0.0f, 0.0f, 0.0f});
    StaticBox("Ahead", {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Ahead");
    // Behind the origin there is just the box the ray starts in, so ignoring that one leaves
    // nothing.
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, kAllLayers), "-");
    RaycastHit hit;
    // Ending inside a collider is not the same as starting inside: the line comes from z = -3 and
    // enters "Around" at z = -0.5, so it counts.
    EXPECT_TRUE(Physics::Linecast({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Around");
    // The line starts outside the first box and ends at z = 4, half a metre before the second.
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 4.0f}));
}

// The name becomes part of the test's name, and the expected text is in the form HitName returns,
// with "-" for no hit.
struct MaskCase {
    const char* name;
    LayerMask mask;
    const char* expected;
};

class MaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, MasksFilterCastsAndTriggersAreHit) {
    // Along +Z: a pure trigger on "Ignore Raycast", a waypoint, a trigger on Default, a car body.
    StaticBox("PickUp", {0.0f, 0.0f, 2.0f}, 2, true);
    // The four boxes stand in one row, so the answer is the first whose layer is in the mask, and
    // a wrongly admitted layer nearer the origin shows up by name.
    StaticBox("Waypoint", {0.0f, 0.0f, 4.0f}, kWaypointLayer, true);
    StaticBox("Zone", {0.0f, 0.0f, 6.0f}, 0, true);
    StaticBox("Car", {0.0f, 0.0f, 8.0f}, kVehicleLayer);
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, GetParam().mask), GetParam().expected);
}

// A mask has one bit per layer. "bodies" sets bit 0 and the vehicle bit: it passes over the boxes
// at 2 and 4 m and stops at the trigger at 6 m, before the car at 8 m.
INSTANTIATE_TEST_SUITE_P(Masks, MaskTest,
                         ::testing::Values(MaskCase{"bodies", 1u | (1u << kVehicleLayer), "Zone"},
                                           MaskCase{"all", kAllLayers, "PickUp"},
                                           MaskCase{"waypoints", 1u << kWaypointLayer, "Waypoint"},
                                           MaskCase{"vehicles", 1u << kVehicleLayer, "Car"},
                                           MaskCase{"nothing", 0u, "-"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no mask given, layer 2 and the waypoint layer are left out, but a trigger on layer 0 is
// still hit. Linecast must follow the same default as Raycast.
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
    // Three metres up, the loose part is out of the way of the rays along the car's middle.
    loose.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    Rigidbody& looseBody = loose.AddComponent<Rigidbody>();
    SphereCollider& ball = loose.AddComponent<SphereCollider>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    // The search for a body starts at the collider's own object, so the ball stops at its own body
    // and never reaches the car's.
    EXPECT_EQ(ball.attachedRigidbody(), &looseBody);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider.Get(), &box);
    EXPECT_EQ(hit.rigidbody(), &body);
    // While a body owns the collider, the hit gives the transform of the body's object, not of the
    // child that was struck.
    EXPECT_EQ(hit.transform(), &car.transform());

    // The body goes: its collider becomes static, where it stands.
    Destroy(&body);
    // The destroyed component goes at the end of the step, so the collider's owner is read after
    // it.
    world.Step(0.02f);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.collider.Get(), &box);
    // With no body left the hit falls back to the collider's own transform.
    EXPECT_EQ(hit.transform(), &shell.transform());
}

// No step or sync comes between the switches and the queries, so both ways of switching off, by
// component and by object, must act within the call.
TEST_F(QueryTest, SwitchingAColliderOffRemovesItAtOnce) {
    GameObject& wall = StaticBox("Wall", {0.0f, 0.0f, 5.0f});
    BoxCollider& box = *wall.GetComponent<BoxCollider>();
    // The count shows that the collider has really left the physics world and is not merely
    // filtered out of the casts.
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
    // The transform has moved but the physics world has not been told yet, so the ray still finds
    // the wall in its old place.
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    // Takes over the changed transforms without advancing the simulation.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    wall.GetComponent<BoxCollider>()->size = Vector3(1.0f, 1.0f, 8.0f);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
    // Eight metres long and centred on z = 5, the wall now begins at z = 1. The new size was
    // picked up by the step without a call of its own.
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
    // Read back instead of assuming exactly 10 m, so the casts below aim at where the body really
    // went.
    const float x = car.transform().position().x;
    ASSERT_GT(x, 9.0f);
    EXPECT_EQ(HitName({x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Car");
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "-") << "nothing left behind";
    EXPECT_EQ(HitName({x, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Sensor") << "the trigger followed";
    // The sensor is not on the vehicle layer, so that mask misses it although it is part of the
    // car.
    EXPECT_EQ(HitName({x, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u << kVehicleLayer), "-");

    // Stopped first, so that the old speed does not carry the car on from the place it is put.
    body.SetVelocity(Vector3(0.0f));
    car.transform().SetPosition({-20.0f, 0.0f, 5.0f});  // a teleport
    Physics::SyncTransforms();
    EXPECT_EQ(HitName({-20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "Car");
    EXPECT_EQ(HitName({x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "-");

    // A collider added to the body at run time is seen by the next cast.
    GameObject& bumper = GameObject::Create("Bumper", &car.transform());
    // Two metres before the car's centre, the bumper covers z = 2.5 to 3.5 and so hides the car's
    // own box at 4.5. There is no sync before the cast, so adding it must be enough.
    bumper.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
    bumper.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({-20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, Physics::kInfinity, kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bumper");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

/// Where the ray o + t d (d of unit length, 0 <= t <= reach) first enters the axis-aligned box,
/// worked out here on its own; nothing when it misses or starts inside.
std::optional<float> EntersBox(const Vector3& o, const Vector3& d, float reach, const Vector3& lo,
                               const Vector3& hi) {
    // Each axis cuts the ray down to the stretch between two planes. What is left after three
    // axes, from enter to leave, lies inside the box; starting with 0 and reach keeps it within
    // the cast.
    float enter = 0.0f;
    float leave = reach;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        if (o[axis] < lo[axis] || o[axis] > hi[axis]) inside = false;
        // A ray parallel to these planes never crosses them, and dividing by zero would give
        // infinities or NaN. Outside them it must miss; between them the axis sets no limit.
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        // Going in the negative direction the high plane is met first, so the two are put in
        // order.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // For a ray from the origin along +Z and a box from z = 4.5 to 5.5, enter is 4.5. With a reach
    // of 4, leave is 4 and the box is missed. A start inside gives nothing because the casts
    // ignore that collider too.
    if (inside || enter > leave) return std::nullopt;
    return enter;
}

TEST_F(QueryTest, CastsFindTheNearestOfManyBoxesShortOrLongInOrOutOfTheArena) {
    // An arena of the usual kind (a wide floor, long thin walls, small blocks), things far outside
    // it, and kinematic bodies; while boxes join, move and leave, every cast, a metre long or
    // across the whole arena, from inside the arena or far outside, hits the box a plain test of
    // each box says it first enters.
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    struct Placed {
        // The handle reads null once the object is destroyed, so entries stay in the list and each
        // use has to check.
        Ref<GameObject> object;
        Vector3 size;
    };
    std::vector<Placed> boxes;
    int made = 0;
    auto place = [&](const Vector3& position, const Vector3& size, bool body) {
        // The running number makes the names unique, which matters because hits are compared by
        // name.
        GameObject& o = GameObject::Create("Box" + std::to_string(made++));
        o.transform().SetPosition(position);
        if (body) {
            Rigidbody& rb = o.AddComponent<Rigidbody>();
            rb.isKinematic = true;
            rb.useGravity = false;
        }
        o.AddComponent<BoxCollider>().size = size;
        boxes.push_back({Ref<GameObject>(&o), size});
    };
    // The first five boxes are the fixed frame: floor, three walls and one block far outside. The
    // picks below start at index 5 so that these are never moved or destroyed.
    place({0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, false);
    place({0.0f, 2.0f, 100.0f}, {202.0f, 4.0f, 1.0f}, false);
    place({100.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 200.0f}, false);
    place({-100.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 200.0f}, false);
    place({600.0f, 0.0f, -900.0f}, {3.0f, 3.0f, 3.0f}, false);
    auto randomBox = [&](bool body) {
        // About one box in five may land up to 400 m out, well beyond the walls; the others stay
        // within 90 m.
        const float spread = random() % 5 == 0 ? 400.0f : 90.0f;
        place({uniform(-spread, spread), uniform(0.0f, 3.0f), uniform(-spread, spread)},
              {uniform(0.3f, 6.0f), uniform(0.3f, 3.0f), uniform(0.3f, 6.0f)}, body);
    };
    for (int i = 0; i < 12; ++i) randomBox(false);
    for (int i = 0; i < 8; ++i) randomBox(true);
    Steps(1);

    int hits = 0;
    int bodyHits = 0;
    for (int round = 0; round < 40; ++round) {
        // Four rounds make a cycle: one adds a box, one destroys one and two move some. With round
        // % 8 the added box is in turn kinematic and static.
        switch (round % 4) {
            case 0:
                randomBox(round % 8 == 0);
                break;
            case 1: {  // one leaves
                // The pick may fall on an entry that has already gone, in which case nothing
                // leaves this round.
                Placed& gone = boxes[5 + static_cast<std::size_t>(random()) % (boxes.size() - 5)];
                if (GameObject* o = gone.object.Get()) Destroy(*o);
                break;
            }
            default:  // a few move, bodies and static boxes alike
                for (int i = 0; i < 4; ++i) {
                    Placed& moved = boxes[5 + static_cast<std::size_t>(random()) % (boxes.size() - 5)];
                    if (GameObject* o = moved.object.Get()) {
                        o->transform().SetPosition(
                            {uniform(-95.0f, 95.0f), uniform(0.0f, 3.0f), uniform(-95.0f, 95.0f)});
                    }
                }
                break;
        }
        // Needed before casting: the step passes on moved transforms and finishes the destruction,
        // so that the physics world and the handles agree on what exists.
        Steps(1);
        for (int cast = 0; cast < 60; ++cast) {
            const float spread = cast % 6 == 0 ? 700.0f : 100.0f;
            Vector3 origin(uniform(-spread, spread), uniform(-1.5f, 5.0f), uniform(-spread, spread));
            Vector3 direction(uniform(-1.0f, 1.0f), uniform(-0.3f, 0.3f), uniform(-1.0f, 1.0f));
            // Two components are exactly zero here, which also runs the parallel case of
            // EntersBox.
            if (cast % 5 == 0) direction = Vector3(0.0f, -1.0f, 0.0f);  // as a wheel casts
            direction = math::Normalized(direction);
            const float reach = cast % 3 == 0 ? uniform(20.0f, 900.0f) : uniform(0.5f, 6.0f);
            if (cast % 2 == 1) {  // aimed at one of the boxes, from up to its reach away
                const Placed& aim = boxes[static_cast<std::size_t>(random()) % boxes.size()];
                if (GameObject* o = aim.object.Get()) {
                    const Vector3 at =
                        o->transform().position() +
                        Vector3(uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f)) * aim.size;
                    // Backing off from a point in the box by no more than the reach makes sure the
                    // ray gets to that point. Random rays alone would mostly miss. The start may
                    // still lie inside a box, which both sides must ignore.
                    origin = at - direction * uniform(0.0f, reach);
                }
            }

            std::string expected = "-";
            // Also passed as the reach for the next box, so farther ones drop out by themselves:
            // after a hit at 12 m, a box entered at 20 is rejected and one entered at 7 takes
            // over.
            float nearest = reach;
            for (const Placed& b : boxes) {
                GameObject* o = b.object.Get();
                if (o == nullptr) continue;
                // The boxes are never turned, so centre and half size give the exact bounds.
                const Vector3 centre = o->transform().position();
                if (auto t = EntersBox(origin, direction, nearest, centre - b.size * 0.5f,
                                       centre + b.size * 0.5f)) {
                    nearest = *t;
                    expected = o->name();
                }
            }
            RaycastHit hit;
            const bool found = Physics::Raycast(origin, direction, hit, reach, kAllLayers);
            const std::string got = found ? hit.collider->gameObject().name() : "-";
            // A different name is tolerated when both sides hit something at nearly the same
            // distance. A hit against a miss fails in either direction.
            if (got != expected) {
                // Only a graze of an edge may come out either way.
                ASSERT_TRUE(found && expected != "-" && std::fabs(hit.distance - nearest) < 1e-3f)
                    << "round " << round << " cast " << cast << ": expected " << expected << " got " << got;
            } else if (found) {
                ++hits;
                if (hit.rigidbody() != nullptr) ++bodyHits;
                // The tolerance grows with distance, as float error does: 1 mm up to a metre, 2 cm
                // at 20 m.
                EXPECT_NEAR(hit.distance, nearest, 1e-3f * std::max(1.0f, nearest));
            }
        }
    }
    // Of the 2400 casts a third must hit. If most of them missed, agreement would say little about
    // finding the nearest box.
    EXPECT_GT(hits, 800) << "the casts hit something often enough to mean something";
    EXPECT_GT(bodyHits, 150);
}

TEST_F(QueryTest, ATriggerIsCastForUnderTheLayerItHasNow) {
    GameObject& zone = StaticBox("Zone", {0.0f, 0.0f, 5.0f}, 0, true);
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u), "Zone");
    zone.SetLayer(kWaypointLayer);
    // The new layer is taken over by the sync, after which the old mask must miss and the new one
    // hit.
    Physics::SyncTransforms();
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u), "-");
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1u << kWaypointLayer), "Zone");
    Destroy(zone);
    Steps(1);
    EXPECT_EQ(HitName({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, kAllLayers), "-");
}

TEST_F(QueryTest, OverlapSphereFindsEveryColliderOnceThroughWalls) {
    StaticBox("Wall", {2.0f, 0.0f, 0.0f});
    // The box begins at x = 3.5, so the 4 m sphere touches it although its centre is on the
    // surface and a wall stands between.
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
    // The order is compared as well: the colliders come back as they were created, each child of
    // the car on its own and the one at 9 m left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "BehindWall", "Trigger", "Front", "Back"}));
    names.clear();
    for (const Ref<Collider>& c : Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 4.0f, 1u << 2)) {
        names.push_back(c->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger"}));
    // The nearest face is the wall's at 1.5 m, so this small sphere finds nothing; a negative
    // radius gives an empty list and no error.
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 0.1f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, -1.0f).size(), 0u);
}

TEST_F(QueryTest, MeshTrianglesAreOneSided) {
    GameObject& floor = GameObject::Create("Floor");
    // The winding decides which side is solid. For indices 0, 2, 1 the cross product of the edges
    // points to +Y, so the ray from above hits and the one from below passes through.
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
    // Two vertices and an index of 7: the triangle cannot be built, so the collider must offer
    // nothing to hit and the step must still run.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0.5f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
    // The same component recovers with a valid mesh. The ray comes down at (0.2, 0.2), inside the
    // triangle, on the side its winding faces.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0.2f, 1.0f, 0.2f}, {0.0f, -1.0f, 0.0f}));
}

TEST_F(QueryTest, TheLayerMatrixKeepsIgnoredLayersApart) {
    Ground();
    // The pairs are given by layer name, and naming one layer twice makes it ignore itself.
    Physics::LoadIgnoredLayerPairs(
        Value::MakeArray({Value::MakeArray({Value("Projectile"), Value("Projectile")})}));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kProjectileLayer, kProjectileLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kProjectileLayer, 0));
    GameObject& lower = Box("Lower", {0.0f, 0.5f, 0.0f});
    GameObject& upper = Box("Upper", {0.0f, 2.0f, 0.0f});
    GameObject& other = Box("Other", {3.0f, 0.5f, 0.0f});
    GameObject& onOther = Box("OnOther", {3.0f, 2.0f, 0.0f});
    // The layers are set after the boxes were made but before the first step, so the filter must
    // use the layer an object has then.
    lower.SetLayer(kProjectileLayer);
    upper.SetLayer(kProjectileLayer);
    onOther.SetLayer(kProjectileLayer);
    Steps(100);
    // Both projectiles end at the same height in the same place, which is possible only if the
    // pair is ignored while each still meets the ground.
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f);    // fell through the other projectile
    EXPECT_NEAR(onOther.transform().position().y, 1.5f, 0.05f);  // rests on a Default box
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.05f);

    // The first name is known and the second is not, so the pair fails halfway; the check at the
    // end shows that the failed loads left the earlier setting in place.
    const Value bad = Value::MakeArray({Value::MakeArray({Value("Projectile"), Value("NoSuchLayer")})});
    EXPECT_THROW(Physics::LoadIgnoredLayerPairs(bad), LoadError);
    // A bare name in place of a list of pairs is refused in the same way as an unknown layer.
    EXPECT_THROW(Physics::LoadIgnoredLayerPairs(Value("Projectile")), LoadError);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kProjectileLayer, kProjectileLayer));  // unchanged
}

}  // namespace
}  // namespace platform::test
