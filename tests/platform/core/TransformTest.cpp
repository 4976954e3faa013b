// World poses read from transforms are the numbers a fresh walk up the parents gives, whatever was
// written, re-parented or adopted on the chain since they were last read.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/core/World.h"

namespace platform::test {
namespace {

// The world pose worked out from the local poses alone, the way the parents compose it.
Vector3 FreshPoint(const Transform& t, const Vector3& local) {
    // Scale first, then rotation, then position, one level at a time. The results are compared bit
    // for bit and float arithmetic depends on its order, so regrouping these steps could fail the
    // tests with equally good numbers.
    const Vector3 inParent = t.localPosition() + t.localRotation() * (t.localScale() * local);
    const Transform* p = t.parent();
    return p != nullptr ? FreshPoint(*p, inParent) : inParent;
}
// The local position is already expressed in the parent's space, so the walk begins at the parent
// and leaves out this object's own rotation and scale.
Vector3 FreshPosition(const Transform& t) {
    const Transform* p = t.parent();
    return p != nullptr ? FreshPoint(*p, t.localPosition()) : t.localPosition();
}
// Normalised once per level on the way down, while a root's rotation is returned as stored.
// Normalising only at the end could give different last bits.
Quaternion FreshRotation(const Transform& t) {
    const Transform* p = t.parent();
    return p != nullptr ? glm::normalize(FreshRotation(*p) * t.localRotation()) : t.localRotation();
}
// Multiplied axis by axis, without regard to the rotations in between.
Vector3 FreshScale(const Transform& t) {
    const Transform* p = t.parent();
    return p != nullptr ? FreshScale(*p) * t.localScale() : t.localScale();
}

// Stricter than ==, as it tells 0.0 from -0.0. It suits types made of plain floats with no
// padding, because padding bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TransformTest, WorldPosesFollowEveryChangeOnTheirChain) {
    World world;
    std::mt19937 random(3);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto vec = [&](float r) { return Vector3(uniform(-r, r), uniform(-r, r), uniform(-r, r)); };
    std::vector<GameObject*> objects;
    objects.push_back(&GameObject::Create("Root"));
    for (int i = 1; i < 12; ++i) {
        // The parent is drawn from the objects made so far, so no loop can arise. About one in
        // four becomes a further root.
        GameObject* parent = random() % 4 == 0 ? nullptr : objects[random() % objects.size()];
        objects.push_back(
            &GameObject::Create("O" + std::to_string(i), parent != nullptr ? &parent->transform() : nullptr));
        objects.back()->transform().SetLocalPosition(vec(5.0f));
    }
    const Vector3 points[2] = {{0.5f, -0.25f, 1.0f}, {-2.0f, 0.0f, 0.75f}};
    for (int step = 0; step < 400; ++step) {
        Transform& t = objects[random() % objects.size()]->transform();
        switch (random() % 9) {
            case 0:
                t.SetLocalPosition(vec(5.0f));
                break;
            case 1:
                t.SetLocalRotation(math::Euler(vec(180.0f)));
                break;
            case 2:
                // No scale gets near zero, so a world position set further down the chain can
                // still be turned back into a local one.
                t.SetLocalScale(Vector3(uniform(0.5f, 2.0f), uniform(0.5f, 2.0f), uniform(0.5f, 2.0f)));
                break;
            case 3:
                t.SetPosition(vec(20.0f));
                break;
            case 4:
                t.SetRotation(math::Euler(vec(180.0f)));
                break;
            case 5:
                t.Rotate(vec(30.0f));
                break;
            case 6:
                t.Translate(vec(1.0f));
                break;
            case 7: {
                Transform& parent = objects[random() % objects.size()]->transform();
                // A parent that lies below t would close a loop, so such a draw changes nothing in
                // this step.
                if (!parent.IsChildOf(t))
                    t.SetParent(random() % 4 == 0 ? nullptr : &parent, random() % 2 == 0);
                break;
            }
            default:
                break;  // a read-only round: what was kept is read again
        }
        // Every object is read after every step, not just the changed one, since a change shows in
        // all that hangs below it. The reads also mean the next change meets poses that have
        // already been worked out once.
        for (GameObject* o : objects) {
            const Transform& r = o->transform();
            ASSERT_TRUE(SameBits(r.position(), FreshPosition(r))) << o->name() << " at step " << step;
            ASSERT_TRUE(SameBits(r.rotation(), FreshRotation(r))) << o->name() << " at step " << step;
            ASSERT_TRUE(SameBits(r.lossyScale(), FreshScale(r))) << o->name() << " at step " << step;
            // Each object alternates between the two points from step to step, so an answer kept
            // for the previous point would not pass for this one.
            const Vector3& p = points[(step + o->name().size()) % 2];
            ASSERT_TRUE(SameBits(r.TransformPoint(p), FreshPoint(r, p))) << o->name() << " at step " << step;
        }
    }
}

TEST(TransformTest, AnAdoptedObjectsChildrenFollowTheirNewParent) {
    World world;
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& original = GameObject::Create("Car");
    GameObject& wheel = GameObject::Create("Wheel", &original.transform());
    wheel.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});

    // The copy belongs to this pointer and is in no scene. The reference to its wheel stays valid
    // below, because adoption moves the pointer and not the object.
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    GameObject& copiedWheel = copy->transform().GetChild(0).gameObject();
    EXPECT_EQ(copiedWheel.transform().position(), Vector3(1.0f, 0.0f, 0.0f));  // read while detached
    // With false the copy keeps its local pose, which is zero, so the wheel lands at 10 + 0 + 1 =
    // 11. A position kept from the read above would still say 1.
    holder.AdoptChild(std::move(copy), false);
    EXPECT_EQ(copiedWheel.transform().position(), Vector3(11.0f, 0.0f, 0.0f));
    EXPECT_EQ(copiedWheel.transform().TransformPoint({1.0f, 0.0f, 0.0f}), Vector3(12.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace platform::test
