// The Game 1 level scene played with a finger: every part dragged onto its outline, the progress
// bar, the completion panel half a second after the last part, and the way on to the next truck.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/ads/ScriptedAdService.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/assembly/GameManagerGame1.h"
#include "tests/game/assembly/AssemblyPlay.h"

namespace {

using assembly_test::DragPartTo;
using assembly_test::PartsUnder;
using testing_support::TestEngine;

// Plays the level scene in a real engine instance, with a scripted advertisement service behind
// it. Start builds the engine, stores a level number and loads the scene, so it has to run before
// the helpers that reach through `test`. Drags and taps go in as finger input, and the outcome is
// read back from scene objects, the manager's public fields, the clips played and the settings.
// The stored level number ties it together: it decides which template is built, and the Next
// button moves it on.
constexpr const char* kLevelKey = "levelTruckGame1";

// The number is padded to two digits, so level 1 gives "Game1Level01 copy", the name the built
// level has to carry.
std::string TemplateClone(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Game1Level%02d copy", level);
    return name;
}

class Game1Level : public ::testing::Test {
protected:
    void Start(int32_t level) {
        auto service = std::make_unique<engine::ScriptedAdService>();
        // The pointer is taken before the move below empties `service`. It is borrowed: a later
        // Start replaces the engine and points `ads` at that engine's own service.
        ads = service.get();
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.ads = std::move(service)});
        test->Get().Settings().SetInt(kLevelKey, level);
        ASSERT_TRUE(test->Load("Game1Level"));
        test->Frames(2);
    }

    game::GameManagerGame1& Manager() {
        return *test->Object("GameManager")->GetComponent<game::GameManagerGame1>();
    }
    bool Shown(const std::string& path) { return test->Object(path)->ActiveInHierarchy(); }
    std::string Text(const engine::Ref<engine::TextLabel>& label) { return label->text; }
    int Count(const std::string& clip) {
        int count = 0;
        for (const std::string& name : test->Audio().ClipNames())
            count += name == clip ? 1 : 0;
        return count;
    }
    /// Drags part `index` of the built level onto its own outline.
    void Place(size_t index) {
        // The parts are looked up again on each call, so an index names the same part as in a
        // test's own `parts` list as long as PartsUnder keeps its order.
        auto parts = PartsUnder(*Manager().newlevelGame);
        ASSERT_LT(index, parts.size());
        DragPartTo(*test, parts[index]->Object(), parts[index]->partTop->transform.Position());
    }
    bool CompletionShown() {
        return Shown("Complete/LevelComplete1") && Shown("Confetti/Left") && Shown("Confetti/Right") &&
               Shown("Hud/ButtonMotor") && Shown("Hud/ButtonSignal");
    }
    bool NothingOfTheCompletionShown() {
        return !Shown("Complete/LevelComplete1") && !Shown("Complete/LevelComplete2") &&
               !Shown("Confetti/Left") && !Shown("Confetti/Right") && !Shown("Hud/ButtonMotor") &&
               !Shown("Hud/ButtonSignal");
    }

    std::unique_ptr<TestEngine> test;
    engine::ScriptedAdService* ads = nullptr;
};

TEST_F(Game1Level, LevelOnePlayedToTheEndLeadsToTheSecondTruck) {
    Start(1);
    game::GameManagerGame1& manager = Manager();
    ASSERT_TRUE(manager.newlevelGame);
    EXPECT_EQ(manager.newlevelGame->Name(), TemplateClone(1));
    auto parts = PartsUnder(*manager.newlevelGame);
    ASSERT_EQ(static_cast<int>(parts.size()), manager._endPart);
    EXPECT_EQ(Text(manager.leveText), "Level 1");
    EXPECT_EQ(Text(manager.endText), std::to_string(manager._endPart));
    EXPECT_EQ(manager.uiFillImage->fillAmount, 0.0f);
    EXPECT_TRUE(NothingOfTheCompletionShown());

    // Each part is worth an equal share of the bar: with four parts the step is 0.25 and the bar
    // reads 0.25, 0.5, 0.75, 1. The comparison is exact, so the expected value is a product and
    // not a running sum, which could drift by rounding.
    const float step = 1.0f / static_cast<float>(manager._endPart);
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE("part " + parts[i]->Object().Name());
        Place(i);
        EXPECT_TRUE(parts[i]->mouseButtonReleased) << "snapped onto its outline";
        EXPECT_EQ(manager.uiFillImage->fillAmount, step * static_cast<float>(i + 1));
        EXPECT_EQ(Text(manager.startText), "0");
    }
    EXPECT_EQ(Count("part_snap"), manager._endPart);

    // The two waits bracket the delay. After 28 frames nothing may show and after 31 the whole
    // completion must, so a delay that shifts by more than a few frames either way fails one of
    // the checks.
    test->Frames(28);  // a little under half a second after the last part
    EXPECT_TRUE(NothingOfTheCompletionShown());
    test->Frames(3);
    EXPECT_TRUE(CompletionShown());
    EXPECT_FALSE(Shown("Complete/LevelComplete2"));
    // Completion takes the workbench away but leaves the background of the same set standing.
    EXPECT_FALSE(Shown("Workbench/Day"));
    EXPECT_TRUE(Shown("Background/Day"));
    test->Frames(1);
    EXPECT_EQ(Count("game_win"), 1);

    test->TapUi("Complete/LevelComplete1/Next");
    test->Frames(1);
    EXPECT_EQ(test->Get().Settings().GetInt(kLevelKey), 2);
    EXPECT_EQ(ads->Requests(), 1);
    // The manager is looked up again after Next and the earlier reference is left alone, so the
    // checks hold even if the old manager went away with its level.
    game::GameManagerGame1& next = Manager();
    ASSERT_TRUE(next.newlevelGame);
    EXPECT_EQ(next.newlevelGame->Name(), TemplateClone(2));
    EXPECT_EQ(next.uiFillImage->fillAmount, 0.0f);
    EXPECT_TRUE(NothingOfTheCompletionShown());
}

TEST_F(Game1Level, BackgroundAndCompletionPanelFollowTheLevel) {
    struct Case {
        int32_t level;
        int set;
    };
    // Levels 11 and 12 lie on either side of the change from the first set to the second; the
    // others check that each set holds away from that edge.
    for (Case c : {Case{1, 0}, Case{11, 0}, Case{12, 1}, Case{22, 1}, Case{24, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Start(c.level);
        const char* sets[] = {"Day", "Evening"};
        for (int set = 0; set < 2; ++set) {
            EXPECT_EQ(Shown(std::string("Background/") + sets[set]), set == c.set);
            EXPECT_EQ(Shown(std::string("Workbench/") + sets[set]), set == c.set);
        }
        ASSERT_TRUE(Manager().newlevelGame);
        EXPECT_EQ(Manager().newlevelGame->Name(), TemplateClone(c.level));
        EXPECT_EQ(Text(Manager().leveText), "Level " + std::to_string(c.level));

        // Called directly, which skips the drags and the half-second wait; the panels are checked
        // with no frame run in between, so the switch has to happen inside the call.
        Manager().LevelComplete();
        EXPECT_EQ(Shown("Complete/LevelComplete1"), c.set == 0);
        EXPECT_EQ(Shown("Complete/LevelComplete2"), c.set == 1);
        EXPECT_FALSE(Shown("Workbench/Day") || Shown("Workbench/Evening"));
        EXPECT_TRUE(Shown(std::string("Background/") + sets[c.set]));
    }
}

TEST_F(Game1Level, OnlyReachingThePartTotalCompletesTheLevel) {
    Start(3);
    game::GameManagerGame1& manager = Manager();
    auto parts = PartsUnder(*manager.newlevelGame);
    ASSERT_EQ(parts.size(), 4u);
    manager._endPart = 3;  // a template with one part more than the scene's total
    for (size_t i = 0; i < 3; ++i)
        Place(i);
    test->Seconds(0.6);
    ASSERT_TRUE(Shown("Complete/LevelComplete1"));

    // The panel is hidden by hand so that a second completion would be visible. The fourth part
    // takes the count to 4, past the total of 3, and the wait of a full second is longer than the
    // 0.6 that was enough the first time.
    test->Object("Complete/LevelComplete1")->SetActive(false);
    Place(3);
    test->Seconds(1.0);
    EXPECT_FALSE(Shown("Complete/LevelComplete1")) << "a count past the total schedules nothing";
}

TEST_F(Game1Level, AStoredLevelWithoutATemplateBuildsNothing) {
    // One value lies just past level 24 and the other below level 1. The scene still has to load
    // for both, with `newlevelGame` left empty.
    for (int32_t level : {25, -1}) {
        SCOPED_TRACE(level);
        Start(level);
        EXPECT_FALSE(Manager().newlevelGame);
        EXPECT_TRUE(NothingOfTheCompletionShown());
    }
}

}  // namespace
