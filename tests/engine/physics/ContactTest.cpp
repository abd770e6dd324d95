// Solid contacts (start, points, normals) and what handlers may do while events are delivered.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

enum class Shape { Sphere, Box, Capsule };

struct LandingCase {
    const char* name;
    Shape shape;
    bool groundFirst;    // creation order decides which one Bullet calls body 0
    bool readdInFlight;  // a layer change takes the faller out of the world and back
};

// The parameter serves the TEST_P only. The TEST_F on this class runs once, outside the
// instantiated cases, and must not call GetParam().
class LandingTest : public PhysicsFixture, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ContactNormalsPointFromTheOtherObjectTowardTheReceiver) {
    const LandingCase c = GetParam();
    engine::SceneObject* ground = nullptr;
    auto makeGround = [&] {
        // A height of 1 centred at y = -0.5 puts the top face at y = 0, the height the contact
        // points are checked against.
        ground = &Object("Ground", {0, -0.5f, 0});
        Box(*ground, {10, 1, 10});
    };
    if (c.groundFirst) makeGround();
    auto& faller = Object("Faller", {0, 2, 0});
    if (c.shape == Shape::Sphere)
        Sphere(faller, 0.5f);
    else if (c.shape == Shape::Box)
        Box(faller, {1, 1, 1});
    else
        faller.AddComponent<engine::CapsuleCollider>()->SetHeight(1);  // radius 0.5: a ball
    Body(faller);
    Recorder& fallerHeard = Record(faller);
    if (!c.groundFirst) makeGround();
    // The ground's recorder has to wait until here, because in the faller-first cases the ground
    // does not exist any earlier.
    Recorder& groundHeard = Record(*ground);

    Steps(10);
    // The faller's underside starts 1.5 above the ground, and ten steps are only 0.2 s, so under
    // ordinary gravity it is still in the air. The layer change therefore comes before any
    // contact, and the counts below show that it neither loses the landing nor doubles it.
    if (c.readdInFlight) faller.GetComponent<engine::Collider>()->SetLayer(3);
    Steps(90);

    // One event for the whole landing: the many steps of resting afterwards must not report the
    // contact again.
    ASSERT_EQ(fallerHeard.Count("contact"), 1);
    ASSERT_EQ(groundHeard.Count("contact"), 1);
    // Without this guard an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(fallerHeard.firstContactPoints.empty());
    for (const engine::ContactPoint& point : fallerHeard.firstContactPoints) {
        // Each receiver gets the normal pointing toward itself, so the faller sees +1 and the
        // ground, for the same touch, sees -1. This must hold in both creation orders.
        EXPECT_NEAR(point.normal.y, 1, 1e-3f);
        EXPECT_NEAR(point.point.y, 0, 0.1f);
    }
    for (const engine::ContactPoint& point : groundHeard.firstContactPoints)
        EXPECT_NEAR(point.normal.y, -1, 1e-3f);
    // The sphere, the cube and the ball-shaped capsule all reach 0.5 below their centre, so one
    // resting height fits every case.
    EXPECT_NEAR(faller.transform.Position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Orders, LandingTest,
                         ::testing::Values(LandingCase{"SphereGroundFirst", Shape::Sphere, true, false},
                                           LandingCase{"SphereFallerFirst", Shape::Sphere, false, false},
                                           LandingCase{"BoxGroundFirst", Shape::Box, true, false},
                                           LandingCase{"BoxFallerFirst", Shape::Box, false, false},
                                           LandingCase{"CapsuleFallerFirst", Shape::Capsule, false, false},
                                           LandingCase{"SphereReadded", Shape::Sphere, true, true},
                                           LandingCase{"BoxReaddedFallerFirst", Shape::Box, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandingTest, LayersToldToIgnoreEachOtherPassThrough) {
    auto& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10}).SetLayer(8);
    auto& ghost = Object("Ghost", {0, 2, 0});
    Sphere(ghost, 0.5f).SetLayer(9);
    Body(ghost);
    auto& ball = Object("Ball", {3, 2, 0});
    Sphere(ball, 0.5f).SetLayer(9);
    Body(ball);
    // The rule is set after the colliders exist, so it has to apply to objects already in the
    // world, not just to ones added later.
    engine::Physics::IgnoreLayerCollision(Scene(), 8, 9);
    Steps(60);
    // The ground's underside is at y = -1, so a sphere of radius 0.5 whose centre is below -1.5
    // has passed right through it.
    EXPECT_LT(ghost.transform.Position().y, -1.5f);
    EXPECT_LT(ball.transform.Position().y, -1.5f);
    // Meeting again: the ball, put back up, lands.
    engine::Physics::IgnoreLayerCollision(Scene(), 8, 9, false);
    ball.transform.SetPosition({3, 2, 0});
    // Moving the ball does not cancel the speed it gained in 1.2 s of falling, so the velocity is
    // cleared to make this a fresh drop.
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({});
    Steps(60);
    EXPECT_NEAR(ball.transform.Position().y, 0.5f, 0.02f);
}

// Scenes where a handler changes the world while events are being delivered. The boxes are unit
// cubes, so a runner starting at z = 0 first touches a pickup at z = 3 when it reaches z = 2. At
// speed 4 it covers 0.08 per step and gets there in about 25 steps. Creation order matters, as it
// decides which end of a pair hears first.
class HandlerTest : public PhysicsFixture {
protected:
    /// A gravity-free body moving along +z at `speed`, and what it heard.
    Recorder& Runner(const std::string& name, float speed, Vec3 position = {}) {
        auto& runner = Object(name, position);
        Box(runner, {1, 1, 1});
        Body(runner, false).SetVelocity({0, 0, speed});
        return Record(runner);
    }
    // The pickup is a trigger without a rigid body: it stays where it is put and lets runners pass
    // through.
    Recorder& Pickup(const std::string& name, float z) {
        auto& pickup = Object(name, {0, 0, z});
        Box(pickup, {1, 1, 1}, true);
        return Record(pickup);
    }
};

TEST_F(HandlerTest, AHandlerThatDestroysTheOtherObjectEndsThePairAndSilencesIt) {
    std::vector<std::string> before, after;
    // The coin's recorder is destroyed along with the coin, so its lines are also copied to a
    // vector that outlives it.
    Pickup("CoinBefore", 3).copyTo = &before;  // lower id: hears its enter before the boat acts
    Recorder& boat = Runner("Boat", 4);
    Pickup("CoinAfter", 3).copyTo = &after;
    boat.onTrigger = [](Recorder& self, const std::string& what, engine::Collider& other) {
        if (what == "entered") self.Destroy(&other.Object());
    };

    Steps(100);

    // Both enters come before either leave: destroying the first coin does not cut short the
    // delivery of events already found in that step.
    EXPECT_EQ(boat.Lines(), (std::vector<std::string>{"entered CoinBefore", "entered CoinAfter",
                                                      "left CoinBefore", "left CoinAfter"}));
    // Both ends of a pair hear of it in the same step; a destroyed object hears nothing more.
    EXPECT_EQ(before, std::vector<std::string>{"entered Boat"});
    // This coin was created after the boat, so the boat's handler runs first and destroys it
    // before its own enter is delivered.
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(engine->Object("CoinBefore"), nullptr);
    EXPECT_EQ(engine->Object("CoinAfter"), nullptr);
}

TEST_F(HandlerTest, TurningKinematicInsideATriggerDoesNotEnterItAgain) {
    Recorder& obstacle = Pickup("Obstacle", 3);
    Recorder& boat = Runner("Boat", 5);
    boat.onTrigger = [](Recorder& self, const std::string& what, engine::Collider&) {
        if (what != "entered") return;
        auto* body = self.Object().GetComponent<engine::Rigidbody>();
        // The boat stops inside the trigger, so the overlap never really ends. If the switch to
        // kinematic dropped the pair, the boat would hear a leave and a second enter.
        body->SetKinematic(true);
        body->SetVelocity({});
    };

    Steps(100);

    EXPECT_EQ(boat.Count("entered"), 1);
    EXPECT_EQ(obstacle.Count("entered"), 1);
    EXPECT_EQ(boat.Count("left"), 0);
    // At 0.1 per step the boat touches after about 20 of the 100 steps, which leaves roughly 80 to
    // stay in; 70 allows some slack.
    EXPECT_GT(boat.Count("stayed"), 70);
}

TEST_F(HandlerTest, ATruckHandedOverAsAKinematicTriggerPassesGatesOnce) {
    Recorder& lane = Pickup("ExitLane", 2);
    Recorder& gate = Pickup("Gate", 6);
    auto& wall = Object("Wall", {0, 0, 12});
    Box(wall, {4, 4, 1});
    Recorder& truck = Runner("Truck", 4);
    auto& truckObject = truck.Object();
    truck.onTrigger = [](Recorder& self, const std::string& what, engine::Collider& other) {
        // Only the lane triggers the handover. The later enters from the gate and the wall must
        // leave the truck as it is.
        if (what != "entered" || other.Object().Name() != "ExitLane") return;
        auto* body = self.Object().GetComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        self.Object().GetComponent<engine::Collider>()->SetTrigger(true);
    };
    // Once kinematic it no longer flies on its own: drive it as the exit drive would.
    Steps(40);
    ASSERT_TRUE(truckObject.GetComponent<engine::Rigidbody>()->IsKinematic());
    for (int i = 0; i < 140; ++i) {
        auto* body = truckObject.GetComponent<engine::Rigidbody>();
        // The target is one step of travel at speed 4, or 0.08, from the current position, so a
        // new one is set before each step. From about z = 1, where the truck touches the lane, 140
        // moves add 11.2 and end near 12.2.
        body->MovePosition(truckObject.transform.Position() + Vec3{0, 0, 4 * kStep});
        Steps(1);
    }

    EXPECT_EQ(lane.Count("entered"), 1);
    EXPECT_EQ(gate.Count("entered"), 1);
    EXPECT_EQ(gate.Count("left"), 1);
    // A trigger now, it overlaps the wall instead of stopping at it.
    EXPECT_GT(truckObject.transform.Position().z, 12);
    EXPECT_EQ(truck.Count("contact"), 0);
    // The wall spans z = 11.5 to 12.5, so the truck is still inside it when the drive ends and the
    // last event is a stay, not a leave.
    EXPECT_EQ(truck.heard.back().what, "stayed");
    EXPECT_EQ(truck.heard.back().other, "Wall");
}

TEST_F(HandlerTest, RemovingTheOthersColliderInAHandlerEndsItsOverlapsForGood) {
    Recorder& finish = Pickup("FinishBox", 3);
    Recorder& boat = Runner("Boat", 3);
    boat.onTrigger = [](Recorder& self, const std::string& what, engine::Collider& other) {
        // This destroys the collider alone. The object and its recorder live on, which is why the
        // finish box, unlike a destroyed coin, also hears the leave.
        if (what == "entered") self.Destroy(&other);
    };

    Steps(150);

    EXPECT_EQ(boat.Lines(), (std::vector<std::string>{"entered FinishBox", "left FinishBox"}));
    EXPECT_EQ(finish.Lines(), (std::vector<std::string>{"entered Boat", "left Boat"}));
    EXPECT_NE(engine->Object("FinishBox"), nullptr);
    EXPECT_EQ(engine->Object("FinishBox")->GetComponent<engine::Collider>(), nullptr);
}

TEST_F(HandlerTest, DisablingTheOthersObjectInAHandlerLeavesAtOnceAndReenablingEntersAgain) {
    Recorder& coin = Pickup("Coin", 3);
    // The boat starts half a unit from the coin's centre and moves 0.01 per step, so they overlap
    // from the start and still do when the coin is shown again.
    Recorder& boat = Runner("Boat", 0.5f, {0, 0, 2.5f});
    boat.onTrigger = [](Recorder&, const std::string& what, engine::Collider& other) {
        if (what == "entered") other.Object().SetActive(false);
    };

    Steps(3);
    EXPECT_EQ(boat.Lines(), (std::vector<std::string>{"entered Coin", "left Coin"}));
    // The hidden object's behaviours are not told anything.
    EXPECT_EQ(coin.Lines(), std::vector<std::string>{"entered Boat"});
    EXPECT_EQ(boat.heard[0].step, boat.heard[1].step);

    // With the handler still in place, the second enter would hide the coin again.
    boat.onTrigger = nullptr;
    coin.Object().SetActive(true);
    Steps(2);
    EXPECT_EQ(boat.Count("entered"), 2);
}

TEST_F(HandlerTest, AContactReportsEveryPointOnceAndAgainOnlyAfterParting) {
    auto& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    auto& crate = Object("Crate", {0, 1, 0});
    Box(crate, {1, 1, 1});
    Body(crate);
    Recorder& heard = Record(crate);

    Steps(60);
    ASSERT_EQ(heard.Count("contact"), 1);
    EXPECT_GE(heard.firstContactPoints.size(), 3u);  // a box lands on a face
    // At 6 upward, ordinary gravity brings the crate back after about 1.2 s, or 61 steps, well
    // inside the 120 that follow. The count below includes the first landing.
    crate.GetComponent<engine::Rigidbody>()->SetVelocity({0, 6, 0});
    Steps(120);
    EXPECT_EQ(heard.Count("contact"), 2);
}

}  // namespace
}  // namespace physics_test
