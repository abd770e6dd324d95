// Cars on wheel colliders, and the car-physics controller's top-speed figure.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/CarController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

/// Feeds the car's controller one drive step per physics step.
class TestDriver : public engine::Behaviour {
public:
    float steer = 0, throttle = 0, brake = 0;
    static void Describe(engine::Schema<TestDriver>&) {}

protected:
    void PhysicsStep() override {
        if (auto* controller = Object().GetComponent<engine::CarController>())
            controller->Move(steer, throttle, brake);
    }
};

void RegisterVehicleTypes(engine::Registry& registry) {
    RegisterRecorder(registry);
    registry.Register<TestDriver>("TestDriver");
}

/// An 800 kg car standing on a large flat ground: wheels 0 and 1 in front.
std::string CarScene(const std::string& controller) {
    std::string wheel = R"({"type": "WheelCollider", "radius": 0.4, "suspensionDistance": 0.3,
                            "suspensionSpring": 20000, "suspensionDamper": 5000})";
    // The controller text is spliced in behind the Rigidbody entry, so unless it is empty it must
    // begin with a comma. The wheel hubs start at 1 − 0.3 = 0.7; radius 0.4 plus suspension 0.3
    // just reaches the ground's top at 0.
    return R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"name": "Car", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "size": [1.8, 0.6, 4]},
            {"type": "Rigidbody", "mass": 800, "centerOfMass": [0, -0.3, 0]})" +
           controller + R"(],
         "children": [
            {"name": "FL", "position": [-0.85, -0.3, 1.4], "components": [)" +
           wheel + R"(]},
            {"name": "FR", "position": [0.85, -0.3, 1.4], "components": [)" +
           wheel + R"(]},
            {"name": "RL", "position": [-0.85, -0.3, -1.4], "components": [)" +
           wheel + R"(]},
            {"name": "RR", "position": [0.85, -0.3, -1.4], "components": [)" +
           wheel + R"(]}]}]})";
}

class CarTest : public PhysicsFixture {
protected:
    // Replaces the engine with one that knows the vehicle types, then writes and loads the scene.
    // The pointers taken last refer to objects of that scene and do not own them.
    void Load(const std::string& controller = "") {
        engine = std::make_unique<testing_support::TestEngine>(testing_support::TestEngineOptions{
            .content = content.Root(), .registerTypes = RegisterVehicleTypes});
        content.Write("scenes/Car.json", CarScene(controller));
        ASSERT_TRUE(engine->Load("Car"));
        car = engine->Object("Car");
        body = car->GetComponent<engine::Rigidbody>();
        for (size_t i = 0; i < 4; ++i)
            wheels[i] =
                engine->Object(std::string("Car/") + kNames[i])->GetComponent<engine::WheelCollider>();
    }
    void Motor(float torque) {
        for (auto* wheel : wheels)
            wheel->SetMotorTorque(torque);
    }
    float Speed() const { return body->Velocity().Length(); }

    // The order fixes the indices: 0 and 1 are the front wheels, which the steering below relies
    // on.
    static constexpr std::array<const char*, 4> kNames{"FL", "FR", "RL", "RR"};
    engine::SceneObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};
};

TEST_F(CarTest, ACarStandsOnItsWheelsDrivesTurnsAndStopsWhileTheWheelPosesFollow) {
    Load();
    Steps(60);
    for (auto* wheel : wheels)
        EXPECT_TRUE(wheel->IsGrounded());
    // The springs hold the chassis up: its floor stays above the ground.
    EXPECT_GT(car->transform.Position().y, 0.55f);
    EXPECT_LT(Speed(), 0.05f);

    // A torque of 300 at radius 0.4 pushes with 750 per wheel, 3000 in all, so mass 800 gains at
    // most 3.75 per second: 7.5 after two seconds. The bounds below leave wide room for losses.
    Motor(300);
    Steps(100);
    Vec3 p = car->transform.Position();
    EXPECT_GT(p.z, 1.5f);
    EXPECT_NEAR(p.x, 0, 0.05f);
    EXPECT_GT(body->Velocity().z, 2);
    // Each visible wheel sits at its corner of the car and spins forward.
    Vec3 wheelAt;
    engine::Quat spin;
    wheels[0]->GetWorldPose(wheelAt, spin);
    EXPECT_NEAR((wheelAt - car->transform.TransformPoint({-0.85f, -0.3f, 1.4f})).Length(), 0.3f, 0.2f);
    EXPECT_NEAR(wheelAt.y, 0.4f, 0.05f);
    Vec3 axle = spin * Vec3::Right();
    EXPECT_NEAR(axle.x, 1, 1e-3f);  // unsteered: the axle stays across the car
    Steps(1);
    engine::Quat later;
    wheels[0]->GetWorldPose(wheelAt, later);
    // The dot product is the cosine of half the turn between the poses. At speed 2 a wheel of
    // radius 0.4 rolls 0.1 radian per step, giving about 0.9988; the sign is dropped because q and
    // −q are one rotation.
    EXPECT_LT(std::fabs(later.Dot(spin)), 0.9999f);

    wheels[0]->SetSteerAngle(20);
    wheels[1]->SetSteerAngle(20);
    Steps(60);
    EXPECT_GT(car->transform.Position().x, 1);
    float heading = car->transform.EulerAngles().y;
    EXPECT_GT(heading, 20);
    // A left turn would read as an angle just below 360, so this bound tells the two apart.
    EXPECT_LT(heading, 180);
    wheels[1]->GetWorldPose(wheelAt, spin);
    // Taking the car's own rotation out leaves the steering alone, and the cosine of 20 degrees is
    // about 0.94. It is the same for a left turn; the checks on x and heading tell the side.
    EXPECT_NEAR(Vec3::Right().Dot(car->transform.Rotation().Inverse() * (spin * Vec3::Right())),
                std::cos(20 * engine::kDegToRad), 0.02f);

    Motor(0);
    for (auto* wheel : wheels) {
        wheel->SetSteerAngle(0);
        wheel->SetBrakeTorque(2000);
    }
    Steps(150);
    EXPECT_LT(Speed(), 0.05f);
}

TEST_F(CarTest, BrakesHoldEvenWhileTheMotorPulls) {
    Load();
    Steps(60);
    Motor(300);
    Steps(50);
    for (auto* wheel : wheels)
        wheel->SetBrakeTorque(3000);
    // The motor still pulls with 300 on every wheel, so the brake has to outweigh it both to stop
    // the car and to keep it standing.
    Steps(150);
    EXPECT_LT(Speed(), 0.05f);
}

struct FigureCase {
    const char* name;
    float maxSpeed;
    int idleSteps;  // drive steps with no input first
    float throttle, brake;
    float expected;
};

class TopSpeedTest : public CarTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(TopSpeedTest, EachDriveStepMovesTheFigureOncePerWheel) {
    const FigureCase c = GetParam();
    Load(R"(, {"type": "CarController", "maxSpeed": )" + std::to_string(c.maxSpeed) +
         R"(, "wheels": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"]}, {"type": "TestDriver"})");
    auto* driver = car->GetComponent<TestDriver>();
    // The driver's inputs are still zero here, so these are idle steps; the measured step comes on
    // top, which makes four idle steps in the 28.4 case.
    Steps(c.idleSteps);
    driver->throttle = c.throttle;
    driver->brake = c.brake;
    Steps(1);
    EXPECT_NEAR(engine::CarController::TopSpeed(), c.expected, 1e-3f);
}

// The figure starts at maxSpeed. An idle step takes 4 × 0.1, so ten lead from 30 to 26, and full
// throttle then gives 26 + 4 × 0.5 = 28. The limits are checked per wheel: 29.6 + 0.5 = 30.1 is
// over 30, so the other three wheels add nothing; 0.25 falls by 0.1 a wheel until it reaches
// −0.05, then stops. In reverse both rules act: 26 + 4 × (0.5 − 0.1) = 27.6.
INSTANTIATE_TEST_SUITE_P(
    Rules, TopSpeedTest,
    ::testing::Values(FigureCase{"FullThrottleAddsHalfPerWheel", 30, 10, 1, 0, 28},
                      FigureCase{"FullThrottleStopsJustOverTheMaximum", 30, 1, 1, 0, 30.1f},
                      FigureCase{"IdleTakesATenthPerWheel", 30, 3, 0, 0, 28.4f},
                      FigureCase{"PartThrottleLeavesItAlone", 30, 10, 0.5f, 0, 26},
                      FigureCase{"IdleStopsJustBelowZero", 0.25f, 1, 0, 0, -0.05f},
                      FigureCase{"ReversingAddsHalfPerWheelAfterTheIdleRule", 30, 10, 0, 1, 27.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback is a plain function with no state of its own, so the count lives here and a test
// must reset it before subscribing.
int driveSteps = 0;
void CountDriveStep() {
    ++driveSteps;
}

TEST_F(CarTest, TheControllerCapsTheSpeedAtTheFigureAndRaisesItsEventOncePerDriveStep) {
    Load(R"(, {"type": "CarController", "maxSpeed": 30, "speedUnit": 1,
              "wheels": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"]}, {"type": "TestDriver"})");
    auto* driver = car->GetComponent<TestDriver>();
    auto* controller = car->GetComponent<engine::CarController>();
    driver->throttle = 1;
    driveSteps = 0;
    engine::CarController::OnDriveStep.Subscribe(engine::Callback::Of(&CountDriveStep));
    Steps(60);
    body->SetVelocity({0, 0, 20});  // 72 km/h
    Steps(1);
    engine::CarController::OnDriveStep.Unsubscribe(engine::Callback::Of(&CountDriveStep));
    EXPECT_EQ(driveSteps, 61);
    // Capped at 30 km/h in the step, then one more step of driving on.
    EXPECT_NEAR(controller->CurrentSpeed(), 30, 1.5f);
    EXPECT_LT(controller->CurrentSpeed(), 31.5f);

    // With the throttle off the figure sinks and the car with it.
    driver->throttle = 0;
    // At 0.4 per step the figure needs about 75 steps from 30 to zero; the rest let the car
    // follow.
    Steps(100);
    EXPECT_LT(engine::CarController::TopSpeed(), 0.1f);
    EXPECT_LT(controller->CurrentSpeed(), 0.5f);
}

TEST_F(CarTest, TheControllerDrivesForwardSteersAndReversesUnderBrake) {
    Load(R"(, {"type": "CarController", "maxSpeed": 60, "speedUnit": 1,
              "wheels": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"]}, {"type": "TestDriver"})");
    auto* driver = car->GetComponent<TestDriver>();
    Steps(30);
    driver->throttle = 1;
    driver->steer = 0.5f;
    Steps(150);
    EXPECT_GT(car->transform.Position().z, 3);
    EXPECT_GT(car->transform.Position().x, 0.5f);
    // Braking from speed slows the car; at a standstill it drives backward.
    driver->throttle = 0;
    driver->steer = 0;
    driver->brake = 1;
    Steps(250);
    // Position plus velocity, taken into the car's frame, leaves the velocity as the car sees it,
    // so negative z is backward whichever way the earlier turn left it facing.
    EXPECT_LT(car->transform.InverseTransformPoint(car->transform.Position() + body->Velocity()).z, -0.5f);
}

}  // namespace
}  // namespace physics_test
