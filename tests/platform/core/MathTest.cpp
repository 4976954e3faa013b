/*
 * Checks the rotation and scalar helpers and the random generator against results that can be
 * worked out by hand. Float results are compared within small tolerances, and rotations by the
 * angle between them.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace platform::test {
namespace {

TEST(MathTest, EulerRoundTripsAndAppliesZThenXThenY) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-90, 0, 45}, {45, 180, 0}, {350, 10, 5}};
    for (const Vector3& e : cases) {
        const Quaternion q = math::Euler(e);
        // Compares rotations and not angles, as different Euler triples can describe the same
        // turn, notably at an x of -90, where y and z act about one axis.
        const Quaternion back = math::Euler(math::EulerAngles(q));
        EXPECT_LT(math::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    const Vector3 f = math::Euler(0, 90, 0) * math::kForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f) << "a yaw of 90 turns forward to +X";
}

TEST(MathTest, LookRotationPointsForward) {
    const Vector3 dir = math::Normalized({1, 2, -3});
    const Vector3 f = math::LookRotation(dir) * math::kForward;
    EXPECT_NEAR(math::Distance(f, dir), 0.0f, 1e-5f);
    // The up direction given here is perpendicular to the view direction, so it can be met
    // exactly.
    const Vector3 u = math::LookRotation({0, 0, 1}, {0, -1, 0}) * math::kUp;
    EXPECT_NEAR(u.y, -1.0f, 1e-5f);
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(math::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(math::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(math::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would mean a division by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(math::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // The factor 2 is clamped to 1.
    EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    float velocity = 0.0f;
    float x = 0.0f;
    // velocity carries over from call to call. 200 steps of 0.02 s make 4 s, twenty times the
    // smoothing time of 0.2 s.
    for (int i = 0; i < 200; ++i) x = math::SmoothDamp(x, 1.0f, velocity, 0.2f, 0.02f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

TEST(MathTest, RandomRangesAndSeeds) {
    RandomGenerator a(7);
    RandomGenerator b(7);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = a.Range(1, 10);
        // Both generators must draw once per pass to stay in step.
        EXPECT_EQ(n, b.Range(1, 10));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 9) << "the upper bound is exclusive";
        sawMax |= n == 9;
    }
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(a.Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = a.Range(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

}  // namespace
}  // namespace platform::test
