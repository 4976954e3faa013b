// Collision and trigger events: once per pair and step, merged points, per collider of a compound,
// exits after separation, switching off and destruction, and callbacks that destroy things.
#include "tests/platform/physics/PhysicsTestUtil.h"

namespace platform::test {
namespace {

using ContactTest = PhysicsTest;

// Runs one pair through its whole life: land, rest, lift, land again. The box starts with its
// bottom 0.1 m above the ground, so the first contact has to come from falling and not from the
// set-up.
TEST_F(ContactTest, EnterOnceThenStayEveryStepThenExitThenEnterAgain) {
    Recorder& ground = Ground().AddComponent<Recorder>();
    GameObject& box = Box("Box", {0.0f, 0.6f, 0.0f});
    Recorder& rec = box.AddComponent<Recorder>();
    Steps(60);
    EXPECT_EQ(rec.Count("CollisionEnter"), 1);
    EXPECT_EQ(ground.Count("CollisionEnter"), 1);
    EXPECT_EQ(rec.events.front(), "CollisionEnter:Ground");
    EXPECT_EQ(ground.events.front(), "CollisionEnter:Box");
    // The number of stays so far depends on the step in which the box landed, so it is taken as a
    // base and only the growth over ten more steps is checked.
    const int stays = rec.Count("CollisionStay");
    Steps(10);
    EXPECT_EQ(rec.Count("CollisionStay"), stays + 10);  // one per step, all points in one call
    const Collision& c = rec.lastCollision;
    EXPECT_EQ(c.gameObject.Get()->name(), "Ground");
    EXPECT_EQ(c.rigidbody.Get(), nullptr);
    // Asserted, not just expected: the loop below would pass without checking anything if the list
    // were empty.
    ASSERT_GE(c.contactCount(), 2);
    EXPECT_LE(c.contactCount(), 4);
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground towards the box
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_EQ(p.thisCollider.Get(), box.GetComponent<BoxCollider>());
    }
    // The same contact seen from the other side has the opposite sign. Each receiver gets a normal
    // pointing towards itself: up for the box, down for the ground.
    EXPECT_NEAR(ground.lastCollision.contacts.at(0).normal.y, -1.0f, 1e-3f);

    // A jump to y = 3 leaves a gap of 2.5 m under the box. Two steps are enough to notice the
    // separation and far too few to fall back, so the exit is counted before a second landing can
    // mix in. The 60 steps further down give it time to land.
    box.transform().SetPosition({0.0f, 3.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(rec.Count("CollisionExit"), 1);
    EXPECT_EQ(ground.Count("CollisionExit"), 1);
    // An exit has no touching points left to report, so the record that comes with it has an empty
    // contact list.
    EXPECT_TRUE(rec.lastCollision.contacts.empty());
    Steps(60);
    EXPECT_EQ(rec.Count("CollisionEnter"), 2);
    // The second landing adds an enter but no exit, so the count is still the one from the lift.
    EXPECT_EQ(rec.Count("CollisionExit"), 1);
}

// Events are counted per collider pair, not per body: two child boxes under one Rigidbody make two
// pairs with the ground. Each child hears its own pair, while the object with the body hears both.
TEST_F(ContactTest, EachColliderOfACompoundReportsToItsObjectAndToTheBodyObject) {
    Recorder& ground = Ground().AddComponent<Recorder>();
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({0.0f, 0.6f, 0.0f});
    car.AddComponent<Rigidbody>().mass = 2.0f;
    Recorder& root = car.AddComponent<Recorder>();
    std::vector<Recorder*> parts;
    for (const char* name : {"Front", "Back"}) {
        GameObject& part = GameObject::Create(name, &car.transform());
        // The first letter of the name picks the side: "Front" goes to z = 1 and "Back" to z = -1.
        // The two boxes are a metre apart, and each meets the ground as a separate pair.
        part.transform().SetLocalPosition({0.0f, 0.0f, name[0] == 'F' ? 1.0f : -1.0f});
        part.AddComponent<BoxCollider>();
        parts.push_back(&part.AddComponent<Recorder>());
    }
    Steps(50);
    EXPECT_EQ(parts[0]->Count("CollisionEnter"), 1);
    EXPECT_EQ(parts[1]->Count("CollisionEnter"), 1);
    EXPECT_EQ(root.Count("CollisionEnter"), 2);
    EXPECT_EQ(ground.Count("CollisionEnter"), 2);
    // Both parts land level in the same step, so the first two events are the enters. Which of
    // them comes first is not promised, hence the sort before comparing.
    std::vector<std::string> groundSaw(ground.events.begin(), ground.events.begin() + 2);
    std::sort(groundSaw.begin(), groundSaw.end());
    EXPECT_EQ(groundSaw, (std::vector<std::string>{"CollisionEnter:Back", "CollisionEnter:Front"}));
    EXPECT_EQ(ground.lastCollision.rigidbody.Get(), car.GetComponent<Rigidbody>());
    // With a body present the record's transform is that of the body's object, although the event
    // text names the child that touched.
    EXPECT_EQ(ground.lastCollision.transform.Get(), &car.transform());
}

// Destroying one side must still close the contact for the side that survives, and exactly once.
TEST_F(ContactTest, TheOtherSideGetsItsExitWhenAnObjectIsDestroyed) {
    Recorder& ground = Ground().AddComponent<Recorder>();
    GameObject& box = Box("Box", {0.0f, 0.6f, 0.0f});
    // This recorder belongs to the box and goes with it, so after the destroy only the ground's
    // recorder is read.
    Recorder& rec = box.AddComponent<Recorder>();
    Steps(30);
    // Without a recorded enter the exit checked below would prove nothing, so the test stops here
    // if the box has not landed.
    ASSERT_EQ(ground.Count("CollisionEnter"), 1);
    Destroy(box);
    world.Step(0.02f);  // destroyed at the end of this frame
    EXPECT_EQ(ground.Count("CollisionExit"), 1);
    EXPECT_EQ(ground.events.back(), "CollisionExit:Box");
    Steps(3);
    // Further steps must not find the vanished pair again and report a second exit.
    EXPECT_EQ(ground.Count("CollisionExit"), 1);
    EXPECT_EQ(ground.lastCollision.collider.Get(), nullptr);  // a kept record reads null, not garbage
    (void)rec;
}

// Unlike destruction, which waits for the end of the frame, switching off takes effect during the
// call, so there is no step between it and the checks.
TEST_F(ContactTest, SwitchingAnObjectOffEndsItsContactsAtOnce) {
    Recorder& ground = Ground().AddComponent<Recorder>();
    GameObject& box = Box("Box", {0.0f, 0.6f, 0.0f});
    Recorder& rec = box.AddComponent<Recorder>();
    Steps(30);
    box.SetActive(false);
    EXPECT_EQ(ground.Count("CollisionExit"), 1);  // inside the call
    EXPECT_EQ(rec.Count("CollisionExit"), 0);     // the departing side hears nothing
    box.SetActive(true);
    Steps(5);
    // Switching off forgot the pair, so touching again counts as a new contact: one enter from the
    // landing and one from the return.
    EXPECT_EQ(ground.Count("CollisionEnter"), 2);
}

/// Destroys what hits it (the ground aside) and switches its own object off.
class Breaker : public Component {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        // The target rests on the ground and gets an enter for that too. Without this return it
        // would destroy the ground and switch itself off before the bullet arrives.
        if (c.gameObject.Get()->name() == "Ground") return;
        ++hits;
        Destroy(c.gameObject.Get());
        // The object goes inactive while its own event is still being handed out, with a Recorder
        // on the same object that may yet be due for it. This is the case the test below provokes.
        gameObject().SetActive(false);
    }
};

// The bullet's front is 2.4 m from the target and covers 0.4 m a step, so it strikes after about
// six of the 30 steps. The callback then removes both sides of the contact being reported.
TEST_F(ContactTest, DestroyingAndSwitchingOffInsideACallbackIsSafe) {
    Recorder& ground = Ground().AddComponent<Recorder>();
    GameObject& target = Box("Target", {0.0f, 0.5f, 0.0f}, Vector3(1.0f), 5.0f);
    Breaker& breaker = target.AddComponent<Breaker>();
    Recorder& targetRec = target.AddComponent<Recorder>();
    GameObject& bullet = Box("Bullet", {0.0f, 0.5f, -3.0f}, Vector3(0.2f));
    Recorder& bulletRec = bullet.AddComponent<Recorder>();
    // Without gravity the bullet keeps its height of 0.5 m and meets the target's middle without
    // touching the ground, so the ground's single exit can come only from the target.
    bullet.GetComponent<Rigidbody>()->useGravity = false;
    bullet.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 20.0f});
    Steps(30);
    EXPECT_GE(breaker.hits, 1);
    EXPECT_FALSE(target.activeSelf());
    EXPECT_EQ(GameObject::Find("Bullet"), nullptr);
    EXPECT_EQ(ground.Count("CollisionExit"), 1);  // the target left the ground
    (void)targetRec;
    (void)bulletRec;
    // Runs the world on after both objects have gone, so anything still referring to the old pair
    // would be used here.
    Steps(5);
}

TEST_F(ContactTest, EveryListenerOfAnObjectHearsEachEventOnceHoweverMany) {
    Ground();
    GameObject& box = Box("Box", {0.0f, 0.6f, 0.0f});
    std::vector<Recorder*> listeners;
    for (int k = 0; k < 11; ++k) listeners.push_back(&box.AddComponent<Recorder>());
    Steps(60);
    for (std::size_t k = 0; k < listeners.size(); ++k) {
        EXPECT_EQ(listeners[k]->Count("CollisionEnter"), 1) << k;
        // The stay count depends on when the box lands, so the listeners are compared with the
        // first one and not with a fixed number.
        EXPECT_EQ(listeners[k]->Count("CollisionStay"), listeners[0]->Count("CollisionStay")) << k;
    }
}

// A kinematic car crosses the zone from z = -5 to z = 5, giving one enter and one exit on both
// sides. The wall stands inside the zone the whole time and must not be reported.
TEST_F(ContactTest, TriggersEnterAndExitOnceAndOnlyWithABody) {
    GameObject& zone = GameObject::Create("Zone");
    zone.SetLayer(2);
    zone.AddComponent<BoxCollider>().isTrigger = true;
    // Half the zone (2 m) plus half the car (0.5 m) means they overlap while the car's |z| is
    // below 2.5. At 0.1 m a step that is about 50 steps, well over the 30 stays asked for below.
    zone.GetComponent<BoxCollider>()->size = Vector3(4.0f);
    Recorder& zoneRec = zone.AddComponent<Recorder>();
    GameObject& wall = GameObject::Create("StaticWall");  // static against static: nothing
    wall.AddComponent<BoxCollider>();
    GameObject& car = Box("Car", {0.0f, 0.0f, -5.0f});
    Recorder& carRec = car.AddComponent<Recorder>();
    Rigidbody& body = *car.GetComponent<Rigidbody>();
    body.useGravity = false;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    body.isKinematic = true;  // kinematic bodies count for triggers
    for (int i = 0; i < 100; ++i) {
        // One target per step: the first is z = -4.9 and the last z = 5. Setting several before a
        // step would skip positions on the way.
        body.MovePosition({0.0f, 0.0f, -5.0f + 0.1f * static_cast<float>(i + 1)});
        Steps(1);
    }
    EXPECT_EQ(zoneRec.Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneRec.Count("TriggerExit"), 1);
    EXPECT_EQ(carRec.Count("TriggerEnter"), 1);
    EXPECT_EQ(carRec.Count("TriggerExit"), 1);
    EXPECT_GT(zoneRec.Count("TriggerStay"), 30);
    EXPECT_EQ(zoneRec.Count("CollisionEnter"), 0);
    EXPECT_EQ(zoneRec.events.front(), "TriggerEnter:Car");
    for (const std::string& e : zoneRec.events) EXPECT_EQ(e.find("StaticWall"), std::string::npos) << e;
}

// Two triggers also notice each other when one of them is carried by a body. The car's trigger
// must move with the body to reach the zone at all.
TEST_F(ContactTest, ATriggerOnABodyFollowsItAndEndsWhenSwitchedOff) {
    GameObject& zone = GameObject::Create("PickUp");
    zone.AddComponent<SphereCollider>().isTrigger = true;
    zone.GetComponent<SphereCollider>()->radius = 1.5f;
    Recorder& zoneRec = zone.AddComponent<Recorder>();
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({0.0f, 0.0f, -6.0f});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.useGravity = false;
    SphereCollider& rootTrigger = car.AddComponent<SphereCollider>();
    rootTrigger.isTrigger = true;
    rootTrigger.radius = 0.3f;
    Recorder& carRec = car.AddComponent<Recorder>();
    EXPECT_EQ(rootTrigger.attachedRigidbody(), &body);
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    // At 0.1 m a step the centres go from 6 m apart to 0. The radii add up to 1.8 m, so the enter
    // comes after about 42 steps and the rest are spent inside.
    Steps(60);  // 6 m: well inside
    EXPECT_EQ(zoneRec.Count("TriggerEnter"), 1);
    EXPECT_EQ(carRec.Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneRec.Count("TriggerExit"), 0);
    car.SetActive(false);
    // The exit arrives inside SetActive, and the steps afterwards must not repeat it.
    EXPECT_EQ(zoneRec.Count("TriggerExit"), 1);
    EXPECT_EQ(zoneRec.events.back(), "TriggerExit:Car");
    Steps(5);
    EXPECT_EQ(zoneRec.Count("TriggerExit"), 1);
}

TEST_F(ContactTest, RammingCarsReportTheirBodyCollidersToEachOther) {
    // Two cars as the templates build them: a body collider on a child, a small trigger on the root.
    auto makeCar = [&](const std::string& name, float z) -> std::pair<GameObject*, Recorder*> {
        // The root holds the body and a small trigger, the child the solid box. The trigger's 0.3
        // m radius fits inside the box's half sizes of 0.9, 0.5 and 2.1 m, so another car meets
        // the box first.
        GameObject& root = GameObject::Create(name);
        root.transform().SetPosition({0.0f, 1.0f, z});
        Rigidbody& body = root.AddComponent<Rigidbody>();
        body.mass = 1200.0f;
        // There is no ground here, so gravity would only make the cars fall during the run.
        body.useGravity = false;
        SphereCollider& trigger = root.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.3f;
        GameObject& shell = GameObject::Create(name + "Body", &root.transform());
        shell.AddComponent<BoxCollider>().size = Vector3(1.8f, 1.0f, 4.2f);
        return {&root, &shell.AddComponent<Recorder>()};
    };
    auto [a, aBody] = makeCar("A", -5.0f);
    auto [b, bBody] = makeCar("B", 5.0f);
    Recorder& aRoot = a->AddComponent<Recorder>();
    a->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    // The boxes start 5.8 m apart and close at 0.2 m a step, so they meet after about 29 steps,
    // leaving as many again for the push to show.
    Steps(60);
    EXPECT_EQ(aBody->Count("CollisionEnter"), 1);
    EXPECT_EQ(bBody->Count("CollisionEnter"), 1);
    // The name is that of the child carrying the touching collider, not of the root with the body.
    EXPECT_EQ(aBody->events.front(), "CollisionEnter:BBody");
    EXPECT_EQ(bBody->events.front(), "CollisionEnter:ABody");
    // This also shows that a car's trigger does not report the box of its own body, which it
    // overlaps from the start.
    EXPECT_EQ(aRoot.Count("TriggerEnter"), 0);  // the root triggers stay inside their bodies
    // With equal masses, even a hit without any bounce shares the 10 m/s as 5 each, so 3 leaves
    // room for losses.
    EXPECT_GT(b->GetComponent<Rigidbody>()->velocity().z, 3.0f);  // the ram pushed B
}

TEST_F(ContactTest, EventsAreAlsoDeliveredToDisabledComponents) {
    Ground();
    GameObject& box = Box("Box", {0.0f, 0.6f, 0.0f});
    Recorder& rec = box.AddComponent<Recorder>();
    // Disabled before the first step, so the enter counted below can only have reached it while
    // disabled.
    rec.SetEnabled(false);
    Steps(20);
    EXPECT_EQ(rec.Count("CollisionEnter"), 1);
}

/// Hears contacts only through the callbacks it inherits from the recorder.
class InheritsTheCallbacks : public Recorder {};
/// Only a trigger callback of its own; the collision ones are Component's empty ones.
class HearsOnlyTriggers : public Component {
public:
    int enters = 0;
    // Counted by hand because this class must not derive from the recorder, which would bring
    // collision callbacks with it.
    void OnTriggerEnter(Collider&) override { ++enters; }
};
/// None at all.
class HearsNothing : public Component {};

TEST_F(ContactTest, CallbacksABaseClassHasAreCalledAndTypesWithoutAnyArePassedOver) {
    // The flags belong to the type. An override inherited from a class in between counts, while
    // the empty callbacks of Component itself do not.
    EXPECT_TRUE(TypeOf<InheritsTheCallbacks>().hasCollisionEvents);
    EXPECT_TRUE(TypeOf<InheritsTheCallbacks>().hasTriggerEvents);
    EXPECT_FALSE(TypeOf<HearsOnlyTriggers>().hasCollisionEvents);
    EXPECT_TRUE(TypeOf<HearsOnlyTriggers>().hasTriggerEvents);
    EXPECT_FALSE(TypeOf<HearsNothing>().hasCollisionEvents);
    EXPECT_FALSE(TypeOf<HearsNothing>().hasTriggerEvents);

    GameObject& zone = GameObject::Create("Zone");
    zone.transform().SetPosition({0.0f, 0.6f, 0.0f});
    zone.AddComponent<SphereCollider>().isTrigger = true;
    Ground();
    GameObject& box = Box("Box", {0.0f, 0.6f, 0.0f});
    // A component without callbacks sits before the two listeners, so passing over it must not cut
    // the others off.
    box.AddComponent<HearsNothing>();
    HearsOnlyTriggers& triggers = box.AddComponent<HearsOnlyTriggers>();
    InheritsTheCallbacks& inherited = box.AddComponent<InheritsTheCallbacks>();
    Steps(20);
    EXPECT_EQ(inherited.Count("CollisionEnter"), 1);
    // The fall of 0.1 m takes about seven of the 20 steps, and the remaining dozen are enough for
    // more than ten stays.
    EXPECT_GT(inherited.Count("CollisionStay"), 10);
    EXPECT_EQ(inherited.Count("TriggerEnter"), 1);
    EXPECT_EQ(triggers.enters, 1);
}

// The wall covers z = 9.75 to 10.25. Moved 3 m at a time the shot stands at 9 and then at 12, and
// its half length of 0.25 m reaches the wall from neither place, so a discrete check sees no
// overlap.
TEST_F(ContactTest, AFastContinuousBodyStopsAtAThinWallWhereADiscreteOneTunnels) {
    struct Case {
        CollisionDetectionMode mode;
        bool hits;
    };
    for (const Case& c :
         {Case{CollisionDetectionMode::Discrete, false}, Case{CollisionDetectionMode::Continuous, true},
          Case{CollisionDetectionMode::ContinuousDynamic, true}}) {
        // The three modes share the same checks, so the trace tells which one failed.
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& wall = Box("Wall", {0.0f, 1.0f, 10.0f}, {4.0f, 2.0f, 0.5f}, 0.0f);
        GameObject& shot = GameObject::Create("Shot");
        shot.transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& body = shot.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.collisionDetectionMode = c.mode;
        auto& capsule = shot.AddComponent<CapsuleCollider>();
        capsule.radius = 0.08f;
        capsule.height = 0.5f;
        capsule.direction = 2;
        Recorder& rec = shot.AddComponent<Recorder>();
        body.SetVelocity({0.0f, 0.0f, 150.0f});  // 3 m a step, six times the wall's thickness
        Steps(10);
        EXPECT_EQ(rec.Count("CollisionEnter") > 0, c.hits);
        // Besides the event, the body must have been held on the near side; a hit reported after
        // passing through would fail here.
        EXPECT_EQ(shot.transform().position().z < 10.0f, c.hits);
        Destroy(shot);
        Destroy(wall);
        // Destroyed objects leave only when the step ends. Without it the next case would start
        // with the old wall and shot still in place.
        Steps(1);
    }
}

}  // namespace
}  // namespace platform::test
