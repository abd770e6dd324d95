// The drag lab as a player meets it: the blue truck follows a finger along its lane and stops at
// either end until let go; the red one drives toward the side of the middle the finger holds.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::PointerAction;
using engine::Vec3;
using testing_support::TestEngine;

class DragLab : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test.Load("DragLab"));
        test.Frames(2);
    }
    Vec3 At(const char* name) { return test.Object(name)->transform.Position(); }
    /// Where a finger on the screen point over `world` lands, at the trucks' height.
    engine::Vec2 Over(Vec3 world) { return test.ScreenPoint({world.x, At("TruckZ").y, world.z}); }
    void Finger(PointerAction action, Vec3 world) { test.Get().GetInput().QueuePointer(action, Over(world)); }

    TestEngine test{{.screenSize = {720, 1280}}};
};

TEST_F(DragLab, TheBlueTruckFollowsTheFingerAndStopsAtTheEndOfItsLaneUntilLetGo) {
    const Vec3 start = At("TruckZ");
    Finger(PointerAction::Down, start);
    test.Frames(1);
    Finger(PointerAction::Move, start + Vec3{0.5f, 0, 2});
    test.Frames(2);
    EXPECT_NEAR(At("TruckZ").z, start.z + 2, 1e-3f) << "under the finger";
    EXPECT_EQ(At("TruckZ").x, start.x) << "only along its lane";

    // On past the north end: it stops short of the end, however far the finger goes.
    const float end = At("EndNorth").z - 1.25f;
    for (float z = start.z + 2; z < end + 3; z += 0.25f) {
        Finger(PointerAction::Move, {start.x, 0, z});
        test.Frames(1);
    }
    test.Seconds(0.5);
    EXPECT_LT(At("TruckZ").z + 1.4f, end + 0.4f) << "its nose at most touches the end";
    EXPECT_GT(At("TruckZ").z, end - 3) << "and it came most of the way";
    const float stopped = At("TruckZ").z;
    Finger(PointerAction::Move, {start.x, 0, start.z});
    test.Frames(3);
    EXPECT_NEAR(At("TruckZ").z, stopped, 1e-3f) << "locked until the finger lifts";

    Finger(PointerAction::Up, {start.x, 0, start.z});
    test.Frames(1);
    Finger(PointerAction::Down, {start.x, 0, stopped});
    test.Frames(1);
    Finger(PointerAction::Move, {start.x, 0, start.z});
    test.Frames(2);
    EXPECT_NEAR(At("TruckZ").z, start.z, 1e-3f) << "a new drag moves it again";
}

TEST_F(DragLab, TheRedTruckDrivesTowardTheHeldSideAndStaysInItsLane) {
    const Vec3 start = At("TruckX");
    Finger(PointerAction::Down, start);
    test.Frames(1);
    Finger(PointerAction::Move, {3, 0, start.z});
    test.Seconds(2);
    const Vec3 east = At("TruckX");
    EXPECT_GT(east.x, 2) << "drove right";
    EXPECT_LT(east.x + 1.4f, At("EndEast").x - 0.7f + 0.05f) << "up to the east end, not through it";
    EXPECT_NEAR(east.z, start.z, 1e-3f);

    Finger(PointerAction::Move, {-3, 0, start.z});
    test.Seconds(2);
    EXPECT_LT(At("TruckX").x, 0) << "the other side of the middle drives it back";
    Finger(PointerAction::Up, {-3, 0, start.z});
    test.Seconds(3);
    EXPECT_LT(test.Object("TruckX")->GetComponent<engine::Rigidbody>()->Velocity().Length(), 0.1f)
        << "let go, it rolls to a stop";
    EXPECT_GT(At("TruckX").x - 1.4f, At("EndWest").x + 0.7f - 0.05f);
}

}  // namespace
