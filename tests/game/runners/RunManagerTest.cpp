// The run-manager family on a small scene with a stand-in vehicle, so both twins' rules can be
// driven directly: panels, the coin wallet, and the speed readout rounded at every speed event.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/runners/RunManager.h"
#include "game/runners/SpeedText.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// A vehicle that the test drives by hand: it declares the events a run manager listens to.
class StandInTruck {
public:
    // The events are static, so they outlive the scene and the engine of one test. A handler left
    // behind would still be subscribed when the next test raises the event.
    static inline engine::StaticEvent<StandInTruck> OnGameOver, OnGameRestart, OnCoin, OnSpeed;
    static inline float figure = 0;
    static void GameOver() { OnGameOver.Raise(); }
    static void Restart() { OnGameRestart.Raise(); }
    static void Coin() { OnCoin.Raise(); }
    // The event carries no value, so the figure is stored first. Raised the other way round, a
    // listener reading SpeedFigure() would see the previous speed.
    static void Speed(float value) {
        figure = value;
        OnSpeed.Raise();
    }
};

// The rules handed to the RunManager template at compile time: whose events to follow, which store
// key holds the coins, and where the speed figure and its event come from.
struct StandInRun {
    using Vehicle = StandInTruck;
    static constexpr std::string_view kCoinKey = "CoinGame3";
    static constexpr bool kFollowsSpeed = true;
    static float SpeedFigure() { return StandInTruck::figure; }
    static engine::StaticEvent<StandInTruck>& SpeedEvent() { return StandInTruck::OnSpeed; }
};

class StandInManager : public game::RunManager<StandInRun> {
public:
    // Passes the inherited fields on to the schema, so that the scene text in SetUp can fill them
    // by name, as it does with coinText.
    static void Describe(engine::Schema<StandInManager>& schema) { DescribeFields(schema); }
};

class RunManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/Run.json", R"({"objects": [
            {"name": "Done", "components": [{"type": "UiRect"}]},
            {"name": "Again", "components": [{"type": "UiRect"}]},
            {"name": "Coins", "components": [{"type": "TextLabel", "text": "?"}]},
            {"name": "Speed", "components": [{"type": "TextLabel", "text": "?"}]},
            {"name": "Manager", "components": [{"type": "StandInManager", "_levelComplete": "Done",
                "_levelRestart": "Again", "coinText": "Coins", "speedCaunt": "Speed"}]}]})");
        // This static keeps its value between tests, so it is set again before each load. A half
        // is chosen because rounding would show: 29.5 stays "29.5" at the start but turns into
        // "30" at a speed event.
        StandInTruck::figure = 29.5f;
        test = std::make_unique<TestEngine>(
            TestEngineOptions{.content = content.Root(), .registerTypes = [](engine::Registry& registry) {
                                  registry.Register<StandInManager>("StandInManager");
                              }});
        // The coins go into the store before the load, since the manager shows the stored count at
        // its start. The "?" in the labels proves that the text was written by the manager.
        test->Get().Settings().SetInt("CoinGame3", 7);
        ASSERT_TRUE(test->Load("Run"));
        test->Frames(1);
    }
    std::string Text(std::string_view path) {
        return test->Object(path)->GetComponent<engine::TextLabel>()->text;
    }
    bool Shown(std::string_view path) { return test->Object(path)->ActiveSelf(); }

    ScratchContent content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(RunManagerTest, StartsWithHiddenPanelsTheStoredCoinsAndTheUnroundedFigure) {
    EXPECT_FALSE(Shown("Done"));
    EXPECT_FALSE(Shown("Again"));
    EXPECT_EQ(Text("Coins"), "7");
    EXPECT_EQ(Text("Speed"), "29.5");
}

// The two panels do not exclude each other, and neither ends the count: 7 stored coins become 8
// before the panels and 9 after both.
TEST_F(RunManagerTest, ShowsBothPanelsWhenBothEventsComeAndCountsCoinsIntoTheStore) {
    StandInTruck::Coin();
    EXPECT_EQ(Text("Coins"), "8");
    EXPECT_EQ(test->Get().Settings().GetInt("CoinGame3"), 8);
    StandInTruck::Restart();
    EXPECT_TRUE(Shown("Again"));
    StandInTruck::GameOver();
    EXPECT_TRUE(Shown("Done"));
    StandInTruck::Coin();  // after a panel: counted like any other
    EXPECT_EQ(test->Get().Settings().GetInt("CoinGame3"), 9);
}

// A wallet at the top of the range once wrapped to -2147483648 with the next coin.
TEST_F(RunManagerTest, CoinsStopAtTheLargestCount) {
    // One below the limit, so that the first coin reaches 2147483647 and the second has to leave
    // it there. The reload makes a manager start from this count instead of the 7 of SetUp.
    test->Get().Settings().SetInt("CoinGame3", INT32_MAX - 1);
    test->Get().ReloadScene();
    test->Frames(2);
    StandInTruck::Coin();
    StandInTruck::Coin();
    EXPECT_EQ(test->Get().Settings().GetInt("CoinGame3"), INT32_MAX);
    EXPECT_EQ(Text("Coins"), "2147483647");
}

// Halves go to the even neighbour: 29.5 gives 30 but 28.5 gives 28, and -2.5 gives -2. The case
// -0.05 also demands that a figure rounded to zero loses its minus sign.
TEST_F(RunManagerTest, SpeedEventsShowTheFigureRoundedHalfToEven) {
    const struct {
        float figure;
        const char* shown;
    } cases[] = {{29.5f, "30"}, {28.5f, "28"}, {12.5f, "12"}, {13.5f, "14"}, {2.4f, "2"},
                 {2.6f, "3"},   {-2.5f, "-2"}, {-0.05f, "0"}, {30, "30"}};
    for (const auto& c : cases) {
        StandInTruck::Speed(c.figure);
        EXPECT_EQ(Text("Speed"), c.shown) << c.figure;
    }
}

TEST_F(RunManagerTest, ADisabledManagerHearsNothingAndLeavesNoSubscriptionBehind) {
    test->Object("Manager")->SetActive(false);
    StandInTruck::Coin();
    StandInTruck::GameOver();
    StandInTruck::Speed(50);
    EXPECT_EQ(Text("Coins"), "7");
    EXPECT_FALSE(Shown("Done"));
    EXPECT_EQ(Text("Speed"), "29.5");
    // Switched on again before the teardown, so that the zero counts below show that destroying an
    // active manager unsubscribes it, not just that disabling it does.
    test->Object("Manager")->SetActive(true);
    test.reset();
    EXPECT_EQ(StandInTruck::OnCoin.SubscriberCount(), 0u);
    EXPECT_EQ(StandInTruck::OnSpeed.SubscriberCount(), 0u);
}

TEST(SpeedText, WritesThePlainFigureWithoutRounding) {
    EXPECT_EQ(game::SpeedText(30), "30");
    EXPECT_EQ(game::SpeedText(12.5f), "12.5");
    EXPECT_EQ(game::SpeedText(0), "0");
    // As a float 30.1 is really about 30.1000004, so the text has to be cut to the digits that
    // matter for a float.
    EXPECT_EQ(game::SpeedText(30.1f), "30.1");
}

}  // namespace
