// The exit drive along a path of waypoints: straight to each in turn, turning toward it, and the
// stop test through the process-wide counters, which hold for the path whose scene start ran last.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/parking/MoveCarParking.h"
#include "game/parking/Waypoints.h"
#include "tests/game/parking/LotScratch.h"

namespace {

using namespace parking_test;
using testing_support::TestEngine;

constexpr double kStep = 0.02;  // one physics step a frame

using Points = std::vector<std::array<float, 3>>;

Points Square(float z) {
    return {{{0, 0, z}}, {{4, 0, z}}, {{4, 0, z + 4}}, {{0, 0, z + 4}}, {{-2, 0, z + 4}}, {{-2, 0, z + 2}}};
}

Json Driver(const std::string& name, int partNum, Json position = {0, 0, -9}, float yaw = 0) {
    return {{"name", name},
            {"position", std::move(position)},
            {"rotation", {0, yaw, 0}},
            {"components",
             {{{"type", "MoveCarParking"}, {"waypoints", {nullptr, nullptr}}, {"partNum", partNum}}}}};
}

class MoveCarParkingTest : public ::testing::Test {
protected:
    void Start(Json objects) {
        content = std::make_unique<LotScratch>(objects);
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content->Root()});
        ASSERT_TRUE(test->Load("Lot"));
    }
    game::MoveCarParking& Drive(const std::string& name) {
        return *test->Object(name)->GetComponent<game::MoveCarParking>();
    }
    engine::Vec3 At(const std::string& name) { return test->Object(name)->transform.Position(); }
    engine::Vec3 Waypoint(const std::string& path, int index) {
        return test->Object(path + "/Waypoint" + std::to_string(index))->transform.Position();
    }

    std::unique_ptr<LotScratch> content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(MoveCarParkingTest, TheLastPathToStartDecidesWhereEveryTruckStops) {
    struct Case {
        int firstCount, secondCount;  // waypoints of WaypointsCar_0 (starts first) and WaypointsCar_1
        int stopsOn0, stopsOn1;       // the waypoint each truck stops on; -1: it never stops
    };
    for (Case c : {Case{4, 4, 3, 3}, Case{4, 6, -1, 5}, Case{6, 4, 3, 3}, Case{1, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.firstCount) + " then " + std::to_string(c.secondCount));
        Points first = Square(-9), second = Square(1);
        first.resize(static_cast<size_t>(c.firstCount));
        second.resize(static_cast<size_t>(c.secondCount));
        Start({Path("WaypointsCar_0", first), Path("WaypointsCar_1", second), Driver("A", 0),
               Driver("B", 1, {0, 0, 1})});
        test->Frames(1, kStep);
        EXPECT_EQ(game::Waypoints::countWaypoint, c.secondCount);
        test->Frames(300, kStep);  // six seconds: 60 units, several laps of an unstopped path
        for (auto [truck, path, stop] :
             {std::tuple{"A", "WaypointsCar_0", c.stopsOn0}, {"B", "WaypointsCar_1", c.stopsOn1}}) {
            SCOPED_TRACE(truck);
            if (stop < 0) {
                EXPECT_EQ(Drive(truck).moveSpeedCat, 10.0f) << "it keeps circling";
                continue;
            }
            EXPECT_EQ(Drive(truck).moveSpeedCat, 0.0f);
            EXPECT_LT((At(truck) - Waypoint(path, stop)).Length(), 1e-4f);
            // Parked, it keeps turning toward the waypoint after the one it reached.
            int next = stop + 1 < (truck[0] == 'A' ? c.firstCount : c.secondCount) ? stop + 1 : 0;
            EXPECT_EQ(Drive(truck).currentWaypoint.Get(),
                      test->Object(std::string(path) + "/Waypoint" + std::to_string(next)));
        }
    }
}

TEST_F(MoveCarParkingTest, EveryWaypointTakesAStepAndLandingTurnsTowardNoRotation) {
    // Facing +x toward waypoints 0.15 and 0.3 ahead: the first step lands on waypoint 0 exactly.
    Start({Path("WaypointsCar_0", {{{0.15f, 0, 0}}, {{0.3f, 0, 0}}, {{5, 0, 0}}}),
           Driver("A", 0, {0, 0, 0}, 90)});
    test->Frames(1, kStep);
    EXPECT_NEAR(At("A").x, 0.15f, 1e-5f) << "within reach, it stops on the waypoint";
    float yaw = test->Object("A")->transform.EulerAngles().y;
    EXPECT_NEAR(yaw, 72.0f, 1.5f) << "about a fifth of the way toward facing +z";
    test->Frames(1, kStep);
    EXPECT_NEAR(At("A").x, 0.3f, 1e-5f) << "the next waypoint only in the next step";
}

TEST_F(MoveCarParkingTest, ATruckOpenAtBothEndsDrivesThePathOutOfTheEndItReached) {
    // WaypointsCar_0 leads out to the right, OutLeft to the left; the truck, facing right, starts
    // driving where its hand-over left it, at one end of its lane or the other.
    for (float x : {3.0f, -3.0f}) {
        SCOPED_TRACE(x);
        Json truck = Driver("A", 0, {x, 0, 0}, 90);
        truck["components"][0]["waypoints"] = {nullptr, nullptr, "OutLeft"};
        truck["components"][0]["otherEndPartNum"] = 2;
        Start({Path("WaypointsCar_0", {{{6, 0, 0}}, {{40, 0, 0}}}), Path("WaypointsCar_1", {{{0, 0, 9}}}),
               Path("OutLeft", {{{-6, 0, 0}}, {{-40, 0, 0}}}), truck});
        test->Frames(1, kStep);
        float way = x > 0 ? 1.0f : -1.0f;
        EXPECT_GT(test->Object("A")->transform.Forward().x * way, 0.99f)
            << "it faces the way it leaves at once";
        test->Frames(299, kStep);
        EXPECT_NEAR(At("A").x, x > 0 ? 40.0f : -40.0f, 1e-3f) << "straight out, never back across the lot";
    }
}

TEST_F(MoveCarParkingTest, AnOtherEndSlotOutsideTheArrayIsRefused) {
    Json truck = Driver("A", 0);
    truck["components"][0]["otherEndPartNum"] = 5;
    content = std::make_unique<LotScratch>(Json{Path("WaypointsCar_0", {{{6, 0, 0}}}), truck});
    test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content->Root()});
    EXPECT_FALSE(test->Load("Lot"));
}

TEST_F(MoveCarParkingTest, WithoutAPathTheTruckStaysWhereItIs) {
    for (int partNum : {0, 1}) {
        SCOPED_TRACE(partNum);
        // Slot 0 is filled by name with a path object that has no children, slot 1 with nothing.
        Start(
            {{{"name", "WaypointsCar_0"}, {"components", {{{"type", "Waypoints"}}}}}, Driver("A", partNum)});
        test->Frames(20, kStep);
        EXPECT_EQ(At("A").z, -9.0f);
        EXPECT_FALSE(Drive("A").currentWaypoint);
    }
}

}  // namespace
