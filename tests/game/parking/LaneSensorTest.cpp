// Lane sensors: every physics step each truck or barrier inside nudges the guarded truck away
// along the sensor's axis and raises its event; an exit lane of its axis switches the drive on.
// DragObjectZ trucks lock on the z events until a release of their own.
#include <gtest/gtest.h>

#include <memory>

#include "game/parking/DragObjectZ.h"
#include "game/parking/LaneSensor.h"
#include "game/parking/MoveCarParking.h"
#include "tests/game/parking/LotScratch.h"
#include "tests/game/parking/ParkingPlay.h"

namespace {

using namespace parking_test;
using testing_support::TestEngine;

// Checks lane sensors by placing one over barriers or an exit lane, away from the truck it guards,
// and measuring what a single physics step does to that truck. Frames of this length run one step
// each, so position changes and event counts can be compared per step. StartLot builds the scene
// and engine, Raised counts a sensor's static event, and ExpectNudges runs the same cases for all
// four sensor types. The last test uses such an event to lock a draggable truck that the sensor
// does not guard.
constexpr double kStep = 0.02;  // one physics step a frame

template <class S>
struct Raised {
    // Subscribes under its own address, so the object has to stay in place until the destructor
    // removes the same callback from the event, which outlives it.
    explicit Raised(engine::StaticEvent<S>& event_) : event(event_) {
        event.Subscribe(engine::Callback::Of<&Raised::Count>(this));
    }
    ~Raised() { event.Unsubscribe(engine::Callback::Of<&Raised::Count>(this)); }
    void Count() { ++count; }
    engine::StaticEvent<S>& event;
    int count = 0;
};

// The sensor is a root object with a kinematic body, not a child of the truck, so nudging the
// truck never carries it off the barriers and each step sees the same overlaps.
Json SensorObject(const std::string& type, const std::string& field, Json position) {
    return {{"name", "Sensor"},
            {"position", std::move(position)},
            {"components",
             {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
              Box({0.4, 0.4, 0.4}, true),
              {{"type", type}, {field, "Guarded"}}}}};
}

// It has no body or collider and the lot has no waypoint path, so even with its drive switched on,
// the nudges are what move it.
Json Guarded() {
    return {{"name", "Guarded"}, {"position", {0, 0.3, -3}}, {"components", {{{"type", "MoveCarParking"}}}}};
}

// The caller owns the content and must declare it before the engine, so that it is destroyed after
// it. The load check is an EXPECT because a gtest ASSERT cannot be used in a function that returns
// a value.
std::unique_ptr<TestEngine> StartLot(std::unique_ptr<LotScratch>& content, Json objects) {
    Json scene = LotBase();
    for (Json& object : objects)
        scene.push_back(std::move(object));
    content = std::make_unique<LotScratch>(scene);
    auto test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content->Root()});
    EXPECT_TRUE(test->Load("Lot"));
    return test;
}

// The axis is 0 for x and 2 for z, and the nudge is the signed distance per barrier per step: two
// barriers at -0.3 must move the truck by -0.6.
template <class S>
void ExpectNudges(const char* type, const char* field, int axis, float nudge, engine::StaticEvent<S>& event) {
    SCOPED_TRACE(type);
    struct Case {
        int barriers;
        bool lane;
    };
    for (Case c : {Case{1, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(std::to_string(c.barriers) + (c.lane ? " and a lane" : ""));
        Json objects = {Guarded(), SensorObject(type, field, {2, 0.3, 2})};
        // The second obstacle is tagged Truck so that both tags are covered. It spans x 1.95 to
        // 2.25 and the first 1.85 to 2.15, so both overlap the sensor's 1.8 to 2.2.
        for (int i = 0; i < c.barriers; ++i)
            objects.push_back(Static("Barrier" + std::to_string(i), i ? "Truck" : "Barrier",
                                     {2.0f + 0.1f * static_cast<float>(i), 0.3f, 2}, {0.3, 0.3, 0.3}, false));
        if (c.lane)
            objects.push_back(
                Static("Lane", axis == 0 ? "FinishX" : "FinishZ", {2, 0.3, 2}, {1, 1, 1}, true));
        std::unique_ptr<LotScratch> content;
        auto test = StartLot(content, objects);
        Raised<S> raised(event);
        // The overlaps settle first; the step measured below then shows the repeated effect and
        // not just the entry.
        test->Frames(2, kStep);
        engine::SceneObject& guarded = *test->Object("Guarded");
        EXPECT_EQ(guarded.GetComponent<game::MoveCarParking>()->IsEnabled(), c.lane)
            << "switched off at start";
        engine::Vec3 before = guarded.transform.Position();
        int raisedBefore = raised.count;
        test->Frames(1, kStep);
        engine::Vec3 moved = guarded.transform.Position() - before;
        EXPECT_NEAR(axis == 0 ? moved.x : moved.z, nudge * static_cast<float>(c.barriers), 1e-4f);
        EXPECT_NEAR(axis == 0 ? moved.z : moved.x, 0.0f, 1e-6f);
        EXPECT_EQ(raised.count - raisedBefore, c.barriers) << "raised for each one inside, every step";
    }
}

// In the Truck helper, Back sits at the negative end and Forward at the positive one, so these
// signs push a truck away from whatever its sensor touches.
TEST(LaneSensor, EachSensorNudgesItsTruckAlongItsAxisForEveryTruckOrBarrierInside) {
    ExpectNudges("CollisionBackX", "moveCarBack", 0, 0.3f, game::CollisionBackX::OnTriggerBackX);
    ExpectNudges("CollisionForwardX", "moveCarForward", 0, -0.3f, game::CollisionForwardX::OnTriggerForwardX);
    ExpectNudges("CollisionBackZ", "moveCarBack", 2, 0.3f, game::CollisionBackZ::OnTriggerBackZ);
    ExpectNudges("CollisionForwardZ", "moveCarForward", 2, -0.3f, game::CollisionForwardZ::OnTriggerForwardZ);
}

TEST(LaneSensor, AnExitLaneOfTheOtherAxisSwitchesNothing) {
    std::unique_ptr<LotScratch> content;
    auto test = StartLot(content, {Guarded(), SensorObject("CollisionBackX", "moveCarBack", {2, 0.3, 2}),
                                   Static("Lane", "FinishZ", {2, 0.3, 2}, {1, 1, 1}, true)});
    test->Frames(3, kStep);
    EXPECT_FALSE(test->Object("Guarded")->GetComponent<game::MoveCarParking>()->IsEnabled());
    EXPECT_EQ(test->Object("Guarded")->transform.Position().x, 0.0f);
}

TEST(DragObjectZ, AZSensorHitLocksTheDragUntilTheTrucksOwnRelease) {
    Json truck = {{"name", "TruckZ"},
                  {"position", {0, 0.3, 0}},
                  {"components", {Box({0.8, 0.5, 1.8}), {{"type", "DragObjectZ"}}}}};
    std::unique_ptr<LotScratch> content;
    auto test =
        StartLot(content, {truck, Guarded(), SensorObject("CollisionForwardZ", "moveCarForward", {3, 0.3, 3}),
                           Static("Barrier", "Barrier", {3, 0.3, 3}, {0.3, 0.3, 0.3}, false)});
    test->Frames(2, kStep);
    // A sensor raises its event every step while the barrier is inside, so left active it would
    // lock the truck again after the release.
    test->Object("Sensor")->SetActive(false);
    auto& z = *test->Object("TruckZ")->GetComponent<game::DragObjectZ>();
    EXPECT_FALSE(z.movebelZ);

    engine::Input& input = test->Get().GetInput();
    auto drag = [&](float toZ) {
        input.QueuePointer(engine::PointerAction::Down,
                           test->ScreenPoint(test->Object("TruckZ")->transform.Position()));
        test->Frames(1);
        input.QueuePointer(engine::PointerAction::Move, test->ScreenPoint({0, 0.3f, toZ}));
        test->Frames(3);
        // Read while the finger is still down, so the result is where the drag brought the truck,
        // before the release has any effect.
        float reached = test->Object("TruckZ")->transform.Position().z;
        input.QueuePointer(engine::PointerAction::Up, test->ScreenPoint({0, 0.3f, toZ}));
        test->Frames(1);
        return reached;
    };
    EXPECT_EQ(drag(2), 0.0f) << "the first press does not move it";
    EXPECT_TRUE(z.movebelZ) << "its release unlocks it";
    EXPECT_NEAR(drag(-1.5f), -1.5f, 1e-3f) << "the second follows the finger on z";
    EXPECT_EQ(test->Object("TruckZ")->transform.Position().x, 0.0f);
}

}  // namespace
