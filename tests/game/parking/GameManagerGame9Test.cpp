// The parking run manager's count of trucks through the finish gates, the gates' confetti, and the
// random scenery.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "game/parking/FinishFx.h"
#include "game/parking/GameManagerGame9ParkingJam.h"
#include "tests/game/parking/LotScratch.h"

namespace {

using namespace parking_test;
using testing_support::TestEngine;

// Builds a small lot in scratch content and runs it in a test engine to check what happens when
// trucks reach the finish gate. Start lays out a panel, a confetti object, one wide trigger gate
// and a row of trucks, then steps two frames so the scene is running before a test looks at it.
// IntoGate places a truck's body inside the gate, and the frames stepped after it let the gate and
// the manager respond. The last test needs no lot and builds its own scene of three hidden models.
class GameManagerGame9 : public ::testing::Test {
protected:
    void Start(int trucks) {
        Json scene = LotBase();
        // The panel and the confetti start active in the scene data, so finding them hidden later
        // shows that the running game hid them.
        scene.push_back({{"name", "Panel"}, {"active", true}});
        scene.push_back({{"name", "Confetti"}, {"active", true}});
        scene.push_back(Static("Gate", "Untagged", {0, 0.3, 4}, {8, 1, 0.4}, true,
                               Json::array({{{"type", "FinishFx"}, {"confettiExplosion", {"Confetti"}}}})));
        // Trucks stand 2 units apart from x = -3, so three of them are at -3, -1 and 1, within the
        // gate's span of -4 to 4.
        for (int i = 0; i < trucks; ++i)
            scene.push_back(Truck("Truck" + std::to_string(i),
                                  {-3.0f + 2.0f * static_cast<float>(i), 0.3f, -3}, "MoveZ"));
        scene.push_back(
            {{"name", "GameManager"},
             {"components", {{{"type", "GameManagerGame9ParkingJam"}, {"_levelComplete", "Panel"}}}}});
        content = std::make_unique<LotScratch>(scene);
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content->Root()});
        ASSERT_TRUE(test->Load("Lot"));
        test->Frames(2);
    }
    /// Puts truck `i` into the gate, as if it had driven there.
    void IntoGate(int i) {
        auto* truck = test->Object("Truck" + std::to_string(i));
        truck->GetComponent<engine::Rigidbody>()->SetPosition({truck->transform.Position().x, 0.3f, 4});
    }
    bool PanelShown() { return test->Object("Panel")->ActiveSelf(); }
    bool ConfettiShown() { return test->Object("Confetti")->ActiveSelf(); }
    game::GameManagerGame9ParkingJam& Manager() {
        return *test->Object("GameManager")->GetComponent<game::GameManagerGame9ParkingJam>();
    }

    // Members are destroyed in reverse order, so the engine goes before the content it was pointed
    // at.
    std::unique_ptr<LotScratch> content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(GameManagerGame9, ThePanelShowsOneAndAHalfSecondsAfterTheLastTruck) {
    Start(3);
    EXPECT_EQ(Manager()._startcountTruck, 3);
    EXPECT_FALSE(PanelShown()) << "hidden at scene start";
    EXPECT_FALSE(ConfettiShown());
    IntoGate(0);
    test->Frames(2);
    EXPECT_EQ(test->Log().Matching("_startcountTruck"), std::vector<std::string>{"3_startcountTruck"});
    EXPECT_EQ(test->Log().Matching("_finishcountTruck"), std::vector<std::string>{"1_finishcountTruck"});
    EXPECT_TRUE(ConfettiShown());
    IntoGate(1);
    // Two seconds outlasts the 1.5 s delay, so a panel wrongly started by the second truck would
    // be visible by now.
    test->Seconds(2.0);
    EXPECT_FALSE(PanelShown()) << "two of three";
    EXPECT_FALSE(ConfettiShown()) << "hidden again 1.5 s after the burst";
    IntoGate(2);
    test->Frames(2);
    test->Seconds(1.4);
    EXPECT_FALSE(PanelShown());
    test->Seconds(0.15);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Manager()._finishcountTruck, 3);
}

TEST_F(GameManagerGame9, TrucksThroughAGateInOneStepAreAllCounted) {
    Start(2);
    // Both bodies are moved before a frame runs, so the gate meets them together.
    IntoGate(0);
    IntoGate(1);
    test->Frames(2);
    EXPECT_EQ(Manager()._finishcountTruck, 2);
    test->Seconds(1.6);
    EXPECT_TRUE(PanelShown());
}

TEST_F(GameManagerGame9, AGateBurstAgainKeepsItsFirstHide) {
    Start(0);
    auto& gate = *test->Object("Gate")->GetComponent<game::FinishFx>();
    gate.ExplodeFinish();
    test->Seconds(1.0);
    gate.ExplodeFinish();
    EXPECT_TRUE(ConfettiShown());
    // The clock is now at 1.55 s: the hide from the first burst fell due at 1.5 s, the one from
    // the second is due at 2.5 s.
    test->Seconds(0.55);
    EXPECT_FALSE(ConfettiShown()) << "the first hide ran at its own time";
    gate.ExplodeFinish();  // shown once more; the second hide is still due, a second later
    test->Seconds(1.0);
    EXPECT_FALSE(ConfettiShown());
}

TEST(RenderTrackG9, ShowsOneOfItsModels) {
    Json scene =
        Json::array({{{"name", "A"}, {"active", false}},
                     {{"name", "B"}, {"active", false}},
                     {{"name", "C"}, {"active", false}},
                     {{"name", "Scenery"},
                      {"components", {{{"type", "RenderTrackG9"}, {"_trackModel", {"A", "B", "C"}}}}}}});
    LotScratch content(scene);
    // The test fixes no particular model, only that each seed leaves exactly one of the three
    // active.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::Seed(seed);
        TestEngine test({.content = content.Root()});
        ASSERT_TRUE(test.Load("Lot"));
        test.Frames(1);
        int shown = 0;
        for (const char* name : {"A", "B", "C"})
            shown += test.Object(name)->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

}  // namespace
