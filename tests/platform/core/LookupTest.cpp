/*
 * Checks which objects, components and systems a look-up finds in a live world, and what happens
 * to poses and references when that world changes. Each test constructs a World first, because the
 * static GameObject calls are not handed one and work on the world that exists. Objects are then
 * built as small trees, altered through activation, re-parenting or a scene change, and looked up
 * again. Results are compared by address, so finding an equal-looking object is not enough.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/World.h"

namespace platform::test {
namespace {

TEST(LookupTest, NameAndTagLookupsSeeActiveObjectsInSceneOrder) {
    World world;
    GameObject& car = GameObject::Create("Car");
    car.SetTag("Enemy");
    GameObject& body = GameObject::Create("Carrozzeria", &car.transform());
    body.SetTag("Enemy");
    GameObject& other = GameObject::Create("Car2");
    other.SetTag("Enemy");

    EXPECT_EQ(GameObject::FindWithTag("Enemy"), &car) << "a root is found before its child";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&car, &body, &other}));
    // Only the flag of car changes. Its child body drops out of both the tag and the name look-up
    // because an object counts as active only if its parents are active too.
    car.SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&other}));
    EXPECT_EQ(GameObject::Find("Carrozzeria"), nullptr);
    EXPECT_EQ(GameObject::Find("Car2"), &other);
}

TEST(LookupTest, PathAndChildComponentLookupsIncludeInactive) {
    World world;
    GameObject& ui = GameObject::Create("_UI");
    GameObject& mask = GameObject::Create("Mask", &ui.transform());
    GameObject& icon = GameObject::Create("Rocket", &mask.transform());
    icon.AddComponent<Probe>();
    mask.SetActive(false);

    // The path starts below the transform it is asked on, so "_UI" itself is not part of it.
    EXPECT_EQ(ui.transform().Find("Mask/Rocket"), &icon.transform());
    EXPECT_EQ(ui.transform().Find("Mask/Missing"), nullptr);
    // The probe's own object is switched on but sits under the inactive mask, so the plain search
    // passes it by and the search with true finds it.
    EXPECT_EQ(ui.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(ui.GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(icon.GetComponentInParent<Probe>(), icon.GetComponent<Probe>());
}

TEST(LookupTest, ReparentKeepsOrResetsWorldPose) {
    World world;
    GameObject& a = GameObject::Create("A");
    a.transform().SetPosition({10.0f, 0.0f, 0.0f});
    a.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& b = GameObject::Create("B");
    b.transform().SetPosition({10.0f, 0.0f, 5.0f});

    // With true the world pose is kept and the local one worked out anew. The offset from A is (0,
    // 0, 5); a yaw of 90 turns local -X to world +Z, so the local position becomes (-5, 0, 0).
    b.transform().SetParent(&a.transform(), true);
    const Vector3 kept = b.transform().position();
    EXPECT_NEAR(kept.x, 10.0f, 1e-4f);
    EXPECT_NEAR(kept.z, 5.0f, 1e-4f);
    EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-4f) << "+Z of the world is -X of a yawed parent";

    // With false the local numbers are kept instead, so the local x of -5 now reads as the world
    // x, not the earlier 10. An object returned to the top level goes to the end of the roots.
    b.transform().SetParent(nullptr, false);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_NEAR(b.transform().position().x, -5.0f, 1e-4f);
    EXPECT_EQ(world.roots().back().get(), &b);
}

TEST(LookupTest, ReferencesReadMissingAfterASceneChange) {
    World world;
    // The static outlives this World. It is set on a line of its own because an initialiser would
    // run once per process, not once per run of the test.
    static Ref<GameObject> holder;  // statics too
    holder = &GameObject::Create("Holder");
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.DontDestroyOnLoad();
    world.ReplaceScene("Next", {});
    EXPECT_FALSE(holder.IsSet());
    EXPECT_EQ(GameObject::Find("Keeper"), &keeper);
    EXPECT_EQ(world.sceneName(), "Next");
}

class BaseSystem : public WorldSystem {};
class DerivedSystem final : public BaseSystem {};
class OtherSystem final : public WorldSystem {};

TEST(LookupTest, SystemsAreFoundByTypeAlsoAfterLaterAdditions) {
    World world;
    // Both misses are asked for before any system exists, so an answer of "none" that was
    // remembered too long would show in the look-ups below.
    EXPECT_EQ(world.GetSystem<OtherSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<BaseSystem>(), nullptr);
    DerivedSystem& derived = world.GetOrAddSystem<DerivedSystem>();
    EXPECT_EQ(world.GetSystem<BaseSystem>(), &derived) << "a system is found by a type it derives from";
    EXPECT_EQ(world.GetSystem<OtherSystem>(), nullptr);
    OtherSystem& other = world.GetOrAddSystem<OtherSystem>();
    EXPECT_EQ(world.GetSystem<OtherSystem>(), &other) << "a type that had none finds the one added later";
    EXPECT_EQ(&world.GetOrAddSystem<BaseSystem>(), &derived) << "no second system for a type already served";
    World second;
    EXPECT_EQ(second.GetSystem<OtherSystem>(), nullptr) << "each world has its own systems";
}

}  // namespace
}  // namespace platform::test
