// The progress bars: squared-distance fill, its clamps and freeze, and the Game 3 bar's lookups.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/runners/ProgressBar.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// The player starts 100 units from the finish, so the full squared distance is 10000 and the fill
// is 1 - remaining² / 10000. The image starts at 0.5, a value no step expects, so a bar that never
// writes its fill can't pass.
constexpr const char* kBarScene = R"({"objects": [
    {"name": "Player", "tag": "Player"},
    {"name": "Finish", "position": [0, 0, 100]},
    {"name": "Bar", "components": [{"type": "Image", "fillMethod": 1, "fillAmount": 0.5},
        {"type": "LevelProgressUI", "uiFillImage": "Bar", "uiStartText": "Bar/From", "uiEndText": "Bar/To",
         "playerTransform": "Player", "endLineTransform": "Finish"}],
     "children": [{"name": "From", "components": [{"type": "TextLabel", "text": "S"}]},
                  {"name": "To", "components": [{"type": "TextLabel", "text": "F"}]}]}]})";

class ProgressBarTest : public ::testing::Test {
protected:
    // Writes the scene before building the engine on that content root, then runs one frame so the
    // bar has started. Templates a scene needs must be written before this call. The returned
    // reference is good until the fixture ends or Start runs again.
    TestEngine& Start(const char* scene) {
        content.Write("scenes/Bar.json", scene);
        engine = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        TestEngine& test = *engine;
        EXPECT_TRUE(test.Load("Bar"));
        test.Frames(1);
        return test;
    }
    // The frame between the move and the reading lets the bar update. The bar carries its fill
    // from one call to the next, so the order of calls matters.
    static float FillAt(TestEngine& test, float z) {
        test.Object("Player")->transform.SetPosition({0, 0, z});
        test.Frames(1);
        return test.Object("Bar")->GetComponent<engine::Image>()->fillAmount;
    }
    // Declared before the engine, so it is destroyed after it: the engine never outlives the
    // content it was given.
    ScratchContent content;
    std::unique_ptr<TestEngine> engine;
};

TEST_F(ProgressBarTest, FillFollowsSquaredDistanceClampedAndFrozenPastTheFinish) {
    TestEngine& test = Start(kBarScene);
    struct Step {
        float z, fill;
    };
    // In order: each step starts where the last one left the bar.
    const Step steps[] = {{50, 0.75f}, {0, 0},   {-10, 0}, {75, 0.9375f},
                          {100, 1},    {120, 1}, {150, 1}, {90, 0.99f}};
    // At 75 there are 25 left: 1 - 625 / 10000 = 0.9375. At -10 the formula gives 1 - 12100 /
    // 10000 = -0.21, clamped to 0. At 120 it would give 0.96, yet the bar keeps the 1 it reached
    // at 100; back at 90 it follows the formula again, with 0.99.
    for (const Step& step : steps) {
        SCOPED_TRACE("z " + std::to_string(step.z));
        EXPECT_NEAR(FillAt(test, step.z), step.fill, 1e-5f);
    }
    // Past the line the bar keeps whatever it showed last, even a low value.
    FillAt(test, 50);
    // The formula would give almost 1 here, so 0.75 can only be the value left over from 50.
    EXPECT_NEAR(FillAt(test, 100.5f), 0.75f, 1e-5f);
    // The generic bar keeps the scene's labels until a scene calls SetLevelTexts.
    EXPECT_EQ(test.Object("Bar/From")->GetComponent<engine::TextLabel>()->text, "S");
    test.Object("Bar")->GetComponent<game::LevelProgressUI>()->SetLevelTexts(7);
    EXPECT_EQ(test.Object("Bar/From")->GetComponent<engine::TextLabel>()->text, "7");
    EXPECT_EQ(test.Object("Bar/To")->GetComponent<engine::TextLabel>()->text, "8");
}

TEST_F(ProgressBarTest, PlayerStartingAtTheFinishKeepsTheBarEmpty) {
    std::string scene = kBarScene;
    // The 11 is the length of the text replaced. With the finish on the player's own start the
    // full distance is 0, and dividing by it would give no usable fill; the bar must read 0
    // instead.
    scene.replace(scene.find("[0, 0, 100]"), 11, "[0, 0, 0]");
    TestEngine& test = Start(scene.c_str());
    EXPECT_EQ(FillAt(test, 0), 0);
    EXPECT_EQ(FillAt(test, -30), 0);
}

TEST_F(ProgressBarTest, Game3BarFindsTheTruckAndTheFinishTileLaidAtSceneStart) {
    content.Write("templates/Start.json", R"({"name": "Start"})");
    content.Write("templates/Middle.json", R"({"name": "Middle"})");
    content.Write("templates/Finish.json",
                  R"({"name": "Finish", "children": [{"name": "FinishCube", "position": [0, 0, 4]}]})");
    // The bar comes first in the file: the track must still be laid before it looks.
    TestEngine& test = Start(R"({"objects": [
        {"name": "Bar", "components": [{"type": "Image", "fillMethod": 1},
            {"type": "LevelProgressUIGame3", "uiFillImage": "Bar", "uiStartText": "Bar/From", "uiEndText": "Bar/To"}],
         "children": [{"name": "From", "components": [{"type": "TextLabel"}]},
                      {"name": "To", "components": [{"type": "TextLabel"}]}]},
        {"name": "Truck", "tag": "Player", "position": [0, 1, 0]},
        {"name": "Track", "components": [{"type": "TileGeneratorGame3", "tilePrefabs": ["Middle"],
            "tileStart": "Start", "tileFinish": "Finish"}]}]})");
    auto& bar = *test.Object("Bar")->GetComponent<game::LevelProgressUIGame3>();
    // The cube is a child of the finish template, so it exists only once the track has been laid.
    engine::SceneObject* cube = test.Scene().Find("FinishCube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(bar.endLineTransform.Get(), cube);
    EXPECT_EQ(bar.playerTransform.Get(), test.Object("Truck"));
    EXPECT_EQ(bar.endLinePosition, cube->transform.Position());
    // fullDistance holds the squared length, measured from the truck's start, whose height of 1
    // counts too.
    EXPECT_FLOAT_EQ(bar.fullDistance, (cube->transform.Position() - engine::Vec3{0, 1, 0}).SquaredLength());
    // With nothing stored the labels read level 0 and 1, as the store does.
    EXPECT_EQ(test.Object("Bar/From")->GetComponent<engine::TextLabel>()->text, "0");

    // The level after the largest one is that one again, never a negative number.
    const struct {
        int32_t stored;
        const char *from, *to;
    } cases[] = {{500, "500", "501"}, {INT32_MAX, "2147483647", "2147483647"}};
    // 500 shows the ordinary step to 501; at INT32_MAX adding one would overflow, so both labels
    // show the same number.
    for (const auto& c : cases) {
        test.Get().Settings().SetInt("levelTruckGame3", c.stored);
        // Without an argument the level is read from the store, so the value has to be set first.
        bar.SetLevelTexts();
        EXPECT_EQ(test.Object("Bar/From")->GetComponent<engine::TextLabel>()->text, c.from);
        EXPECT_EQ(test.Object("Bar/To")->GetComponent<engine::TextLabel>()->text, c.to);
    }
}

TEST_F(ProgressBarTest, LevelTextsFromAButtonStopAtTheLargestLevel) {
    TestEngine& test = Start(kBarScene);
    // Here the level arrives as an argument instead of from the store, and the same cap must hold.
    test.Object("Bar")->GetComponent<game::LevelProgressUI>()->SetLevelTexts(INT32_MAX);
    EXPECT_EQ(test.Object("Bar/To")->GetComponent<engine::TextLabel>()->text, "2147483647");
}

}  // namespace
