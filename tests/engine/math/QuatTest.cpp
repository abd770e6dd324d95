/*
 * Checks rotations mostly by what they do to vectors and by the angles they read back as, since a
 * quaternion and its negative are the same rotation. Angles are in degrees, with y up and z
 * forward. The cases go from building and reading Euler angles to facing a direction, turning one
 * direction onto another and blending.
 */
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/ExpectNear.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

// In the fourth row pitch sends forward straight down, and heading about y leaves it there;
// heading first would end at +x instead.
TEST(Quat, EulerTurnsByTheRightHandRule) {
    struct Case {
        Vec3 angles, input, expected;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // +y turns forward toward +x: a right turn
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // +x pitches the nose down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // +z rolls right side up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch applies before heading
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll applies first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << "," << c.angles.y << "," << c.angles.z);
        ExpectNear(Quat::Euler(c.angles) * c.input, c.expected);
    }
}

// At pitch 90 heading and roll turn about the same line, so only their difference counts: 40 - 25
// = 15.
TEST(Quat, EulerReadsBackInZeroTo360WithPitchWithin90) {
    struct Case {
        Vec3 angles, readBack;
    } cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},  {{-30, -45, 370}, {330, 315, 10}}, {{0, 40, 0}, {0, 40, 0}},
        {{0, 0, -36}, {0, 0, 324}},  {{-15, 0, 0}, {345, 0, 0}},        {{0, 360, 0}, {0, 0, 0}},
        {{90, 40, 25}, {90, 15, 0}},  // gimbal lock: the same rotation, roll folded into heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << "," << c.angles.y << "," << c.angles.z);
        ExpectNear(Quat::Euler(c.angles).EulerAngles(), c.readBack, 2e-2f);
    }
}

// Fixed strides spread the angles, so a failure repeats on the next run. For i = 1 the pitch is
// 37.3 - 90 = -52.7, which reads back as 307.3.
TEST(Quat, RandomEulerRoundTripsToTheSameRotation) {
    for (int i = 0; i < 2000; ++i) {
        float f = static_cast<float>(i);
        Vec3 angles{std::fmod(f * 37.3f, 180.0f) - 90.0f, std::fmod(f * 91.7f, 360.0f),
                    std::fmod(f * 53.1f, 360.0f)};
        Quat q = Quat::Euler(angles);
        Vec3 back = q.EulerAngles();
        ASSERT_TRUE(back.x < 90.01f || back.x > 269.99f);
        // The dot product may come out near 1 or near -1 for the same rotation, hence fabs.
        EXPECT_GT(std::fabs(q.Dot(Quat::Euler(back))), 1 - 1e-5f);
    }
}

TEST(Quat, LookRotationFacesTheDirection) {
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Up(), {0, 1, 0});
    ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
    // A zero vector has no direction to face, so the result is no turn at all.
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
}

TEST(Quat, BetweenIsTheShortestTurnOntoTheTarget) {
    const float slope = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vec3 from, to;
        float degrees;  // the turn's size
    } cases[] = {
        {"onto a 45 degree slope", {0, 1, 0}, {slope, slope, 0}, 45},
        {"lengths do not matter", {0, 3, 0}, {0, 0, 0.5f}, 90},
        {"same direction", {0, 1, 0}, {0, 1, 0}, 0},
        {"nearly the same", {0, 1, 0}, {1e-4f, 1, 0}, 0.0057f},
        {"opposite up", {0, 1, 0}, {0, -1, 0}, 180},
        {"opposite along x", {1, 0, 0}, {-1, 0, 0}, 180},
        {"opposite, skewed", {1, 2, 3}, {-1, -2, -3}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quat turn = Quat::Between(c.from, c.to);
        EXPECT_NEAR(turn.Dot(turn), 1, 1e-5f);
        ExpectNear(turn * c.from.Normalized(), c.to.Normalized(), 1e-5f);
        // w is the cosine of half the angle. The cap at 1 keeps rounding from handing acos a value
        // that gives NaN.
        EXPECT_NEAR(2 * std::acos(std::min(1.0f, std::fabs(turn.w))) * kRadToDeg, c.degrees, 0.02f);
    }
    EXPECT_EQ(Quat::Between({0, 0, 0}, {0, 1, 0}), Quat::Identity());
    EXPECT_EQ(Quat::Between({0, 1, 0}, {0, 0, 0}), Quat::Identity());
}

TEST(Quat, SlerpAndLerpMeetHalfway) {
    Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
    // At t = 0.5 the straight line and the arc meet by symmetry; at other values between the ends
    // the two can differ.
    ExpectNear(Quat::Slerp(a, b, 0.5f).EulerAngles(), {0, 45, 0});
    ExpectNear(Quat::Lerp(a, b, 0.5f).EulerAngles(), {0, 45, 0});
    ExpectNear(Quat::Slerp(a, b, 2.0f).EulerAngles(), {0, 90, 0});  // t is clamped
}

}  // namespace
}  // namespace engine
