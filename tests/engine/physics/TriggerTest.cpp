// Trigger overlaps: entered once, stayed every step of the overlap, left once, to both objects,
// however fast the body and however it is moved.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

/// How many of `positions` (z along the motion) lie inside the band |z| < halfWidth; fails the
/// test when one sits too near the edge for the answer to be certain.
int InsideCount(const std::vector<Vec3>& positions, float halfWidth) {
    int inside = 0;
    for (Vec3 p : positions) {
        EXPECT_GT(std::fabs(std::fabs(p.z) - halfWidth), 0.01f) << "a sample lies on the trigger's edge";
        inside += std::fabs(p.z) < halfWidth;
    }
    return inside;
}

struct PassCase {
    float speed;      // world units per second along +z
    float thickness;  // of the trigger along z
    float phase;      // start offset, so steps fall at other places
};

class TriggerPassTest : public PhysicsFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPassTest, ABodyCrossingATriggerEntersOnceStaysEachStepInsideAndLeavesOnce) {
    const PassCase c = GetParam();
    const float radius = 0.25f;
    auto& gate = Object("Gate");
    Box(gate, {4, 4, c.thickness}, true);
    Recorder& gateHeard = Record(gate);
    auto& ball = Object("Ball", {0, 0, -3 + c.phase});
    Sphere(ball, radius);
    Body(ball, false).SetVelocity({0, 0, c.speed});
    Recorder& ballHeard = Record(ball);

    Steps(static_cast<int>(6 / (c.speed * kStep)) + 3);

    int inside = InsideCount(ballHeard.stepPositions, c.thickness / 2 + radius);
    for (Recorder* heard : {&ballHeard, &gateHeard}) {
        SCOPED_TRACE(heard == &ballHeard ? "ball" : "gate");
        EXPECT_EQ(heard->Count("entered"), 1);
        // A crossing between two steps still counts: entered and left in the same step.
        EXPECT_EQ(heard->Count("stayed"), std::max(inside - 1, 0));
        EXPECT_EQ(heard->Count("left"), 1);
        ASSERT_FALSE(heard->heard.empty());
        EXPECT_EQ(heard->heard.front().what, "entered");
        EXPECT_EQ(heard->heard.back().what, "left");
    }
    EXPECT_EQ(ballHeard.heard.front().other, "Gate");
    EXPECT_EQ(gateHeard.heard.front().other, "Ball");
    // The ball flies on untouched.
    EXPECT_NEAR(ball.transform.Position().x, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndPhases, TriggerPassTest,
                         ::testing::Values(PassCase{2.5f, 1, 0.025f}, PassCase{36, 1, 0},
                                           PassCase{36, 1, 0.29f}, PassCase{36, 1, 0.48f},
                                           PassCase{36, 0.1f, 0}, PassCase{36, 0.1f, 0.29f},
                                           PassCase{36, 0.1f, 0.48f}));

TEST_F(TriggerPassTest, TheLeaveComesOnTheFirstStepOutside) {
    auto& gate = Object("Gate");
    Box(gate, {4, 4, 1}, true);
    auto& ball = Object("Ball", {0, 0, -2.061f});
    Sphere(ball, 0.25f);
    Body(ball, false).SetVelocity({0, 0, 2});
    Recorder& heard = Record(ball);

    Steps(150);

    ASSERT_EQ(heard.Count("left"), 1);
    long leftAt = heard.heard.back().step;
    // Step k detects the pose the ball had when step k began.
    EXPECT_GE(std::fabs(heard.stepPositions[static_cast<size_t>(leftAt - 1)].z), 0.75f);
    EXPECT_LT(std::fabs(heard.stepPositions[static_cast<size_t>(leftAt - 2)].z), 0.75f);
}

/// Drives its object along +z at `speed`, in one of the ways game code moves things.
class Driver : public engine::Behaviour {
public:
    enum class Way { MovePosition, Transform };
    Way way = Way::Transform;
    float speed = 3;
    static void Describe(engine::Schema<Driver>&) {}

protected:
    void PhysicsStep() override {
        Vec3 next = GetTransform().Position() + Vec3{0, 0, speed * PhysicsStepTime()};
        if (way == Way::MovePosition)
            Object().GetComponent<engine::Rigidbody>()->MovePosition(next);
        else
            GetTransform().SetPosition(next);
    }
};

struct DriverCase {
    const char* name;
    bool moverHasBody;  // kinematic rigid body, else a static collider moved by its transform
    Driver::Way way;
    bool triggerHasBody;  // the trigger on a kinematic body, else static
};

class DrivenThroughTriggerTest : public PhysicsFixture, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(DrivenThroughTriggerTest, NonDynamicMoversStillReportOverlaps) {
    const DriverCase c = GetParam();
    auto& zone = Object("Zone");
    Box(zone, {2, 2, 1}, true);
    if (c.triggerHasBody) Body(zone, false, true);
    Recorder& zoneHeard = Record(zone);
    auto& mover = Object("Mover", {0, 0, -3});
    Box(mover, {0.5f, 0.5f, 0.5f});
    if (c.moverHasBody) Body(mover, false, true);
    mover.AddComponent<Driver>()->way = c.way;
    Recorder& moverHeard = Record(mover);

    Steps(150);  // 3 s at 3 units per second: from z = −3 to about +6

    EXPECT_GT(mover.transform.Position().z, 5);
    for (Recorder* heard : {&moverHeard, &zoneHeard}) {
        SCOPED_TRACE(heard == &moverHeard ? "mover" : "zone");
        EXPECT_EQ(heard->Count("entered"), 1);
        EXPECT_GT(heard->Count("stayed"), 10);
        EXPECT_EQ(heard->Count("left"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Movers, DrivenThroughTriggerTest,
    ::testing::Values(DriverCase{"KinematicMovePosition", true, Driver::Way::MovePosition, false},
                      DriverCase{"KinematicTransform", true, Driver::Way::Transform, false},
                      DriverCase{"StaticColliderTransform", false, Driver::Way::Transform, false},
                      DriverCase{"KinematicThroughKinematicTrigger", true, Driver::Way::MovePosition, true}),
    [](const auto& info) { return std::string(info.param.name); });

class FallingBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(FallingBodyTest, ABodyWithAnOffsetCentreOfMassFallingThroughAThinTriggerIsSeen) {
    // A centre-of-mass offset puts the box in a compound shape, which Bullet's own continuous
    // collision does not cover.
    auto& killZone = Object("KillZone", {0, -10, 0});
    Box(killZone, {20, 0.2f, 20}, true);
    Recorder& zoneHeard = Record(killZone);
    auto& truck = Object("Truck", {0, 10, 0});
    Box(truck, {1, 1, 2});
    auto& body = Body(truck);
    body.SetCenterOfMass({0, -0.3f, 0});
    body.SetVelocity({0, -GetParam(), 0});

    Steps(static_cast<int>(30 / (GetParam() * kStep)) + 5);

    EXPECT_LT(truck.transform.Position().y, -15);
    EXPECT_EQ(zoneHeard.Count("entered"), 1);
    EXPECT_EQ(zoneHeard.Count("left"), 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FallingBodyTest, ::testing::Values(20.0f, 100.0f, 400.0f));

TEST_F(TriggerPassTest, ATriggerOnADynamicBodyTravelsWithItAndPushesNothing) {
    auto& wall = Object("Wall", {0, 0, 3});
    Box(wall, {4, 4, 0.5f});
    Recorder& wallHeard = Record(wall);
    auto& boat = Object("Boat", {0, 0, 0});
    auto& sensor = Object("Sensor", {0, 0, 0.5f}, &boat);
    Box(boat, {1, 1, 1});
    Box(sensor, {0.5f, 0.5f, 0.5f}, true);
    Body(boat, false).SetVelocity({0, 0, 1});
    Recorder& boatHeard = Record(boat);

    Steps(150);

    // The sensor reaches the wall first; its events also reach the body's object.
    ASSERT_GE(boatHeard.heard.size(), 2u);
    EXPECT_EQ(boatHeard.heard.front().what, "entered");
    EXPECT_EQ(boatHeard.heard.front().other, "Wall");
    EXPECT_EQ(wallHeard.heard.front().other, "Sensor");
    // Then the solid box meets the wall and stops.
    EXPECT_EQ(wallHeard.Count("contact"), 1);
    EXPECT_LT(boat.transform.Position().z, 2.3f);
}

TEST_F(TriggerPassTest, AScenesFileBuildsBodiesAndTriggersByTheirFieldNames) {
    content.Write("scenes/Lane.json", R"({"objects": [
        {"name": "Coin", "position": [0, 0, 2], "components": [
            {"type": "SphereCollider", "radius": 0.5, "isTrigger": true, "layer": 4}, {"type": "Recorder"}]},
        {"name": "Boat", "components": [
            {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0]},
            {"type": "Rigidbody", "mass": 2, "useGravity": false, "drag": 0, "velocity": [0, 0, 5],
             "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true}]}]})");
    ASSERT_TRUE(engine->Load("Lane"));
    Steps(60);
    auto* coin = engine->Object("Coin")->GetComponent<Recorder>();
    EXPECT_EQ(coin->Lines().front(), "entered Boat");
    EXPECT_EQ(coin->Count("left"), 1);
    EXPECT_NEAR(engine->Object("Boat")->transform.Position().z, 6, 0.05f);
}

// Overlaps that no behaviour hears of are not worked out each step; one that gains a listener is.
TEST_F(TriggerPassTest, AListenerAddedDuringAnOverlapHearsItFromTheNextStep) {
    auto& gate = Object("Gate");
    Box(gate, {4, 4, 4}, true);
    auto& ball = Object("Ball");
    Sphere(ball, 0.25f);
    Body(ball, false, true);
    Steps(3);
    Recorder& heard = Record(ball);
    Steps(3);
    ASSERT_EQ(heard.heard.size(), 3u);
    EXPECT_EQ(heard.heard.front().what, "entered");
    EXPECT_EQ(heard.Count("stayed"), 2);
    EXPECT_EQ(heard.heard.front().other, "Gate");
}

namespace {
struct Quiet : engine::Behaviour {
    void Frame() override {}
};
struct LeaveOnly : engine::Behaviour {
protected:
    void TriggerLeft(engine::Collider&) override {}
};
struct FromLeaveOnly : LeaveOnly {};
struct Touchy : engine::Behaviour {
private:
    void ContactBegan(const engine::Contact&) override {}
};
}  // namespace

TEST_F(TriggerPassTest, ABehaviourHearsPhysicsEventsWhenItsClassOrABaseOverridesAHook) {
    auto& object = Object("Listener");
    EXPECT_FALSE(object.AddComponent<Quiet>()->HearsPhysicsEvents());
    EXPECT_TRUE(object.AddComponent<LeaveOnly>()->HearsPhysicsEvents());
    EXPECT_TRUE(object.AddComponent<FromLeaveOnly>()->HearsPhysicsEvents());
    EXPECT_TRUE(object.AddComponent<Touchy>()->HearsPhysicsEvents());
}

}  // namespace
}  // namespace physics_test
