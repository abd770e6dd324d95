// The drive sandbox as a player meets it: the red car on the arrow keys (or the on-screen pad that
// holds them), the yellow one on the joystick, one finger at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UiRect.h"
#include "game/playground/CameraTargetSwitch.h"
#include "game/runners/CameraFollow.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::PointerAction;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;

// The order matters: indices 0 and 1 are the front wheels, which the steering test picks out with
// i < 2. Each suffix completes two object names, so "FL" gives both "WheelFL" and "MeshFL".
constexpr std::array<const char*, 4> kWheels{"FL", "FR", "RL", "RR"};

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and a
// freshly loaded scene. Keys or fingers a test leaves down, as the steering test does, cannot
// reach the next one.
class DriveSandbox : public ::testing::Test {
protected:
    // A failed load is a fatal failure here, and GoogleTest then skips the test body, so no test
    // looks up objects in a scene that did not load.
    void SetUp() override {
        ASSERT_TRUE(test.Load("DriveSandbox"));
        test.Seconds(1);  // the cars settle on their springs
    }
    engine::WheelCollider& Wheel(const char* car, int i) {
        return *test.Object(std::string(car) + "/Wheel" + kWheels[i])->GetComponent<engine::WheelCollider>();
    }
    engine::Rigidbody& Body(const char* car) { return *test.Object(car)->GetComponent<engine::Rigidbody>(); }
    // Input is only queued here and in Pointer, so the tests run frames afterwards before they
    // read its effect.
    void Key(const char* key, bool down) { test.Get().GetInput().QueueKey(key, down); }
    void Pointer(PointerAction action, Vec2 at) { test.Get().GetInput().QueuePointer(action, at); }

    /// Inside the walls, on or above the ground.
    static bool InYard(Vec3 at) { return std::fabs(at.x) < 34.5f && std::fabs(at.z) < 34.5f && at.y > -0.5f; }

    TestEngine test;
};

TEST_F(DriveSandbox, TheRedCarSteersWithItsFrontWheelsOnlyAndItsWheelModelsFollowTheWheels) {
    Key("Up", true);
    Key("Right", true);
    test.Seconds(1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kWheels[i]);
        EXPECT_GT(Wheel("Hummer", i).MotorTorque(), 0);
        if (i < 2)
            EXPECT_GT(Wheel("Hummer", i).SteerAngle(), 20) << "a front wheel turns right";
        else
            EXPECT_EQ(Wheel("Hummer", i).SteerAngle(), 0) << "a rear wheel stays straight";
        Vec3 position;
        engine::Quat rotation;
        Wheel("Hummer", i).GetWorldPose(position, rotation);
        const engine::Transform& model = test.Object(std::string("Hummer/Mesh") + kWheels[i])->transform;
        EXPECT_LT((model.Position() - position).Length(), 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.9999 allows about 1.6 degrees between model and wheel.
        EXPECT_GT(std::fabs(model.Rotation().Dot(rotation)), 0.9999f);
    }
    EXPECT_GT(Body("Hummer").Velocity().Length(), 1);
    EXPECT_GT(test.Object("Hummer")->transform.EulerAngles().y, 5) << "it has turned right";
}

TEST_F(DriveSandbox, AFingerOnThePadDrivesTheRedCarForward) {
    const Vec3 start = test.Object("Hummer")->transform.Position();
    const Vec2 touch =
        test.Object("Canvas/HummerPad")->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    // The press gets a frame of its own before the drag, so the pad sees a touch at its centre
    // first and then a movement away from it.
    Pointer(PointerAction::Down, touch);
    test.Frames(1);
    // Screen y grows downward, so subtracting 200 moves the finger up. Its x stays at the centre,
    // which is why the steer angle below can be compared with exactly 0.
    Pointer(PointerAction::Move, touch - Vec2{0, 200});  // straight up, past full deflection
    test.Seconds(2);
    EXPECT_GT(test.Object("Hummer")->transform.Position().z - start.z, 3);
    EXPECT_EQ(Wheel("Hummer", 0).SteerAngle(), 0);

    Pointer(PointerAction::Up, touch - Vec2{0, 200});
    test.Seconds(1);
    EXPECT_EQ(Wheel("Hummer", 0).MotorTorque(), 0) << "letting go lets go of the keys";
}

TEST_F(DriveSandbox, TheYellowCarBrakesOnACentredStickAndRollsOnTheSmallestDeflection) {
    // The yellow car's stick is used only after this switch; the two assertions below stop the
    // test if the camera or the controls did not change over.
    test.TapUi("Canvas/Switch");
    auto& chase = *test.Object("Main Camera")->GetComponent<game::CameraFollow>();
    ASSERT_EQ(chase.CarPlayer.Get(), test.Object("Kelvo"));
    ASSERT_FALSE(test.Object("Canvas/HummerPad")->ActiveInHierarchy()) << "one car's control at a time";

    const Vec2 touch =
        test.Object("Canvas/KelvoStick")->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    // A finger exactly on the centre is a deflection of 0: the wheels brake and the body's drag is
    // raised, even though the stick is being touched.
    Pointer(PointerAction::Down, touch);
    test.Frames(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Wheel("Kelvo", i).MotorTorque(), 0);
        EXPECT_EQ(Wheel("Kelvo", i).BrakeTorque(), 1500);
    }
    EXPECT_EQ(Body("Kelvo").Drag(), 2);

    // One pixel off centre must already release the brakes and the drag and give torque, so a dead
    // zone on the stick would fail here.
    Pointer(PointerAction::Move, touch + Vec2{1, 0});
    test.Frames(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(Wheel("Kelvo", i).MotorTorque(), 0);
        EXPECT_EQ(Wheel("Kelvo", i).BrakeTorque(), 0);
    }
    EXPECT_EQ(Body("Kelvo").Drag(), 0);

    Pointer(PointerAction::Move, touch + Vec2{300, 0});
    test.Seconds(2);
    const float speed = Body("Kelvo").Velocity().Length();
    EXPECT_GT(speed, 2) << "full right drives it along its lane";
    EXPECT_EQ(Wheel("Kelvo", 0).SteerAngle(), 0) << "it never steers";
    Pointer(PointerAction::Up, touch + Vec2{300, 0});
    test.Seconds(2);
    EXPECT_LT(Body("Kelvo").Velocity().Length(), 0.1f) << "a released stick reads 0 and brakes it to a stop";
}

TEST_F(DriveSandbox, TheYellowCarHeldRightOverTheStripRampStaysInTheYard) {
    test.TapUi("Canvas/Switch");
    const Vec2 touch =
        test.Object("Canvas/KelvoStick")->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    Pointer(PointerAction::Down, touch);
    test.Frames(1);
    Pointer(PointerAction::Move, touch + Vec2{300, 0});
    float highest = 0;
    // The position is sampled once a second, so a peak between two samples does not count towards
    // the highest point. "second 0" in a message means after the first second.
    for (int second = 0; second < 10; ++second) {
        test.Seconds(1);
        const Vec3 at = test.Object("Kelvo")->transform.Position();
        highest = std::max(highest, at.y);
        EXPECT_TRUE(InYard(at)) << "second " << second << ": " << at.x << ", " << at.y << ", " << at.z;
    }
    EXPECT_GT(highest, 1.5f) << "it went over the ramp";
}

TEST_F(DriveSandbox, ACarOutOfTheYardIsPutBackOnItsStartAMomentLater) {
    struct Escape {
        const char* car;
        Vec3 to;
    };
    // Each target breaks one limit of InYard: y -20 is below -0.5, x 45 is beyond 34.5, and z -40
    // is beyond -34.5.
    static constexpr Escape kEscapes[] = {
        {"Kelvo", {0, -20, 0}},    // fell through the ground
        {"Kelvo", {45, 1, -26}},   // over the east wall
        {"Hummer", {-6, 1, -40}},  // over the south wall
    };
    for (const Escape& escape : kEscapes) {
        SCOPED_TRACE(escape.car);
        // Each case gets its own engine, so an earlier displaced car cannot affect it; the
        // fixture's engine is not used here.
        TestEngine fresh;
        ASSERT_TRUE(fresh.Load("DriveSandbox"));
        fresh.Seconds(1);
        engine::SceneObject& car = *fresh.Object(escape.car);
        // Taken after the settling second, so the return is measured against the car's resting
        // place.
        const Vec3 start = car.transform.Position();
        car.GetComponent<engine::Rigidbody>()->SetPosition(escape.to);
        fresh.Seconds(0.3);
        // This fails only if the car is both inside the yard and within 1 unit of its start, that
        // is, already returned after 0.3 s.
        EXPECT_FALSE(InYard(car.transform.Position()) && (car.transform.Position() - start).Length() < 1)
            << "not back at once";
        fresh.Seconds(3);
        EXPECT_LT((car.transform.Position() - start).Length(), 1) << "back on its start";
        EXPECT_LT(car.GetComponent<engine::Rigidbody>()->Velocity().Length(), 1) << "and at rest";
    }
}

TEST_F(DriveSandbox, BackLeadsToThePlaygroundMenu) {
    test.TapUi("Canvas/Back");
    test.Seconds(0.2);
    EXPECT_EQ(test.SceneName(), "PlaygroundMenu");
}

}  // namespace
