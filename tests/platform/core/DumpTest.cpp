/*
 * Builds a parent and a child with different scales, dumps the world and finds each object's entry
 * by its path.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace platform::test {
namespace {

/// The dump's entry for the object at this path, or null.
const Value* Entry(const Value& dump, const std::string& path) {
    // The result points into the dump, so the dump must outlive it. The test keeps its dump in a
    // local variable for that reason.
    for (const Value& object : dump.AsArray()) {
        if (object.Find("path")->AsString() == path) return &object;
    }
    return nullptr;
}

TEST(DumpTest, EachObjectShowsItsWorldPoseAndItsOwnScale) {
    World world;
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({1.0f, 2.0f, 3.0f});
    crate.transform().SetLocalScale({0.25f, 0.5f, 2.0f});
    GameObject& lid = GameObject::Create("Lid", &crate.transform());
    lid.transform().SetLocalScale(Vector3(3.0f));

    const Value dump = world.DumpState();
    const Value* c = Entry(dump, "/Crate");
    ASSERT_NE(c, nullptr);
    const auto& scale = c->Find("scale")->AsArray();
    ASSERT_EQ(scale.size(), 3u);
    EXPECT_FLOAT_EQ(scale[0].AsFloat(), 0.25f);
    EXPECT_FLOAT_EQ(scale[1].AsFloat(), 0.5f);
    EXPECT_FLOAT_EQ(scale[2].AsFloat(), 2.0f);
    EXPECT_FLOAT_EQ(c->Find("position")->AsArray()[1].AsFloat(), 2.0f);
    const Value* l = Entry(dump, "/Crate/Lid");
    ASSERT_NE(l, nullptr);
    // Combined with the parent's 0.25, the world scale along x would be 0.75, so 3 can only be the
    // local one.
    EXPECT_FLOAT_EQ(l->Find("scale")->AsArray()[0].AsFloat(), 3.0f) << "the local scale, not the world's";
}

}  // namespace
}  // namespace platform::test
