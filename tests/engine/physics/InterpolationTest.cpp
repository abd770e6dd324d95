// Interpolated bodies: drawn between the poses of the last step, never simulated differently.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

// A frame is shorter than the 0.02 s physics step: six frames span five steps, so some frames run
// no step at all.
constexpr double kFrame = 1.0 / 60;

class InterpolationTest : public PhysicsFixture {
protected:
    // Without gravity the body keeps a steady 6 along z, which is 0.12 per step and 0.1 per frame.
    engine::Rigidbody& Sliding(const std::string& name, bool interpolate) {
        auto& object = Object(name);
        Sphere(object, 0.5f);
        auto& body = Body(object, false);
        body.SetInterpolate(interpolate);
        body.SetVelocity({0, 0, 6});
        return body;
    }
};

TEST_F(InterpolationTest, TheDrawnPoseGlidesOnEveryFrameWhileTheSteppedPoseStandsStillOnSome) {
    auto& body = Sliding("Glider", true);
    // A few frames first, so that there are stepped poses to draw between.
    engine->Frames(3, kFrame);
    float drawn = body.DrawnPosition().z, stepped = body.Position().z;
    int stillFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine->Frames(1, kFrame);
        EXPECT_GT(body.DrawnPosition().z, drawn) << "frame " << frame;
        // One step behind the simulation at most, never ahead of it.
        EXPECT_LE(body.DrawnPosition().z, body.Position().z);
        // The furthest the drawn pose may lag is one step of travel, 6 * 0.02 = 0.12, plus
        // rounding.
        EXPECT_GE(body.DrawnPosition().z, body.Position().z - 6 * kStep - 1e-4f);
        stillFrames += body.Position().z == stepped;
        drawn = body.DrawnPosition().z;
        stepped = body.Position().z;
    }
    // Thirty frames last 0.5 s and hold 25 steps, so five frames leave the stepped pose unchanged.
    EXPECT_EQ(stillFrames, 5);
}

TEST_F(InterpolationTest, TheSimulationIsTheSameWithAndWithoutIt) {
    auto& plain = Sliding("Plain", false);
    auto& smooth = Sliding("Smooth", true);
    // Both spheres were created at the origin, so they are moved apart before the first frame;
    // otherwise they would collide.
    plain.GetTransform().SetPosition({5, 0, 0});
    smooth.GetTransform().SetPosition({-5, 0, 0});
    for (int frame = 0; frame < 40; ++frame) {
        engine->Frames(1, kFrame);
        EXPECT_EQ(plain.Position().z, smooth.Position().z);
        EXPECT_EQ(plain.DrawnPosition(), plain.Position()) << "off: drawn where it is";
    }
}

TEST_F(InterpolationTest, AnObjectPlacedSinceTheStepIsDrawnWhereItWasPlaced) {
    auto& body = Sliding("Respawned", true);
    engine->Frames(10, kFrame);
    // Placed after the last step, the body must not be drawn gliding over from its old position.
    body.GetTransform().SetPosition({0, 3, -20});
    EXPECT_EQ(body.DrawnPosition(), (Vec3{0, 3, -20}));
    EXPECT_EQ(body.DrawnRotation(), body.Rotation());
    // The correction moves nothing when there is nothing to draw between.
    EXPECT_EQ(body.DrawnCorrection().Point({1, 2, 3}), (Vec3{1, 2, 3}));
}

TEST_F(InterpolationTest, TheCorrectionCarriesTheBodysChildrenWithIt) {
    auto& body = Sliding("Carrier", true);
    auto& child = Object("Cargo", {0, 1, 0}, &body.Object());
    engine->Frames(4, kFrame);
    // The correction maps the stepped pose onto the drawn one. Applied to the child's world
    // position, it must keep the child exactly 1 above the drawn body.
    Vec3 drawnChild = body.DrawnCorrection().Point(child.transform.Position());
    Vec3 offset = drawnChild - body.DrawnPosition();
    EXPECT_NEAR(offset.x, 0, 1e-5f);
    EXPECT_NEAR(offset.y, 1, 1e-5f);
    EXPECT_NEAR(offset.z, 0, 1e-5f);
}

}  // namespace
}  // namespace physics_test
