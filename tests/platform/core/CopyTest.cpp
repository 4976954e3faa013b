#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace platform::test {
namespace {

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
    copied->values.push_back(3);
    EXPECT_EQ(link.values.size(), 2u);
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
}

}  // namespace
}  // namespace platform::test
