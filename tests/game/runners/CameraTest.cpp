// The follow cameras: rigid and eased following of the object tagged "Player".
#include <gtest/gtest.h>

#include <memory>

#include "game/runners/CameraControlGame3.h"
#include "game/runners/CameraFollow.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ExpectNear;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

constexpr double kStep = 0.02;  // one physics step a frame

class CameraTest : public ::testing::Test {
protected:
    // Gives every call its own engine over the same scratch content. The returned reference is
    // good until the next call, which destroys the engine behind it.
    TestEngine& Start(const std::string& scene) {
        content.Write("scenes/Cam.json", scene);
        engine = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        TestEngine& test = *engine;
        EXPECT_TRUE(test.Load("Cam"));
        return test;
    }
    // Must stay above the engine: members are destroyed in reverse order, so the content goes
    // last.
    ScratchContent content;
    std::unique_ptr<TestEngine> engine;
};

TEST_F(CameraTest, CameraFollowSitsAtThePlayerPlusItsOffsetAndResetsToTheChasePosition) {
    TestEngine& test = Start(R"({"objects": [
        {"name": "Buoy", "position": [50, 0, 0]},
        {"name": "Boat", "tag": "Player", "position": [1, 2, 3]},
        {"name": "Cam", "rotation": [20, 10, 5],
         "components": [{"type": "CameraFollow", "CarPlayer": "Buoy", "cameraOffset": [0, 5, -10]}]}]})");
    // The scene names the buoy as target, yet the camera goes to (1, 2, 3) + (0, 5, -10) = (1, 7,
    // -7): the tagged object takes precedence.
    test.Frames(1, kStep);
    engine::SceneObject& cam = *test.Object("Cam");
    ExpectNear(cam.transform.Position(), {1, 7, -7});
    test.Object("Boat")->transform.SetPosition({-4, 0, 100});
    // A single step covers a jump of almost a hundred units, which shows that this camera does not
    // ease.
    test.Frames(1, kStep);
    ExpectNear(cam.transform.Position(), {-4, 5, 90});
    ExpectNear(cam.transform.EulerAngles(), {20, 10, 5});  // following never turns the camera

    auto& follow = *cam.GetComponent<game::CameraFollow>();
    // Changes the offset and clears the rotation at once, but the position follows only with the
    // next step, so a frame has to run before it is checked.
    follow.CameraMoveRoteit();
    EXPECT_EQ(follow.cameraOffset, (Vec3{0, 4, -10.5f}));
    ExpectNear(cam.transform.EulerAngles(), {0, 0, 0});
    test.Frames(1, kStep);
    ExpectNear(cam.transform.Position(), {-4, 4, 89.5f});
}

TEST_F(CameraTest, CameraFollowWithoutAPlayerKeepsItsSceneTargetOrStandsStill) {
    TestEngine& test = Start(R"({"objects": [
        {"name": "Buoy", "position": [50, 0, 0]},
        {"name": "Cam", "components": [{"type": "CameraFollow", "CarPlayer": "Buoy", "cameraOffset": [0, 1, 0]}]},
        {"name": "Still", "position": [3, 3, 3], "components": [{"type": "CameraFollow", "cameraOffset": [0, 1, 0]}]}]})");
    // With nothing tagged, the first camera falls back on the buoy its scene names, at (50, 0, 0)
    // plus 1 up. The second names no target and must not move to its bare offset.
    test.Frames(2, kStep);
    ExpectNear(test.Object("Cam")->transform.Position(), {50, 1, 0});
    ExpectNear(test.Object("Still")->transform.Position(), {3, 3, 3});
}

TEST_F(CameraTest, CameraControlGame3ClosesItsRateTimesTheStepOfTheRemainingDistance) {
    struct Case {
        float rate;
        Vec3 afterOneStep, afterTwoSteps;
    };
    // From (0, 0, 0) toward the truck at (0, 0, 100) plus an offset of (0, 0, -10): 90 to go.
    const Case cases[] = {
        {8, {0, 0, 14.4f}, {0, 0, 26.496f}},  // 16 % a step
        {50, {0, 0, 90}, {0, 0, 90}},         // 50 × 0.02 = 1: lands exactly
        {500, {0, 0, 90}, {0, 0, 90}},        // clamped to 1
        {-3, {0, 0, 0}, {0, 0, 0}},           // clamped to 0: never moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        // A new scene for each rate puts the camera back at the origin, where the expected values
        // start.
        TestEngine& test = Start(R"({"objects": [{"name": "Truck", "tag": "Player", "position": [0, 0, 100]},
            {"name": "Cam", "components": [{"type": "CameraControlGame3", "offset": [0, 0, -10], "camPositionSpeed": )" +
                                 std::to_string(c.rate) + "}]}]}");
        test.Frames(1, kStep);
        ExpectNear(test.Object("Cam")->transform.Position(), c.afterOneStep);
        test.Frames(1, kStep);
        ExpectNear(test.Object("Cam")->transform.Position(), c.afterTwoSteps);
    }
}

TEST_F(CameraTest, CameraControlGame3WithoutAPlayerLeavesTheCameraWhereTheScenePutIt) {
    // The crate is named in the scene but has no tag. Unlike CameraFollow, this camera does not
    // fall back on the named object, so three steps leave it in place.
    TestEngine& test = Start(R"({"objects": [{"name": "Crate", "position": [0, 0, 100]},
        {"name": "Cam", "position": [1, 2, 3], "components": [{"type": "CameraControlGame3", "loaderPlayer": "Crate"}]}]})");
    test.Frames(3, kStep);
    ExpectNear(test.Object("Cam")->transform.Position(), {1, 2, 3});
}

}  // namespace
