// WheelRotate turns its target while the screen is held, within limits, and holds the angle when
// the finger lifts.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "game/assembly/WheelRotate.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// One wheel setup and its result, with angles in degrees and speed in degrees a second. Axis 0 is
// x, 1 is y and 2 is z. The text only labels a failure.
struct TurnCase {
    const char* what;
    float speed, minValue, maxValue;
    int axis;
    engine::Vec3 startAngles;
    engine::Vec3 heldOneSecond;  // the target's local angles after holding for one second
};

// Builds a scene with one object that carries the component and is its own target, so the start
// angles are those of the wheel being turned.
std::string WheelScene(const TurnCase& c) {
    auto number = [](float v) { return std::to_string(v); };
    return R"({"objects": [{"name": "Wheel", "rotation": [)" + number(c.startAngles.x) + ", " +
           number(c.startAngles.y) + ", " + number(c.startAngles.z) +
           R"(], "components": [{"type": "WheelRotate", "target": "Wheel", "speed": )" + number(c.speed) +
           R"(, "minValue": )" + number(c.minValue) + R"(, "maxValue": )" + number(c.maxValue) +
           R"(, "myRotAxis": )" + std::to_string(c.axis) + "}]}]}";
}

// Allows 0.01 degrees for the rounding that adds up over 60 frames. Angles are compared as plain
// numbers: 359.99 does not pass for 0.
void ExpectAngles(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.z, expected.z, 1e-2f);
}

TEST(WheelRotate, TurnsTheChosenAxisWhileHeldWithinItsLimits) {
    // Speed 20 gives 20 degrees in the second and stays inside the limits; speed 90 would go past
    // them and stops at 30. At -90 it stops at -30, which reads back as 330.
    const TurnCase cases[] = {
        {"unclamped, z", 20, -30, 30, 2, {0, 0, 0}, {0, 0, 20}},
        {"clamped at the maximum, y", 90, -30, 30, 1, {0, 0, 0}, {0, 30, 0}},
        {"negative speed, clamped at the minimum, read back in [0, 360)",
         -90,
         -30,
         30,
         0,
         {0, 0, 0},
         {330, 0, 0}},
        {"limits given the wrong way round are swapped", 90, 30, -30, 2, {0, 0, 0}, {0, 0, 30}},
        {"an unknown axis turns nothing", 90, -30, 30, 7, {0, 0, 10}, {0, 0, 10}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchContent content;
        content.Write("scenes/Wheel.json", WheelScene(c));
        TestEngine test({.content = content.Root()});
        ASSERT_TRUE(test.Load("Wheel"));
        engine::SceneObject* wheel = test.Object("Wheel");
        test.Get().GetInput().QueuePointer(engine::PointerAction::Down, {300, 300});
        test.Frames(60);  // held from the first frame on: one second
        ExpectAngles(wheel->transform.LocalEulerAngles(), c.heldOneSecond);

        test.Get().GetInput().QueuePointer(engine::PointerAction::Up, {300, 300});
        // Half a second after the release the angles have to be unchanged: the wheel neither turns
        // on nor springs back.
        test.Frames(30);
        ExpectAngles(wheel->transform.LocalEulerAngles(), c.heldOneSecond);
        auto* turner = wheel->GetComponent<game::WheelRotate>();
        // Matters for the case given as 30 and -30, where the component has to have put its own
        // limits in order.
        EXPECT_LE(turner->minValue, turner->maxValue);
    }
}

TEST(WheelRotate, NeverHeldKeepsTheTargetsRotation) {
    ScratchContent content;
    // 350 lies outside the limits as written but equals -10, and it has to stay as it is. The last
    // member is left empty because this test does not read it.
    content.Write("scenes/Wheel.json", WheelScene({"", 90, -30, 30, 2, {0, 0, 350}, {}}));
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Wheel"));
    test.Frames(60);
    ExpectAngles(test.Object("Wheel")->transform.LocalEulerAngles(), {0, 0, 350});
}

}  // namespace
