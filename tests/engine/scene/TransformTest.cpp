// Placement through the hierarchy: world values from local ones, reparenting with and without
// keeping the world placement, and moves in the object's own axes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ExpectNear.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Quat;
using engine::Vec3;
using testing_support::ExpectNear;
using testing_support::ScratchContent;
using testing_support::TestEngine;

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/A.json", R"({"objects": [
            {"name": "Truck", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
             "children": [{"name": "Cab", "position": [0, 1, 1]}]},
            {"name": "Loose", "position": [0, 5, 0]}]})");
        ASSERT_TRUE(test.Load("A"));
    }
    ScratchContent content;
    TestEngine test{{.content = content.Root()}};
};

TEST_F(TransformTest, WorldPlacementComposesScaleRotationAndPosition) {
    engine::Transform& cab = test.Object("Truck/Cab")->transform;
    // Scaled by 2, then turned right by 90° (+z toward +x), then moved to x = 10.
    ExpectNear(cab.Position(), {12, 2, 0});
    ExpectNear(cab.Forward(), {1, 0, 0});
    ExpectNear(cab.LossyScale(), {2, 2, 2});
    ExpectNear(test.Object("Truck")->transform.InverseTransformPoint(cab.Position()), {0, 1, 1});

    cab.SetPosition({10, 0, -4});
    ExpectNear(cab.LocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    engine::SceneObject* loose = test.Object("Loose");
    engine::SceneObject* truck = test.Object("Truck");
    loose->SetParent(truck);
    ExpectNear(loose->transform.Position(), {0, 5, 0});
    ExpectNear(loose->transform.LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(test.Object("Truck/Loose"), loose);

    loose->SetParent(nullptr, false);
    ExpectNear(loose->transform.Position(), loose->transform.LocalPosition());
    EXPECT_EQ(test.Scene().Roots().back(), loose);
}

TEST_F(TransformTest, SelfRelativeMovesFollowTheObjectsOwnAxes) {
    engine::Transform& truck = test.Object("Truck")->transform;
    truck.TranslateSelf({0, 0, 3});  // forward is +x after the right turn
    ExpectNear(truck.Position(), {13, 0, 0});
    truck.RotateSelf({0, 90, 0});
    ExpectNear(truck.EulerAngles(), {0, 180, 0});
    truck.SetEulerAngles({-10, 0, 0});
    ExpectNear(truck.EulerAngles(), {350, 0, 0});
    EXPECT_GT(truck.Forward().y, 0);  // negative pitch lifts the nose
}

// A child keeps its world values between reads: each change up the chain, of a placement or a
// parent, must show in the next read.
TEST_F(TransformTest, AChildsWorldValuesFollowEveryChangeAboveIt) {
    engine::Transform& truck = test.Object("Truck")->transform;
    engine::Transform& cab = test.Object("Truck/Cab")->transform;
    ExpectNear(cab.Position(), {12, 2, 0});
    truck.SetLocalPosition({0, 0, 0});
    ExpectNear(cab.Position(), {2, 2, 0});
    truck.SetLocalRotation(Quat::Identity());
    ExpectNear(cab.Position(), {0, 2, 2});
    ExpectNear(cab.Forward(), {0, 0, 1});
    truck.SetLocalScale({1, 1, 1});
    ExpectNear(cab.Position(), {0, 1, 1});
    ExpectNear(cab.LossyScale(), {1, 1, 1});
    test.Object("Loose")->transform.SetLocalPosition({0, 7, 0});
    test.Object("Truck")->SetParent(test.Object("Loose"), false);
    ExpectNear(cab.Position(), {0, 8, 1});
}

}  // namespace

namespace {

// A log scaled 2 along x whose trunk is a capsule turned onto x: drawn with position, rotation and
// the product of the scales, the trunk came out 4 long where its collider (in the log's axes) is 8.
TEST(Transform, TheWorldMatrixScalesATurnedChildInItsParentsAxes) {
    ScratchContent content;
    content.Write("scenes/A.json", R"({"objects": [{"name": "Log", "position": [1, 0, 0], "scale": [2, 1, 1],
        "children": [{"name": "Trunk", "rotation": [0, 0, 90], "scale": [1, 2, 1]}]}]})");
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("A"));
    const engine::Transform& trunk = test.Object("Log/Trunk")->transform;
    engine::Affine placement = trunk.WorldMatrix();
    Vec3 top = placement.Point({0, 1, 0}), bottom = placement.Point({0, -1, 0});
    EXPECT_NEAR((top - bottom).Length(), 8, 1e-4);  // the capsule's two-unit height, twice, then twice
    EXPECT_NEAR(std::fabs(top.x - bottom.x), 8, 1e-4);
    EXPECT_NEAR((placement.Point({0.5f, 0, 0}) - placement.Point({-0.5f, 0, 0})).Length(), 1, 1e-4);
    ExpectNear(placement.Point({}), trunk.Position());
}

}  // namespace
