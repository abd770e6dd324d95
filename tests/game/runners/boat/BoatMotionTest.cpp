// The boat as the player sees it at 60 frames a second while physics steps at 0.02 s: drawn a
// little further on every frame, with the chase camera keeping its distance to the drawn boat.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/game/runners/boat/BoatLevel.h"

namespace {

using testing_support::BoatLevel;

constexpr double kFrame = 1.0 / 60;

TEST(BoatMotion, TheDrawnBoatAndTheCameraAdvanceOnEveryFrame) {
    BoatLevel level;
    level.ClearTrack();
    level.Hold();
    level.Steps(5);
    engine::SceneObject& camera = engine::Camera::Main(level.test.Scene())->Object();
    float boatZ = level.Body().DrawnPosition().z, cameraZ = camera.transform.Position().z;
    float gap = cameraZ - boatZ;
    int stillSteps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        float stepped = level.Boat().transform.Position().z;
        level.test.Frames(1, kFrame);
        stillSteps += level.Boat().transform.Position().z == stepped;
        float drawn = level.Body().DrawnPosition().z;
        EXPECT_GT(drawn, boatZ) << "frame " << frame;
        EXPECT_NEAR(camera.transform.Position().z - drawn, gap, 1e-3f) << "frame " << frame;
        boatZ = drawn;
    }
    // The simulation still stands still on 10 of these 60 frames: only the drawing glides.
    EXPECT_EQ(stillSteps, 10);
}

}  // namespace
