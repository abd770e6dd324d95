// The Game 3 track pieces that react to the truck themselves: an obstacle that bursts on contact,
// one that drops away when driven through, and the coin trace. Small scenes with real physics.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "game/runners/DeleteObstacles.h"
#include "game/runners/TrekObstrContakt.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// Passed as the frame length, so that frames convert directly into distance: at 10 units a second
// a mover covers 0.2 units a frame.
constexpr double kStep = 0.02;

// A player-tagged truck and an untagged ball, both driving along +z at 10 units a second toward
// what each test puts in their lanes (x = 0 and x = 10).
std::string Movers() {
    // Gravity is off for both, so they keep their height and lane. The ball repeats the truck's
    // motion without the Player tag and so serves as the counter-check in the tests below.
    return R"({"name": "Truck", "tag": "Player", "position": [0, 1, 0], "components": [
                {"type": "Rigidbody", "useGravity": false, "velocity": [0, 0, 10]}, {"type": "BoxCollider"}]},
              {"name": "Ball", "position": [10, 1, 0], "components": [
                {"type": "Rigidbody", "useGravity": false, "velocity": [0, 0, 10]}, {"type": "SphereCollider"}]})";
}

class TruckHazardsTest : public ::testing::Test {
protected:
    // The objects follow a comma in the scene text, so the string must not be empty. No frame is
    // run here; the test decides how many steps pass before its first check.
    TestEngine& Start(const std::string& objects) {
        content.Write("templates/Puff.json", R"({"name": "Puff"})");
        content.Write("scenes/Track3.json", R"({"objects": [)" + Movers() + "," + objects + "]}");
        test = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        EXPECT_TRUE(test->Load("Track3"));
        return *test;
    }
    ScratchContent content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(TruckHazardsTest, AnObstacleBurstsWhenTheTruckHitsItAndStandsWhenAnythingElseDoes) {
    TestEngine& t = Start(R"({"name": "CrateA", "position": [0, 1, 5], "components": [{"type": "BoxCollider"},
            {"type": "DeleteObstacles", "_victoriEffect": "Puff"}]},
        {"name": "CrateB", "position": [10, 1, 5], "components": [{"type": "BoxCollider"},
            {"type": "DeleteObstacles", "_victoriEffect": "Puff"}]})");
    // In 40 frames of 0.02 s the movers can cover 8 units, enough for both to meet their crates at
    // z = 5. CrateB is therefore hit as well, but by the untagged ball.
    t.Frames(40, kStep);
    EXPECT_EQ(t.Object("CrateA"), nullptr);
    engine::SceneObject* puff = t.Scene().Find("Puff copy");
    ASSERT_NE(puff, nullptr);
    // The effect appears at the crate's own position, not at the point of contact.
    EXPECT_EQ(puff->transform.Position(), (Vec3{0, 1, 5}));
    EXPECT_NE(t.Object("CrateB"), nullptr);
}

TEST_F(TruckHazardsTest, AKnockDownObstacleIsHeldUntilTheTruckDrivesThroughThenFallsThroughEverything) {
    // The body is declared as not kinematic on purpose: if it is kinematic after the first frame,
    // TrekObstrContakt has made it so. The collider is a trigger, so a mover passes through
    // instead of being stopped.
    const char* held =
        R"({"type": "Rigidbody", "isKinematic": false}, {"type": "BoxCollider", "isTrigger": true},
                          {"type": "TrekObstrContakt"})";
    // Cone stands in the truck's lane and Post in the ball's. The floor's top is at y = 0 and it
    // reaches under both lanes, so the cone could rest on it if its collisions were still on.
    TestEngine& t =
        Start(std::string(R"({"name": "Cone", "position": [0, 1, 5], "components": [)") + held + "]}," +
              R"({"name": "Post", "position": [10, 1, 5], "components": [)" + held + "]}," +
              R"({"name": "Floor", "position": [0, -0.5, 5], "scale": [40, 1, 40],
                              "components": [{"type": "BoxCollider"}]})");
    t.Frames(1, kStep);
    auto* cone = t.Object("Cone")->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(t.Object("Cone")->GetComponent<game::TrekObstrContakt>()->_rigidbodyTrek.Get(), cone);
    EXPECT_TRUE(cone->IsKinematic());
    EXPECT_TRUE(cone->DetectCollisions());

    // The truck is at the cone by about 0.5 of these 1.2 seconds. The remaining 0.7 allow a fall
    // of some 2.4 units under ordinary gravity, from height 1 to below the -1 asked for.
    t.Frames(60, kStep);
    EXPECT_FALSE(cone->IsKinematic());
    EXPECT_FALSE(cone->DetectCollisions());
    // Falling with collisions off: the floor does not hold it.
    EXPECT_LT(t.Object("Cone")->transform.Position().y, -1);
    // The ball has driven through the post by now, so its unchanged state and exact position show
    // that an untagged body does not release it.
    auto* post = t.Object("Post")->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(post->IsKinematic());
    EXPECT_EQ(t.Object("Post")->transform.Position(), (Vec3{10, 1, 5}));
}

TEST_F(TruckHazardsTest, TheCoinTraceLogsOnlyForThePlayer) {
    TestEngine& t = Start(R"({"name": "CoinA", "position": [0, 1, 5], "components": [
            {"type": "SphereCollider", "isTrigger": true}, {"type": "CoinContact"}]},
        {"name": "CoinB", "position": [10, 1, 5], "components": [
            {"type": "SphereCollider", "isTrigger": true}, {"type": "CoinContact"}]})");
    t.Frames(60, kStep);
    // Both coins are passed within the 12 units driven. One single line means that the ball's coin
    // stayed silent and that the truck's coin logged once, not again at each step of the overlap.
    EXPECT_EQ(t.Log().Matching("999999").size(), 1u);
}

}  // namespace
