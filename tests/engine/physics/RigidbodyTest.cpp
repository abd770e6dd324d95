// Rigid bodies: the four force modes, drag, gravity, constraints, centre of mass, the collision
// switch, kinematic pushing, bodies that must never freeze, and resting ones that sleep until
// something wakes them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Vec3;

// The push itself is the same in every case of a kind, 10 along x as a force or 1 about y as a
// torque; only the mode changes what comes of it.
struct PushCase {
    const char* name;
    bool torque;
    ForceMode mode;
    float expected;  // change of speed (or spin) after one step
};

class PushTest : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, EachForceModeChangesTheMotionByItsOwnRule) {
    // Mass 2; a sphere of radius 0.5 has inertia 0.4 × 2 × 0.25 = 0.2.
    const PushCase c = GetParam();
    auto& ball = Object("Ball");
    Sphere(ball, 0.5f);
    // Gravity is off, so the push is the only thing that changes the motion.
    auto& body = Body(ball, false);
    body.SetMass(2);
    // Angular drag would shrink the spin before it is read, and again over the two further steps.
    body.SetAngularDrag(0);
    if (c.torque)
        body.AddTorque({0, 1, 0}, c.mode);
    else
        body.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    float change = c.torque ? body.AngularVelocity().y : body.Velocity().x;
    EXPECT_NEAR(change, c.expected, 1e-4f);
    // Forces last one step only.
    Steps(2);
    EXPECT_NEAR(c.torque ? body.AngularVelocity().y : body.Velocity().x, c.expected, 1e-4f);
}

// With a step of 0.02 s and mass 2, a force of 10 gives 10 × 0.02 / 2 = 0.1 and an impulse 10 / 2
// = 5. Acceleration leaves out the mass, 10 × 0.02 = 0.2, and AddVelocity leaves out both mass and
// time. The torque rows follow the same rules with 1 for the push and the inertia of 0.2 for the
// mass: 1 × 0.02 / 0.2 = 0.1, then 1 / 0.2 = 5.
INSTANTIATE_TEST_SUITE_P(Modes, PushTest,
                         ::testing::Values(PushCase{"Force", false, ForceMode::Force, 0.1f},
                                           PushCase{"Impulse", false, ForceMode::Impulse, 5},
                                           PushCase{"AddVelocity", false, ForceMode::AddVelocity, 10},
                                           PushCase{"Acceleration", false, ForceMode::Acceleration, 0.2f},
                                           PushCase{"Torque", true, ForceMode::Force, 0.1f},
                                           PushCase{"TorqueImpulse", true, ForceMode::Impulse, 5},
                                           PushCase{"TorqueAddVelocity", true, ForceMode::AddVelocity, 1},
                                           PushCase{"TorqueAcceleration", true, ForceMode::Acceleration,
                                                    0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, DragShrinksTheSpeedByItsFactorEveryStep) {
    struct Case {
        float drag, expected;
    };
    // Each step multiplies the speed by 1 − drag × 0.02, which gives 0.99 for a drag of 0.5 and
    // 0.96 for 2. A drag of 60 would give −0.2; the speed must then end at zero and not swing to
    // and fro.
    for (Case c :
         {Case{0.5f, 10 * std::pow(0.99f, 50.0f)}, Case{2, 10 * std::pow(0.96f, 50.0f)}, Case{60, 0}}) {
        SCOPED_TRACE(c.drag);
        // The balls of earlier cases stay in the scene, so the drag also sets a separate lane: z =
        // 50, 200 and 6000.
        auto& ball = Object("Ball", {0, 0, 100 * c.drag});
        Sphere(ball, 0.5f);
        auto& body = Body(ball, false);
        body.SetDrag(c.drag);
        body.SetVelocity({10, 0, 0});
        Steps(50);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-3f);
    }
}

TEST_F(BodyTest, GravityOffSurvivesAKinematicRoundTripAndGravityOnFalls) {
    auto& floater = Object("Floater", {0, 10, 0});
    Sphere(floater, 0.5f);
    auto& floating = Body(floater, false);
    auto& faller = Object("Faller", {5, 10, 0});
    Sphere(faller, 0.5f);
    Body(faller);

    Steps(10);
    // Switching to kinematic and back must not bring back the default gravity on a body that had
    // it turned off.
    floating.SetKinematic(true);
    Steps(1);
    floating.SetKinematic(false);
    // The three runs add up to 50 steps, one second of falling for the other ball.
    Steps(39);

    EXPECT_NEAR(floater.transform.Position().y, 10, 1e-4f);
    // The ideal fall is 4.905. A simulation that updates the velocity before the position falls
    // slightly further, 9.81 × 0.02² × (1 + 2 + … + 50) ≈ 5.0, and the tolerance covers that
    // difference.
    EXPECT_NEAR(faller.transform.Position().y, 10 - 0.5f * 9.81f, 0.15f);
}

TEST_F(BodyTest, FrozenAxesNeitherMoveNorTurn) {
    auto& truck = Object("Truck", {0, 0, 0});
    Box(truck, {1, 1, 2});
    auto& body = Body(truck, false);
    // Only z and y stay free to move. The push has equal parts along x and z, so the frozen axis
    // must swallow its share without slowing the other: 5 units per second for one second end at z
    // = 5.
    body.SetConstraints(engine::kFreezePositionX | engine::kFreezeRotation);
    body.AddForce({5, 0, 5}, ForceMode::AddVelocity);
    body.AddTorque({3, 3, 3}, ForceMode::AddVelocity);
    Steps(50);
    EXPECT_NEAR(truck.transform.Position().x, 0, 1e-5f);
    EXPECT_NEAR(truck.transform.Position().z, 5, 1e-3f);
    // The w of an unturned rotation is 1 or −1, as a quaternion and its negative stand for the
    // same rotation.
    EXPECT_NEAR(std::fabs(truck.transform.Rotation().w), 1, 1e-6f);
}

TEST_F(BodyTest, TheBodyTurnsAboutItsCentreOfMass) {
    auto& hull = Object("Hull", {0, 5, 0});
    Box(hull, {1, 1, 1});
    auto& body = Body(hull, false);
    body.SetAngularDrag(0);
    body.SetCenterOfMass({0, -0.4f, 0});
    // A quarter turn per second over 50 steps of 0.02 s makes the quarter turn. Angular drag is
    // off so that none of it is lost.
    body.SetAngularVelocity({0, 0, engine::kPi / 2});
    Steps(50);
    // A quarter turn about z around (0, 4.6): the origin swings from above the pivot to its left.
    Vec3 p = hull.transform.Position();
    EXPECT_NEAR(p.x, -0.4f, 2e-3f);
    EXPECT_NEAR(p.y, 4.6f, 2e-3f);
    EXPECT_NEAR(body.WorldCenterOfMass().y, 4.6f, 2e-3f);
}

TEST_F(BodyTest, PositionAndRotationSetDirectlyReadBackAndKeepTheVelocity) {
    auto& boat = Object("Boat");
    Box(boat, {1, 1, 1});
    auto& body = Body(boat, false);
    body.SetVelocity({0, 0, 3});
    Steps(5);
    body.SetPosition({1, 0.6f, 7});
    body.SetRotation(engine::Quat::Euler(-15, 0, 0));
    // Read before any step has run, so the body must answer with exactly what was set.
    EXPECT_EQ(body.Position(), (Vec3{1, 0.6f, 7}));
    // Angles read back in the range from 0 to 360, so −15 comes out as 345.
    EXPECT_NEAR(body.Rotation().EulerAngles().x, 345, 1e-3f);
    // Queries see it at once.
    engine::RayHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Scene(), {{1, 5, 7}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.Object(), &boat);
    Steps(10);
    // Placing the body must not stop it: at 3 units per second, ten steps carry it from z = 7 to
    // 7.6.
    EXPECT_NEAR(boat.transform.Position().z, 7 + 3 * 10 * kStep, 1e-3f);
}

TEST_F(BodyTest, CollisionsOffTakesTheBodyOutOfContactsTriggersAndRays) {
    auto& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    auto& zone = Object("Zone", {0, 2, 0});
    Box(zone, {3, 1, 3}, true);
    Recorder& zoneHeard = Record(zone);
    auto& crate = Object("Crate", {0, 4, 0});
    Box(crate, {1, 1, 1});
    auto& body = Body(crate);
    body.SetDetectCollisions(false);

    // In 1.2 s the crate falls about 7 units, from y = 4 to roughly −3, which takes it through
    // both the zone and the ground.
    Steps(60);
    EXPECT_LT(crate.transform.Position().y, -2);  // through the ground, under gravity still
    EXPECT_TRUE(zoneHeard.heard.empty());
    engine::RayHit hit;
    // The ray comes from below, where the crate is nearer than the ground's underside at y = −1.
    // Hitting the ground shows that the crate was passed over, not merely hidden behind it.
    ASSERT_TRUE(engine::Physics::Raycast(Scene(), {{0, -10, 0}, {0, 1, 0}}, hit));
    EXPECT_EQ(hit.Object(), &ground);

    // No step follows the switch, so the next ray must find the crate straight away.
    body.SetDetectCollisions(true);
    ASSERT_TRUE(engine::Physics::Raycast(Scene(), {{0, -10, 0}, {0, 1, 0}}, hit));
    EXPECT_EQ(hit.Object(), &crate);
}

TEST_F(BodyTest, AKinematicBodyDrivenByMovePositionPushesADynamicOne) {
    auto& pusher = Object("Pusher", {0, 0, -2});
    Box(pusher, {1, 1, 1});
    auto& pushing = Body(pusher, false, true);
    auto& crate = Object("Crate", {0, 0, 0});
    Box(crate, {1, 1, 1});
    Body(crate, false);
    for (int i = 0; i < 100; ++i) {
        // The target is worked out anew from the present position, one step's travel ahead: 2.5 ×
        // 0.02 = 0.05. A hundred of these carry the pusher from z = −2 to 3.
        pushing.MovePosition(pusher.transform.Position() + Vec3{0, 0, 2.5f * kStep});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform.Position().z, 3, 1e-3f);
    // The pusher's front ends at z = 3.5, so a crate resting against it has its centre near 4; the
    // limit leaves room for a slight overlap between the two.
    EXPECT_GT(crate.transform.Position().z, 3.8f);
    // Nothing sets this velocity. A kinematic body gets it from the moves it was asked to make.
    EXPECT_NEAR(pushing.Velocity().z, 2.5f, 1e-2f);
}

// Sliding on a floor, a box slows by the product of both frictions times g: 0.5 x 0.5 by default.
// Measured once it has settled on the floor, over 0.4 s; Bullet's solver grips a little less than
// the ideal at friction 1.
TEST_F(BodyTest, FrictionOfBothSurfacesSlowsASlidingBox) {
    for (float friction : {0.0f, engine::Collider::kDefaultFriction, 1.0f}) {
        SCOPED_TRACE(friction);
        // The frictions 0, 0.5 and 1 put the lanes at x = 0, 5 and 10. Each floor is 2 wide, so
        // the pairs of earlier rounds cannot touch this one.
        float lane = 10 * friction;
        auto& floor = Object("Floor", {lane, -0.5f, 0});
        Box(floor, {2, 1, 100}).SetFriction(friction);
        auto& crate = Object("Crate", {lane, 0.5f, 0});
        Box(crate, {1, 1, 1}).SetFriction(friction);
        auto& body = Body(crate);
        body.SetVelocity({0, 0, 5});
        Steps(5);
        float settled = body.Velocity().z;
        Steps(20);
        // The default friction should take off 0.25 × 9.81 × 0.4 = 0.98. At friction 1 the loss is
        // about 9.81 per second, so the starting speed of 5 just lasts through all 25 steps; a
        // slower crate would stop early and spoil the measurement.
        float ideal = friction * friction * 9.81f * 0.4f;
        // The fixed part of the tolerance is all that the frictionless case gets, as its ideal is
        // zero.
        EXPECT_NEAR(settled - body.Velocity().z, ideal, 0.02f + 0.2f * ideal);
    }
}

// A fast small ball meets a thin wall within one step: swept, it stops there; unswept, it is
// found only where the step ends, past the wall.
TEST_F(BodyTest, ContinuousCollisionStopsAFastBallAtAThinWall) {
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        float lane = continuous ? 0 : 10;
        auto& wall = Object("Wall", {lane, 0, 1});
        Box(wall, {4, 4, 0.05f});
        auto& ball = Object("Ball", {lane, 0, 0});
        Sphere(ball, 0.1f);
        auto& body = Body(ball, false);
        body.SetContinuousCollision(continuous);
        // At 100 units per second the ball covers 2 units a step. It goes from z = 0 to 2 at once,
        // past a wall 0.05 thick at z = 1, and no step ends in contact with it.
        body.SetVelocity({0, 0, 100});
        Steps(3);
        if (continuous)
            EXPECT_LT(ball.transform.Position().z, 1);
        else
            EXPECT_GT(ball.transform.Position().z, 2);
    }
}

TEST_F(BodyTest, ASlowBodyNeverFallsAsleep) {
    auto& drifter = Object("Drifter");
    Sphere(drifter, 0.5f);
    auto& body = Body(drifter, false);
    body.SetVelocity({0, 0, 0.05f});
    Steps(500);  // 10 s, far past Bullet's own two seconds below its sleeping speed
    // Covering the whole 0.05 × 10 s = 0.5 shows that the body was never halted on the way; one
    // put to sleep after two seconds would stop near 0.1.
    EXPECT_NEAR(drifter.transform.Position().z, 0.5f, 1e-3f);
    EXPECT_NEAR(body.Velocity().z, 0.05f, 1e-6f);
}

// A crate at rest on a platform falls asleep; each of these wakes it, and it moves as if it never
// slept.
class SleepTest;

// The first function disturbs a sleeping crate once; the second gets how far the crate has moved
// from its resting place a second later and tells whether that is what the disturbance should
// cause.
struct WakeCase {
    const char* name;
    std::function<void(SleepTest& world, engine::SceneObject& platform, engine::Rigidbody& crate)> wake;
    std::function<bool(Vec3 moved)> woke;
};

// A platform, and unit crates with bodies put on it.
class RestTest : public PhysicsFixture {
public:
    using PhysicsFixture::Body;
    using PhysicsFixture::Object;
    using PhysicsFixture::Sphere;

protected:
    // The platform has no body, so it stays where it is put. Its top is at y = 0.5, which lets a
    // unit crate created at y = 1 start in contact, and its edges are at 2 on either side.
    engine::SceneObject& Platform() {
        auto& platform = Object("Platform");
        Box(platform, {4, 1, 4});
        return platform;
    }
    engine::Rigidbody& Crate(const std::string& name, Vec3 position) {
        auto& crate = Object(name, position);
        Box(crate, {1, 1, 1});
        return Body(crate);
    }
};

class SleepTest : public RestTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(SleepTest, ACrateAtRestSleepsAndWakesToWhatMovesIt) {
    auto& platform = Platform();
    engine::Rigidbody& body = Crate("Crate", {0, 1, 0});
    engine::SceneObject& crate = body.Object();
    Steps(200);  // 4 s: two seconds at rest put it to sleep
    ASSERT_TRUE(body.IsSleeping());
    // The resting place is measured rather than taken as the starting point, as the crate may
    // shift a little while it settles.
    Vec3 rest = crate.transform.Position();
    GetParam().wake(*this, platform, body);
    Steps(50);
    // One second has passed since the wake, less than the two at rest that sleep needs, so a crate
    // that was woken is still awake even if it has landed.
    EXPECT_FALSE(body.IsSleeping());
    Vec3 moved = crate.transform.Position() - rest;
    EXPECT_TRUE(GetParam().woke(moved)) << moved.x << " " << moved.y << " " << moved.z;
}

INSTANTIATE_TEST_SUITE_P(Wakers, SleepTest,
                         ::testing::Values(WakeCase{"AVelocity",
                                                    [](auto&, auto&, auto& crate) {
                                                        crate.SetVelocity({0, 0, 2});
                                                    },
                                                    [](Vec3 moved) { return moved.z > 0.5f; }},
                                           WakeCase{"AnImpulse",
                                                    [](auto&, auto&, auto& crate) {
                                                        crate.AddForce({0, 0, 2}, ForceMode::Impulse);
                                                    },
                                                    [](Vec3 moved) { return moved.z > 0.5f; }},
                                           WakeCase{"APlacingBesideThePlatform",
                                                    [](auto&, auto&, auto& crate) {
                                                        // The platform ends at z = 2 and the crate now spans
                                                        // 2.5 to 3.5, so nothing is under it. A crate left
                                                        // asleep would hang in the air.
                                                        crate.SetPosition({0, 1, 3});
                                                    },
                                                    [](Vec3 moved) { return moved.y < -1; }},
                                           WakeCase{"ItsPlatformSwitchedOff",
                                                    [](auto&, auto& platform, auto&) {
                                                        // The crate itself is not touched in this case or
                                                        // the next; it has to wake because what it rested on
                                                        // has gone.
                                                        platform.SetActive(false);
                                                    },
                                                    [](Vec3 moved) { return moved.y < -1; }},
                                           WakeCase{"ItsPlatformMovedAway",
                                                    [](auto&, auto& platform, auto&) {
                                                        platform.transform.SetPosition({10, 0, 0});
                                                    },
                                                    [](Vec3 moved) { return moved.y < -1; }},
                                           WakeCase{"ABallThrownAtIt",
                                                    [](SleepTest& world, auto&, auto&) {
                                                        // This function stands outside the fixture and can
                                                        // call Object, Sphere and Body only because RestTest
                                                        // makes them public. The gap between ball and crate
                                                        // is 2.1, crossed in about a quarter of a second,
                                                        // well within the steps that follow.
                                                        auto& ball = world.Object("Ball", {0, 1, -3});
                                                        world.Sphere(ball, 0.4f);
                                                        world.Body(ball).SetVelocity({0, 0, 8});
                                                    },
                                                    [](Vec3 moved) { return moved.z > 0.2f; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestTest, ACrateAsleepOnABodyThatIsPlacedAwayFalls) {
    Platform();
    engine::Rigidbody& base = Crate("Base", {0, 1, 0});
    // The upper crate touches only the lower one, so it sleeps on a body and not on the platform.
    engine::Rigidbody& top = Crate("Top", {0, 2, 0});
    Steps(200);
    ASSERT_TRUE(base.IsSleeping() && top.IsSleeping());
    // Only the lower crate is placed, far off the platform. The upper one must be woken by losing
    // its support, and then drops one unit onto the platform.
    base.SetPosition({30, 1, 0});
    Steps(50);
    EXPECT_NEAR(top.Position().y, 1, 0.05f);  // down on the platform
}

}  // namespace
}  // namespace physics_test

namespace {

using physics_test::BodyTest;

// Arithmetic gone wrong in a behaviour (a division by zero, a runaway scale) once reached Bullet,
// whose broadphase then freed memory twice. Such numbers are kept out; the world plays on.
TEST_F(BodyTest, NumbersThatAreNotFiniteNeverReachBullet) {
    const float nan = std::nanf(""), inf = INFINITY;
    auto& ball = Object("Ball", {0, 5, 0});
    Sphere(ball, 0.5f);
    auto& body = Body(ball);
    auto& other = Object("Other", {3, 5, 0});
    Box(other, {1, 1, 1});
    Body(other);
    // The capture begins before the first bad number, so the counts below cover every line logged
    // from here on.
    engine::LogCapture log;

    body.SetVelocity({nan, 0, 0});
    body.SetAngularVelocity({0, inf, 0});
    body.AddForce({inf, 0, 0});
    body.AddTorque({0, nan, 0});
    body.MovePosition({0, nan, 0});
    Steps(5);
    EXPECT_TRUE(std::isfinite(body.Velocity().x) && std::isfinite(body.AngularVelocity().y));
    EXPECT_LT(ball.transform.Position().y, 5);  // it falls as if nothing had been asked
    // Two velocities, a force, a torque and a target were all bad, yet the body logs this line
    // only once.
    EXPECT_EQ(log.Matching("Rigidbody on 'Ball': a velocity that is not finite is ignored").size(), 1u);

    // These numbers come in through the scene's transforms, past the setters of the body, so they
    // have to be caught on another path.
    ball.transform.SetPosition({nan, inf, 0});
    // The scale is finite, so a plain check for infinity lets it through, but a volume made from
    // it, 1e57, is beyond what a float can hold.
    other.transform.SetLocalScale({1e19f, 1e19f, 1e19f});
    Steps(60);
    engine::Vec3 at = ball.transform.Position();
    // The transform was given NaN and infinity, so it must have been brought back to finite
    // numbers and not merely been left out of the simulation.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_TRUE(std::isfinite(other.transform.Position().y));
    EXPECT_EQ(log.Lines().size(), 1u) << "one line for the body, not one a step";
}

}  // namespace
