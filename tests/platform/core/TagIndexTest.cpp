// Tag look-ups answer from the scene's tag index: the same objects in the same order as a walk of
// the tree from the roots, through every kind of change a scene goes through.
#include <gtest/gtest.h>

#include <random>

#include "Probe.h"
#include "platform/core/World.h"

namespace platform::test {
namespace {

/// What a walk of the tree answers: active objects reached from the roots, in scene order.
std::vector<GameObject*> Walk(const World& world, const std::string& tag) {
    std::vector<GameObject*> out;
    // Held in a std::function because the lambda calls itself by name, which a plain auto variable
    // does not allow.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // Returning here leaves out the whole subtree, since nothing below an inactive object is
        // active in the hierarchy.
        if (!o.activeInHierarchy()) return;
        // The object is added before its children are visited, which gives scene order: parent,
        // then its subtree, then the next sibling.
        if (o.tag() == tag) out.push_back(&o);
        for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : world.roots()) visit(*root);
    return out;
}

// Holds the three tag look-ups against the same walk: both lists must match it in content and
// order, and the single look-up must give its first entry, or null when the walk is empty. The
// text in after only goes into the failure message.
void ExpectAsWalk(const World& world, const std::string& tag, const std::string& after) {
    const std::vector<GameObject*> walked = Walk(world, tag);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), walked) << tag << " after " << after;
    EXPECT_EQ(GameObject::ActiveWithTag(tag), walked) << tag << " after " << after;
    EXPECT_EQ(GameObject::FindWithTag(tag), walked.empty() ? nullptr : walked.front())
        << tag << " after " << after;
}

// Makes random edits to a scene and compares the look-ups with a walk for all three tags after
// each one, not just for the tag that was touched, since an edit can take an object out of one
// list and put it into another. The fixed seed lets a failing run be repeated.
TEST(TagIndexTest, AnswersAsAWalkOfTheTreeThroughEveryKindOfChange) {
    World world;
    std::mt19937 random(11);
    const std::vector<std::string> tags = {"Enemy", "Player", "Untagged"};
    // References instead of plain pointers, because objects are destroyed along the way. The list
    // is not pruned: entries whose object is gone give null from Get and are skipped by pick.
    std::vector<Ref<GameObject>> objects;
    // Draws one of the objects that still exist, or null if there are none. The null check also
    // keeps alive.size() - 1 from wrapping round at zero.
    auto pick = [&]() -> GameObject* {
        std::vector<GameObject*> alive;
        for (const auto& r : objects) {
            if (GameObject* o = r.Get()) alive.push_back(o);
        }
        if (alive.empty()) return nullptr;
        return alive[std::uniform_int_distribution<std::size_t>(0, alive.size() - 1)(random)];
    };
    for (int step = 0; step < 600; ++step) {
        const std::string& tag = tags[random() % tags.size()];
        GameObject* target = pick();
        std::string what;
        switch (random() % 8) {
            case 0: {
                what = "a new root";
                GameObject& o = GameObject::Create("Root" + std::to_string(step));
                o.SetTag(tag);
                objects.emplace_back(&o);
                break;
            }
            case 1:
                // This continue belongs to the for loop, not the switch: nothing was changed, so
                // the comparison at the end of the step is skipped as well.
                if (target == nullptr) continue;
                what = "a new child of an older object";
                objects.emplace_back(
                    &GameObject::Create("Child" + std::to_string(step), &target->transform()));
                // The tag is set once the object already stands in the scene, so the index has to
                // follow a change of tag on a listed object.
                objects.back()->SetTag(tag);
                break;
            case 2:
                if (target == nullptr) continue;
                what = "SetActive";
                target->SetActive(!target->activeSelf());
                break;
            case 3:
                if (target == nullptr) continue;
                what = "SetTag";
                target->SetTag(tag);
                break;
            case 4: {
                // A second, independent draw. Moving an object under itself or under one of its
                // own descendants would close a loop in the tree, so those draws are dropped.
                // Otherwise about one move in three makes the target a root.
                GameObject* parent = pick();
                if (target == nullptr || parent == target ||
                    (parent != nullptr && parent->transform().IsChildOf(target->transform())))
                    continue;
                what = "re-parenting";
                target->transform().SetParent(random() % 3 == 0 || parent == nullptr ? nullptr
                                                                                     : &parent->transform());
                break;
            }
            case 5:
                if (target == nullptr) continue;
                what = "a copy of a subtree";
                // Only the root of the copy is remembered. Its children take part in the walk and
                // the look-ups but are not picked as targets themselves.
                objects.emplace_back(&Instantiate(*target));
                break;
            case 6:
                if (target == nullptr) continue;
                what = "Destroy (still present this frame)";
                // No frame runs between this call and the comparison below, so the look-ups are
                // checked while the removal is still pending. The removal itself is covered when a
                // later step draws case 7.
                Destroy(target);
                break;
            case 7:
                what = "a frame";
                world.Step(0.02f);
                break;
        }
        for (const std::string& t : tags) ExpectAsWalk(world, t, what);
        // EXPECT does not leave the function, so the loop stops here at the first step that
        // differs, and the message names the change that caused it.
        if (HasFailure()) return;
    }
}

TEST(TagIndexTest, OrderIsSceneOrderNotCreationOrder) {
    World world;
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    second.SetTag("Enemy");
    GameObject& late = GameObject::Create("Late", &first.transform());
    late.SetTag("Enemy");
    first.SetTag("Enemy");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&first, &late, &second}))
        << "a child made last still comes right after its parent, before later roots";
    // Moving first takes its child late along, so the order becomes second, then first, then late.
    first.transform().SetParent(&second.transform());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"),
              (std::vector<GameObject*>{&second, &first, &late}));
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), &second);
}

TEST(TagIndexTest, DestroyedObjectsReadAsPresentUntilTheEndOfTheFrame) {
    World world;
    GameObject& car = GameObject::Create("Car");
    car.SetTag("Enemy");
    GameObject& body = GameObject::Create("Carrozzeria", &car.transform());
    body.SetTag("Enemy");
    // Only the car is passed to Destroy. The body goes with it as its child, and both stay listed
    // until Step has run.
    Destroy(car);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&car, &body}));
    world.Step(0.02f);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty());
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

/// Activates its target from its own OnEnable and records what the tag look-up saw there.
class Activator : public Component {
public:
    Ref<GameObject> target;
    GameObject* seenFirst = nullptr;
    std::vector<GameObject*> seenAll;
    void OnEnable() override {
        // Switches the target on while this object's own activation is still under way, so the
        // look-ups below run before the outer SetActive has returned.
        if (GameObject* t = target.Get()) t->SetActive(true);
        seenFirst = GameObject::FindWithTag("Player");
        seenAll = GameObject::FindGameObjectsWithTag("Player");
    }
    static void Reflect(Fields<Activator>&) {}
};

/// Records what the tag look-up sees while its object is being switched off.
class DisableWatcher : public Component {
public:
    std::vector<GameObject*> seen;
    void OnDisable() override { seen = GameObject::FindGameObjectsWithTag("Player"); }
    static void Reflect(Fields<DisableWatcher>&) {}
};

TEST(TagIndexTest, AnObjectActivatedInsideACallbackIsFoundAtOnce) {
    World world;
    GameObject& car = GameObject::Create("Car");
    car.SetTag("Player");
    car.SetActive(false);
    GameObject& switcher = GameObject::Create("Switcher");
    // Switched off before the component is added, so that OnEnable waits for SetActive(true)
    // below, by which time target is set.
    switcher.SetActive(false);
    auto& activator = switcher.AddComponent<Activator>();
    activator.target = &car;
    switcher.SetActive(true);
    EXPECT_EQ(activator.seenFirst, &car);
    EXPECT_EQ(activator.seenAll, (std::vector<GameObject*>{&car}));
}

TEST(TagIndexTest, ChildrenOfAnObjectBeingSwitchedOffAreAlreadyAbsent) {
    World world;
    GameObject& car = GameObject::Create("Car");
    auto& watcher = car.AddComponent<DisableWatcher>();
    GameObject& body = GameObject::Create("Body", &car.transform());
    body.SetTag("Player");
    ASSERT_EQ(GameObject::FindWithTag("Player"), &body);
    // The watcher looks from inside this call. The body's own flag is still on, yet it must be
    // missing already, because its parent no longer counts as active.
    car.SetActive(false);
    EXPECT_TRUE(watcher.seen.empty()) << "a walk stops at the parent that is switching off";
    car.SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &body);
}

TEST(TagIndexTest, SceneChangesKeepSurvivorsAndListTheNewScene) {
    World world;
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.SetTag("Player");
    keeper.DontDestroyOnLoad();
    GameObject& old = GameObject::Create("Old");
    old.SetTag("Player");
    // The new roots are built outside any scene and tagged there, so the index can learn of them
    // only when the world takes them over.
    std::vector<std::unique_ptr<GameObject>> next;
    next.push_back(std::make_unique<GameObject>("New"));
    next.back()->SetTag("Player");
    GameObject* fresh = next.back().get();
    // The list is moved into the world, which is why the plain pointer fresh was taken beforehand.
    // The survivor comes before the new roots, and Old is gone.
    world.ReplaceScene("Next", std::move(next));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&keeper, fresh}));
}

TEST(TagIndexTest, DetachedObjectsAreNotListed) {
    World world;
    // A plain local object, not made through Create, so no scene holds it. Instantiate below puts
    // its copy into the world with the same tag.
    GameObject prototype("Prototype");
    prototype.SetTag("Enemy");
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr) << "a template's prototype is in no scene";
    GameObject& copy = Instantiate(prototype);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), &copy);
}

}  // namespace
}  // namespace platform::test
