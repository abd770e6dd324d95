// A parked truck under a finger: the push of five times the pointer's own coordinate, crashes that
// stop it, exit lanes of its own axis that hand it over, and finish gates that count it once each,
// its lane sensors included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/parking/FinishFx.h"
#include "game/parking/MoveCarParking.h"
#include "tests/game/parking/LotScratch.h"
#include "tests/game/parking/ParkingPlay.h"

namespace {

using namespace parking_test;
using testing_support::TestEngine;

class DragObjectParkingTest : public ::testing::Test {
protected:
    // Adds the given objects to the base lot and loads it in a new engine. A test may call this
    // once per case; bodies and sounds then start afresh, and references taken before the call are
    // no longer valid.
    void Start(Json objects) {
        Json scene = LotBase();
        for (Json& object : objects)
            scene.push_back(std::move(object));
        content = std::make_unique<LotScratch>(scene);
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content->Root()});
        ASSERT_TRUE(test->Load("Lot"));
        test->Frames(1);
    }
    // Looked up and used unchecked, so the name has to belong to an object with a body.
    engine::Rigidbody& Body(const std::string& name) {
        return *test->Object(name)->GetComponent<engine::Rigidbody>();
    }
    // Covers the time since the last Start, as each one brings a new engine.
    int Count(const std::string& clip) {
        int count = 0;
        for (const std::string& name : test->Audio().ClipNames())
            count += name == clip ? 1 : 0;
        return count;
    }
    // Takes a world point and turns it into screen pixels. The press is only queued and takes
    // effect in the next frame.
    void Press(engine::Vec3 world) {
        test->Get().GetInput().QueuePointer(engine::PointerAction::Down, test->ScreenPoint(world));
    }
    void Release(engine::Vec3 world) {
        test->Get().GetInput().QueuePointer(engine::PointerAction::Up, test->ScreenPoint(world));
    }

    // Built first, because the engine needs its root folder, and declared first, so that it is
    // destroyed last.
    std::unique_ptr<LotScratch> content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(DragObjectParkingTest, EachHeldFramePushesByFiveTimesThePointersCoordinate) {
    struct Case {
        float pointerX;
        float speedPerFrame;  // mass 2: an impulse of 5 x gives 2.5 x a frame
    };
    // At x = 2 the impulse is 10, and mass 2 turns it into a speed of 5; at x = -1 it is -5 and
    // gives -2.5. At 0 there is no push at all, however long the finger stays.
    for (Case c : {Case{2, 5}, Case{0, 0}, Case{-1, -2.5f}}) {
        SCOPED_TRACE(c.pointerX);
        // The truck is placed under the pointer, so the press hits it for each x that is tried.
        Start({Truck("Truck", {c.pointerX, 0.3, 0}, "MoveX", false, 2)});
        Press({c.pointerX, 0.3f, 0});
        test->Frames(1);
        EXPECT_EQ(Body("Truck").Velocity().x, 0.0f) << "the press itself is no drag";
        test->Frames(1);
        EXPECT_NEAR(Body("Truck").Velocity().x, c.speedPerFrame, 1e-3f);
        // With the frame before, these make three pushes, and they add up: 15 for the pointer at x
        // = 2.
        test->Frames(2);  // held still: the push comes again every frame
        EXPECT_NEAR(Body("Truck").Velocity().x, 3 * c.speedPerFrame, 1e-3f);
        EXPECT_EQ(Body("Truck").Velocity().z, 0.0f);
    }
}

TEST_F(DragObjectParkingTest, AnAxisOtherThanXOrZNeverMovesTheTruck) {
    // Both x and z are away from 0, so a push along either axis would show up as speed.
    Start({Truck("Truck", {2, 0.3, 1}, "Sideways")});
    EXPECT_EQ(test->Log().Matching("unknown enemyType 'Sideways'").size(), 1u);
    Press({2, 0.3f, 1});
    test->Frames(5);
    EXPECT_EQ(Body("Truck").Velocity().Length(), 0.0f);
}

TEST_F(DragObjectParkingTest, DragObjectXSetsTheSpeedAndOnlySwitchesTheDriveOn) {
    Json truck = Truck("Truck", {1.5, 0.3, 0}, "MoveX");
    // Replaces the third component of the truck that the helper builds, which relies on the order
    // the helper lists them in.
    truck["components"][2] = {{"type", "DragObjectX"}, {"_scoreMove", 2}};
    Start({truck, Static("Lane", "FinishX", {4, 0.3, 0}, {0.5, 1, 1}, true)});
    auto* drive = test->Object("Truck")->GetComponent<game::MoveCarParking>();
    EXPECT_FALSE(drive->IsEnabled());
    Press({1.5f, 0.3f, 0});
    // The first frame takes the press and the second is the first drag: 2 x 1.5 gives a speed of
    // 3.
    test->Frames(2);
    EXPECT_NEAR(Body("Truck").Velocity().x, 3.0f, 1e-3f) << "2 x the pointer's x, not an impulse";
    // Here the speed is set and not added to, so two more frames leave it at 3 where impulses
    // would have raised it.
    test->Frames(2);
    EXPECT_NEAR(Body("Truck").Velocity().x, 3.0f, 1e-3f) << "the same while the finger holds still";
    // 40 frames at speed 3 are about 2 units, which brings the truck from near 1.65 into the lane
    // that begins at 3.75.
    test->Frames(40);
    EXPECT_TRUE(drive->IsEnabled()) << "its x lane switched the drive on";
    // Only the drive is switched on: the body stays dynamic and no brakes sound, unlike the full
    // handover tested further down.
    EXPECT_FALSE(Body("Truck").IsKinematic());
    EXPECT_EQ(Count("brakes"), 0);
}

TEST_F(DragObjectParkingTest, ABarrierStopsTheTruckWithACrashAndAHeldFingerPushesOnAtOnce) {
    Start({Truck("Truck", {0, 0.3, 0}, "MoveX", false, 20),
           Static("Wall", "Barrier", {3, 0.3, 0}, {0.4, 1, 3}, false)});
    // Pressed at x = 0 the truck gets no push, so nothing moves until the finger goes to 4. From
    // then on each frame adds 5 x 4 / 20, a speed of 1.
    Press({0, 0.3f, 0});
    test->Frames(1);
    test->Get().GetInput().QueuePointer(engine::PointerAction::Move, test->ScreenPoint({4, 0.3f, 0}));
    int frame = 0;
    // Waits for the crash but gives up after 120 frames, so a truck that never hits ends in the
    // failed check below and not in an endless loop.
    while (Count("crash") == 0 && frame++ < 120)
        test->Frames(1);
    ASSERT_EQ(Count("crash"), 1) << "one crash for the new contact";
    // The near face of the wall is at 2.8, so a centre below 2.2 leaves at least 0.6 for the front
    // half of the truck.
    EXPECT_LT(test->Object("Truck")->transform.Position().x, 2.2f) << "stopped at the wall";
    test->Frames(1);
    EXPECT_GT(Body("Truck").Velocity().x, 0.0f) << "pushed again while held";
    test->Frames(30);
    EXPECT_EQ(Count("crash"), 1) << "pressing on against the wall is one contact";
}

TEST_F(DragObjectParkingTest, OnlyAnExitLaneOfItsOwnAxisHandsTheTruckOver) {
    struct Case {
        const char* axis;
        const char* laneTag;
        bool handedOver;
    };
    for (Case c : {Case{"MoveX", "FinishX", true}, Case{"MoveX", "FinishZ", false},
                   Case{"MoveZ", "FinishZ", true}, Case{"MoveZ", "FinishX", false}}) {
        SCOPED_TRACE(std::string(c.axis) + " in " + c.laneTag);
        // The lane is 3 units wide and centred on the truck, so they overlap from the start and no
        // drag is needed.
        Start({Truck("Truck", {0, 0.3, 0}, c.axis), Static("Lane", c.laneTag, {0, 0.3, 0}, {3, 1, 3}, true)});
        test->Frames(2);
        auto& truck = *test->Object("Truck");
        // A handover changes four things together: the drive goes on, the body becomes kinematic,
        // the collider becomes a trigger and the brakes sound once. In a lane of the other axis
        // none of them may happen.
        EXPECT_EQ(truck.GetComponent<game::MoveCarParking>()->IsEnabled(), c.handedOver);
        EXPECT_EQ(Body("Truck").IsKinematic(), c.handedOver);
        EXPECT_EQ(truck.GetComponent<engine::BoxCollider>()->IsTrigger(), c.handedOver);
        EXPECT_EQ(Count("brakes"), c.handedOver ? 1 : 0);
    }
}

TEST_F(DragObjectParkingTest, ATruckWithItsSensorsCountsOncePerGate) {
    for (int gates : {1, 2}) {
        SCOPED_TRACE(gates);
        // The truck starts inside its exit lane, so it is handed over at once and follows the path
        // to x = 9 without a finger.
        Json objects = {Truck("Truck", {-3, 0.3, 0}, "MoveX", true),
                        Static("Lane", "FinishX", {-3, 0.3, 0}, {0.5, 1, 1}, true),
                        Path("WaypointsCar_0", {{{8, 0.3f, 0}}, {{9, 0.3f, 0}}}),
                        Path("WaypointsCar_1", {{{9, 0.3f, 0}}})};
        // The gates stand at x = 0 and x = 3, both between the start at -3 and the path's first
        // point at 8.
        for (int gate = 0; gate < gates; ++gate)
            objects.push_back(Static("Gate" + std::to_string(gate), "Untagged",
                                     {static_cast<float>(gate) * 3.0f, 0.3f, 0}, {0.2, 1, 1}, true,
                                     Json::array({{{"type", "FinishFx"}}})));
        // Made anew in each pass, so the finishes of the one-gate run do not carry into the
        // two-gate run.
        FinishCounter counter;
        Start(objects);
        // 15 units of driving time for the 12 units from -3 to 9, which leaves some to spare.
        test->Seconds(1.5);  // 10 units a second: through every gate and on to the path's end
        EXPECT_GT(test->Object("Truck")->transform.Position().x, 7.5f) << "it drove its path";
        EXPECT_EQ(counter.finishes, gates) << "its sensors crossed the gates too, and counted for nothing";
        EXPECT_EQ(Count("finish_chime"), gates);
    }
}

TEST_F(DragObjectParkingTest, LaneSensorsRideAlongWithTheirTruck) {
    Start({Truck("Truck", {0, 0.3, 0}, "MoveX", true)});
    // Sets the speed directly: 5 units a second for 24 frames of 1/60 s is 2 units, which should
    // take the sensor from 0.6 to 2.6.
    Body("Truck").SetVelocity({5, 0, 0});
    test->Frames(24);  // 0.4 s: two units along x
    engine::SceneObject& sensor = *test->Object("Truck/SensorForward");
    auto* collider = sensor.GetComponent<engine::Collider>();
    // Asks the physics for the colliders in a tiny box and looks for the sensor among them. Only
    // the first count entries were filled in; the rest of the array is null.
    auto found = [&](engine::Vec3 at) {
        std::array<engine::Collider*, 8> hits{};
        int count = engine::Physics::OverlapBox(test->Scene(), at, {0.05f, 0.05f, 0.05f}, hits);
        return std::find(hits.begin(), hits.begin() + count, collider) != hits.begin() + count;
    };
    EXPECT_NEAR(sensor.transform.Position().x, 2.6f, 0.1f);
    EXPECT_TRUE(found(sensor.transform.Position())) << "the sensor's volume is where the truck took it";
    EXPECT_FALSE(found({0.6f, 0.3f, 0})) << "and not where it started";
}

}  // namespace
