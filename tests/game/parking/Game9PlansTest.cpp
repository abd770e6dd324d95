// Every shipped lot played by a finger along its shortest plan, with physics, lane sensors and exit
// drives running: each drag ends where the solver says it ends, every truck leaves through its gate,
// and the level-complete panel shows 1.5 s after the last one, with three stars at par.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/parking/GameManagerGame9ParkingJam.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/ParkingLot.h"
#include "game/parking/ParkingScore.h"
#include "tests/game/parking/ParkingPlay.h"

namespace {

using parking_test::DragTruck;
using parking_test::FinishCounter;
using testing_support::TestEngine;

nlohmann::json Plans() {
    std::ifstream file(std::string(TOYBOX_SOURCE_DIR) + "/tests/game/parking/fixtures/Game9Plans.json");
    return nlohmann::json::parse(file);
}

/// Holds the finger on the truck's exit side until the truck is handed over or has come to rest.
void PlayStep(TestEngine& test, engine::SceneObject& lot, const nlohmann::json& step) {
    engine::SceneObject* truck = lot.FindDescendant("Trucks/" + step["truck"].get<std::string>());
    ASSERT_NE(truck, nullptr);
    auto* body = truck->GetComponent<engine::Rigidbody>();
    engine::Vec2 size = lot.GetComponent<game::ParkingLot>()->lotSize;
    float toward = step["toward"].get<float>();
    engine::Vec3 at = truck->transform.Position();
    engine::Vec3 finger = step["axis"] == "x" ? engine::Vec3{toward * (size.x / 2 - 0.6f), at.y, at.z}
                                              : engine::Vec3{at.x, at.y, toward * (size.y / 2 - 0.6f)};
    int held = 0;
    auto stopped = [&] { return body->IsKinematic() || (++held > 20 && body->Velocity().Length() < 0.01f); };
    // Long enough to cross the largest lot; the truck stops well before.
    DragTruck(test, *truck, finger, 120, stopped);
    for (int frame = 0; frame < 60 && !body->IsKinematic() && body->Velocity().Length() > 0.01f; ++frame)
        test.Frames(1);
}

TEST(Game9Plans, EveryLotIsEmptiedByItsShortestPlan) {
    for (const nlohmann::json& entry : Plans()) {
        const std::string name = entry["template"];
        SCOPED_TRACE(name);
        TestEngine test;
        int level = std::stoi(name.substr(name.size() - 2));
        if (level > 0) test.Get().Settings().SetInt("Game9ParkingJam", level);
        ASSERT_TRUE(test.Load("Game9_ParkingJam"));
        test.Frames(2);
        auto* generator = test.Object("LevelGenerator")->GetComponent<game::LevelGeneratorGame9ParkingJam>();
        ASSERT_TRUE(generator->newlevelCar);
        ASSERT_EQ(generator->newlevelCar->Name(), name + " copy");
        engine::SceneObject& lot = *generator->newlevelCar;
        auto* manager = test.Object("GameManager")->GetComponent<game::GameManagerGame9ParkingJam>();
        FinishCounter counter;

        int exits = 0;
        for (const nlohmann::json& step : entry["plan"]) {
            SCOPED_TRACE(step.dump());
            engine::SceneObject* truck = lot.FindDescendant("Trucks/" + step["truck"].get<std::string>());
            PlayStep(test, lot, step);
            bool leaves = truck->GetComponent<engine::Rigidbody>()->IsKinematic();
            if (!leaves) {
                ASSERT_FALSE(step["ends"].is_null()) << "the solver has it leave";
                engine::Vec3 now = truck->transform.Position();
                EXPECT_NEAR(step["axis"] == "x" ? now.x : now.z, step["ends"].get<float>(), 0.05f);
                continue;
            }
            ASSERT_TRUE(step["ends"].is_null()) << "the solver has it stay";
            ++exits;
            for (int frame = 0; frame < 60 && counter.finishes < exits; ++frame)
                test.Frames(1);
            ASSERT_EQ(counter.finishes, exits) << "the truck drove through its gate";
            EXPECT_FALSE(test.Object("Complete/LevelComplete")->ActiveSelf());
        }
        EXPECT_EQ(exits, manager->_startcountTruck);
        EXPECT_FALSE(test.Object("Complete/LevelComplete")->ActiveSelf());

        // The last gate was passed within the frame just stepped.
        test.Seconds(1.45);
        EXPECT_FALSE(test.Object("Complete/LevelComplete")->ActiveSelf()) << "not before 1.5 s";
        test.Seconds(0.1);
        ASSERT_TRUE(test.Object("Complete/LevelComplete")->ActiveSelf());
        test.Frames(1);
        auto* score = test.Object("GameManager")->GetComponent<game::ParkingScore>();
        EXPECT_EQ(score->moves, entry["par"].get<int>());
        for (int star = 1; star <= 3; ++star)
            EXPECT_TRUE(test.Object("Complete/LevelComplete/Star" + std::to_string(star))->ActiveSelf());
    }
}

}  // namespace
