/*
 * Follows component fields through copying, loading and dumping. Each component here lists its
 * fields in Reflect, and the tests fill them on an object, then call Instantiate, FieldCodec or
 * World::DumpState and look at what arrives. A World is created at the start of each test, before
 * any objects, although GameObject::Create and Instantiate are not handed one.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/core/World.h"

namespace platform::test {
namespace {

// Has one field of each kind that copying may treat differently: a reference to an object, a
// reference to a component, a list and a plain vector.
class Link : public Component {
public:
    Ref<GameObject> target;
    Ref<Link> peer;
    std::vector<int> values;
    Vector3 offset{0.0f};
    static void Reflect(Fields<Link>& f) {
        f.field("target", &Link::target)
            .field("peer", &Link::peer)
            .field("values", &Link::values)
            .field("offset", &Link::offset);
    }
};

class Masks : public Component {
public:
    LayerMask everything = kAllLayers;
    LayerMask some = 0;
    int count = 0;
    static void Reflect(Fields<Masks>& f) {
        f.field("everything", &Masks::everything).field("some", &Masks::some).field("count", &Masks::count);
    }
};

TEST(CopyTest, AMaskOfEveryLayerSurvivesACopyAndNumbersOutOfRangeAreRefused) {
    World world;
    auto proto = std::make_unique<GameObject>("Caster");
    Masks& masks = proto->AddComponent<Masks>();
    // The highest bit is 2147483648 as a number, which a signed 32-bit integer cannot hold, so a
    // copy passing through int would lose it.
    masks.some = 1u << 31;
    GameObject& copy = Instantiate(*proto, {0, 0, 0}, math::kIdentity);
    EXPECT_EQ(copy.GetComponent<Masks>()->everything, kAllLayers);
    EXPECT_EQ(copy.GetComponent<Masks>()->some, 1u << 31);

    // Loading numbers into a mask and a count: each type's own range, whole numbers only.
    struct NoReferences : LoadContext {
        void ResolveObject(const Value&, std::function<void(GameObject*)>) override {}
    } ctx;
    struct Case {
        double value;
        bool mask;  // else the count
        bool loads;
    };
    // A mask takes whole numbers up to 4294967295 and also -1, while 4294967296 and 0.5 are
    // refused. An int ends at 2147483647, so one more is refused, but -2147483648 still loads. A
    // double holds all these values exactly.
    const Case cases[] = {
        {4294967295.0, true, true},   {-1.0, true, true},          {4294967296.0, true, false},
        {0.5, true, false},           {2147483647.0, false, true}, {2147483648.0, false, false},
        {-2147483648.0, false, true},
    };
    for (const Case& c : cases) {
        LayerMask mask = 0;
        int count = 0;
        // Wrapped in a lambda so that both expectations below run the same load.
        auto load = [&] {
            if (c.mask) {
                FieldCodec<LayerMask>::Load(mask, Value(c.value), ctx);
            } else {
                FieldCodec<int>::Load(count, Value(c.value), ctx);
            }
        };
        if (c.loads) {
            EXPECT_NO_THROW(load()) << c.value;
        } else {
            EXPECT_THROW(load(), LoadError) << c.value;
        }
        if (c.loads && c.mask && c.value < 0) {
            // Not throwing is not enough for -1: it must arrive as a mask with all bits set.
            EXPECT_EQ(mask, kAllLayers);
        }
    }
}

TEST(CopyTest, CopiesAreIndependentAndInnerReferencesPointIntoTheCopy) {
    World world;
    GameObject& outside = GameObject::Create("Outside");
    auto proto = std::make_unique<GameObject>("Car");
    GameObject& child = proto->AdoptChild(std::make_unique<GameObject>("Mirino"));
    Link& link = proto->AddComponent<Link>();
    link.target = &child;
    link.values = {1, 2};
    link.offset = {0, 1, 2};
    Link& childLink = child.AddComponent<Link>();
    // The child refers up to its parent's component and also to an object outside the tree, so
    // both rules are tested: the first must be redirected into the copy, the second kept.
    childLink.peer = &link;
    childLink.target = &outside;
    proto->SetActive(false);  // the template's own flag is copied

    GameObject& copy = Instantiate(*proto, {5, 0, 0}, math::kIdentity);
    EXPECT_FALSE(copy.activeSelf());
    Link* copied = copy.GetComponent<Link>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.Get(), &copy.transform().GetChild(0).gameObject());
    EXPECT_EQ(copied->values, (std::vector<int>{1, 2}));
    Link* copiedChild = copy.transform().GetChild(0).gameObject().GetComponent<Link>();
    EXPECT_EQ(copiedChild->peer.Get(), copied);
    EXPECT_EQ(copiedChild->target.Get(), &outside) << "references out of the tree stay";
    // Growing the copy's list must leave the original at two values, which shows that the storage
    // is not shared.
    copied->values.push_back(3);
    EXPECT_EQ(link.values.size(), 2u);
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
}

class Secrets : public Component {
public:
    std::string password;
    std::string shown;
    bool masked = true;
    std::string whileMasked;
    // secret() and secretWhile() apply to the field named just before them. The condition is given
    // the component itself, so the same field can be masked in one dump and readable in the next.
    static void Reflect(Fields<Secrets>& f) {
        f.field("password", &Secrets::password)
            .secret()
            .field("shown", &Secrets::shown)
            .field("masked", &Secrets::masked)
            .field("whileMasked", &Secrets::whileMasked)
            .secretWhile([](const Secrets& s) { return s.masked; });
    }
};

TEST(CopyTest, SecretsAreMaskedInTheStateDumpButCopiesCarryThem) {
    World world;
    GameObject& form = GameObject::Create("Form");
    Secrets& s = form.AddComponent<Secrets>();
    s.password = "hunter2hunter2";
    s.shown = "racer1";
    s.whileMasked = "abc";

    // Takes a new dump on each call, so changes made between calls show. It reads the first
    // object's first component, which is why the form is the only object at that point. The return
    // type is a plain string, copied out before the local dump is gone.
    auto dumped = [&](const char* field) {
        const Value dump = world.DumpState();
        return dump.AsArray()
            .at(0)
            .Find("components")
            ->AsArray()
            .at(0)
            .Find("fields")
            ->Find(field)
            ->AsString();
    };
    EXPECT_EQ(dumped("password"), kSecretMask) << "neither the text nor its length";
    EXPECT_EQ(dumped("shown"), "racer1");
    EXPECT_EQ(dumped("whileMasked"), kSecretMask);
    s.masked = false;
    EXPECT_EQ(dumped("whileMasked"), "abc");
    s.password.clear();
    EXPECT_EQ(dumped("password"), "") << "an empty secret shows as empty";

    s.password = "hunter2hunter2";
    // Masks the field again before copying, so the copy is made while both secrets would be hidden
    // in a dump, and it must still receive the real text.
    s.masked = true;
    GameObject& copy = Instantiate(form, {0, 0, 0}, math::kIdentity);
    EXPECT_EQ(copy.GetComponent<Secrets>()->password, "hunter2hunter2");
    EXPECT_EQ(copy.GetComponent<Secrets>()->whileMasked, "abc");
}

}  // namespace
}  // namespace platform::test
