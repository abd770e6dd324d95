// Track dressing: random obstacles and variants, scattered items, traffic, spinners, explosions.
#include <gtest/gtest.h>

#include <memory>

#include <map>

#include "engine/core/Random.h"
#include "game/runners/ItemBigAreaSpawner.h"
#include "game/runners/ObstacleRendering.h"
#include "game/runners/OppContact.h"
#include "game/runners/RendereMoveObstacle.h"
#include "game/runners/RotatorObject.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ExpectNear;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

class TrackHazardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rock and Buoy are given rotations of their own, so the tests can tell whether a copy
        // kept its template's rotation, as scattered items do, or dropped it, as spawn points
        // demand.
        content.Write("templates/Rock.json", R"({"name": "Rock", "rotation": [0, 90, 0]})");
        content.Write("templates/Buoy.json", R"({"name": "Buoy", "rotation": [10, 0, 0]})");
        content.Write("templates/Log.json", R"({"name": "Log"})");
    }
    // Takes the scene's objects as comma-separated JSON and runs one frame, so the components have
    // started when it returns. The engine stays with the fixture, and a second call would replace
    // it and leave the first reference dangling. EXPECT is used because the ASSERT macros need a
    // function that returns nothing.
    TestEngine& Start(const std::string& objects) {
        content.Write("scenes/Dressing.json", R"({"objects": [)" + objects + "]}");
        engine = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        TestEngine& test = *engine;
        EXPECT_TRUE(test.Load("Dressing"));
        test.Frames(1);
        return test;
    }
    ScratchContent content;
    std::unique_ptr<TestEngine> engine;
};

TEST_F(TrackHazardsTest, SpawnPointsPlaceOneRandomObstacleUnturnedAtTheirPlace) {
    std::string points;
    // Odd points use one spawner type and even points its G2 twin, so both share the same
    // statistics. The points are turned by 45 degrees to show that this rotation is not passed on.
    for (int i = 0; i < 300; ++i)
        points += (i ? "," : "") + std::string(R"({"name": "P)") + std::to_string(i) +
                  R"(", "position": [1, 2, 3],
            "rotation": [0, 45, 0], "components": [{"type": ")" +
                  (i % 2 ? "ObstacleRendering" : "ObstacleRenderingG2") +
                  R"(", "_obstacle": ["Rock", "Buoy", "Log"]}]})";
    points += R"(, {"name": "Single", "components": [{"type": "ObstacleRendering", "_obstacle": ["Log"]}]})";
    TestEngine& test = Start(points);

    // With 300 draws from three templates about 100 of each are expected. The margin of 30 is more
    // than three standard deviations of about 8, and a template that was never drawn counts as 0
    // and fails.
    std::map<std::string, int> chosen;
    for (int i = 0; i < 300; ++i) {
        auto* spawner = test.Object("P" + std::to_string(i))->GetComponent<game::ObstacleRendering>();
        ASSERT_TRUE(spawner->_obstacleObject);
        engine::SceneObject& placed = *spawner->_obstacleObject;
        ++chosen[placed.Name()];
        ExpectNear(placed.transform.Position(), {1, 2, 3});
        // Neither the point's 45 degrees nor the template's own rotation may be left in the copy.
        EXPECT_EQ(placed.transform.Rotation(), engine::Quat::Identity());
        EXPECT_EQ(placed.Parent(), nullptr);
    }
    for (const char* name : {"Rock copy", "Buoy copy", "Log copy"})
        EXPECT_NEAR(chosen[name], 100, 30) << name;
    EXPECT_EQ(test.Object("Single")->GetComponent<game::ObstacleRendering>()->_obstacleObject->Name(),
              "Log copy");
}

TEST_F(TrackHazardsTest, VariantSwitchShowsOneHiddenVariantAndLeavesTheOthers) {
    engine::Random::Seed(7);
    // The three variants start inactive, so the one found active was switched on by the component.
    // The object Empty has no list at all and merely has to get through the load and the first
    // frame.
    TestEngine& test = Start(R"({"name": "Switch", "components": [{"type": "RendereMoveObstacle",
            "outputObject": ["Switch/A", "Switch/B", "Switch/C"]}],
        "children": [{"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false}]},
        {"name": "Empty", "components": [{"type": "RendereMoveObstacle"}]})");
    auto& variants = *test.Object("Switch")->GetComponent<game::RendereMoveObstacle>();
    ASSERT_GE(variants.randObject, 0);
    ASSERT_LT(variants.randObject, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(variants.outputObject[static_cast<size_t>(i)]->ActiveSelf(), i == variants.randObject);
}

TEST_F(TrackHazardsTest, ScatterPlacesItemsInsideItsBoxWithTheirOwnTemplateRotation) {
    // The spreads reach to both sides of the spawner: x = 10 with 4 allows 6 to 14, and z = 50
    // with 20 allows 30 to 70. Nothing and Cloud both use the Log template, so a total of exactly
    // 30 logs shows that the request for 0 placed none.
    TestEngine& test =
        Start(R"({"name": "Field", "position": [10, 1, 50], "components": [{"type": "ItemBigAreaSpawner",
            "itemToSpread": ["Rock", "Buoy"], "numItemsToSpawn": 40, "itemXSpread": 4, "itemZSpread": 20}]},
        {"name": "Nothing", "components": [{"type": "ItemBigAreaSpawner", "itemToSpread": ["Log"], "numItemsToSpawn": 0}]},
        {"name": "Cloud", "components": [{"type": "ItemBigAreaSpawner", "itemToSpread": ["Log"], "numItemsToSpawn": 30,
            "itemYSpread": 2, "itemXSpread": 0, "itemZSpread": 0}]})");
    int rocks = 0, buoys = 0, logs = 0;
    // The copies are looked for among the scene's roots, where the spawners stand too; those are
    // passed over by name.
    for (engine::SceneObject* object : test.Scene().Roots()) {
        Vec3 p = object->transform.Position();
        if (object->Name() == "Log copy") {
            ++logs;
            EXPECT_TRUE(p.x == 0 && p.z == 0 && p.y >= -2 && p.y <= 2);
            continue;
        }
        bool rock = object->Name() == "Rock copy";
        if (!rock && object->Name() != "Buoy copy") continue;
        (rock ? rocks : buoys)++;
        EXPECT_TRUE(p.x >= 6 && p.x <= 14 && p.z >= 30 && p.z <= 70) << p.x << " " << p.z;
        EXPECT_EQ(p.y, 1);  // no vertical spread: the spawner's own height
        ExpectNear(object->transform.EulerAngles(), rock ? Vec3{0, 90, 0} : Vec3{10, 0, 0});
    }
    EXPECT_EQ(rocks + buoys, 40);
    // About 20 of each are expected from 40 items, so 5 is a loose bound that only catches a
    // choice stuck on one template.
    EXPECT_GT(rocks, 5);
    EXPECT_GT(buoys, 5);
    EXPECT_EQ(logs, 30);  // and none from the spawner asked for 0
}

TEST_F(TrackHazardsTest, TrafficDrivesAlongItsOwnForwardAndSpinnersTurnInHundredsOfDegrees) {
    TestEngine& test = Start(
        R"({"name": "Car", "rotation": [0, 90, 0], "components": [{"type": "Traffic", "moveTrafficSpeed": 5}]},
        {"name": "Fan", "components": [{"type": "RotatorObject", "speedRotation": [0, 1.8, 0]}]})");
    // Start has already run a frame, so the way is measured from here. Turned by 90 degrees about
    // y, the car's forward is +x, and 5 units a second must show there and not in z.
    Vec3 start = test.Object("Car")->transform.Position();
    test.Seconds(1);
    Vec3 moved = test.Object("Car")->transform.Position() - start;
    // One second of physics steps is 50 of 0.02 s, give or take the step that straddles it.
    EXPECT_NEAR(moved.x, 5, 0.11f);
    EXPECT_NEAR(moved.z, 0, 1e-4f);

    engine::SceneObject& fan = *test.Object("Fan");
    // Undoes the turn of the frame that Start has run, so that the angles below count from zero.
    fan.transform.SetLocalRotation(engine::Quat::Identity());
    test.Frames(30, 0.5 / 30);  // a quarter of the 2 s turn
    // A speedRotation of 1.8 means 180 degrees a second, so half a second gives 90.
    EXPECT_NEAR(fan.transform.EulerAngles().y, 90, 0.01f);
    test.Frames(90, 1.5 / 90);
    // After a full turn the quaternion may come out negated, which is the same rotation with a dot
    // product of -1; hence the absolute value.
    EXPECT_NEAR(std::abs(fan.transform.Rotation().Dot(engine::Quat::Identity())), 1, 1e-5f);
    // Switched off it stands still; back on, it turns from where it stood.
    auto* rotator = fan.GetComponent<game::RotatorObject>();
    // Half a second switched off would have been another 90 degrees. The later check expects 90
    // and not 180, so the missed time is not made up.
    rotator->SetEnabled(false);
    test.Frames(30, 0.5 / 30);
    EXPECT_NEAR(std::abs(fan.transform.Rotation().Dot(engine::Quat::Identity())), 1, 1e-5f);
    rotator->SetEnabled(true);
    test.Frames(30, 0.5 / 30);
    EXPECT_NEAR(fan.transform.EulerAngles().y, 90, 0.01f);
}

TEST_F(TrackHazardsTest, ExplodingObstacleLeavesAnExplosionAboveItForOneAndAHalfSeconds) {
    // Written before Start, because the crate in the scene refers to this template.
    content.Write("templates/Boom.json", R"({"name": "Boom"})");
    TestEngine& test = Start(R"({"name": "Crate", "position": [2, 1, 30],
        "components": [{"type": "OppContact", "explosionShot": "Boom"}]})");
    auto* crate = test.Object("Crate")->GetComponent<game::OppContact>();
    crate->ExplosionShot();
    // Taken from the crate at once, since the crate is gone after the next frame while the
    // explosion lives on.
    engine::SceneObject* boom = crate->cloneexplosionShot.Get();
    ASSERT_NE(boom, nullptr);
    // The crate is at height 1 and the explosion at 9, which is 8 units above it.
    ExpectNear(boom->transform.Position(), {2, 9, 30});
    test.Frames(1);
    EXPECT_EQ(test.Object("Crate"), nullptr);
    // One frame and 1.4 seconds stay below the 1.5 of the explosion's life; another 0.12 goes past
    // it.
    test.Seconds(1.4);
    EXPECT_NE(test.Object("Boom copy"), nullptr);
    test.Seconds(0.12);
    EXPECT_EQ(test.Object("Boom copy"), nullptr);
}

}  // namespace
