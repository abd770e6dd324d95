// The axis-driven mover: it slides over the ground plane and never turns.
#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

TEST(Player, SlidesOverTheGroundPlaneAtItsSpeedFromTheAxesWithoutTurning) {
    ScratchContent content;
    // The 30 degree yaw tells world axes from local ones: moving along its own axes, the walker
    // would cover about (1.5, -5.5) in x and z instead of (4, -4).
    content.Write("scenes/Walk.json", R"({"objects": [
        {"name": "Walker", "position": [1, 2, 3], "rotation": [0, 30, 0], "components": [{"type": "Player", "speed": 4}]}]})");
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Walk"));
    test.Frames(1);
    engine::Transform& walker = test.Object("Walker")->transform;

    test.Get().GetInput().QueueKey("Right", true);
    test.Get().GetInput().QueueKey("Down", true);
    test.Seconds(3);  // long past the axes' smoothing
    // Measuring starts only once the axes are steady, so one second at speed 4 gives 4 on each
    // axis. The diagonal is not normalised: the walker covers about 5.66 in all.
    const Vec3 before = walker.Position();
    test.Seconds(1);
    const Vec3 moved = walker.Position() - before;
    EXPECT_NEAR(moved.x, 4, 0.01f);
    EXPECT_NEAR(moved.y, 0, 1e-5f);
    EXPECT_NEAR(moved.z, -4, 0.01f) << "world axes, whatever way it faces";
    EXPECT_NEAR(walker.EulerAngles().y, 30, 1e-3f);
}

}  // namespace
