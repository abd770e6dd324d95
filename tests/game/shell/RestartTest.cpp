// The game-over panel of a level: its restart sounds the game-over jingle when the panel is first
// shown, and its button replays the level, with or without a click, leaving the store alone.
#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "tests/game/shell/ShellScratch.h"

namespace {

using testing_support::TestEngine;
using Clips = std::vector<std::string>;

// A level as the games build one: the motor and signal buttons of a finished truck, a game-over
// panel carrying `restart` with its button bound to RestartLevels, and, last in scene order so
// that the panel is created before it, the sound manager.
std::string LevelScene(const std::string& restart, bool panelShown, bool withSoundManager = true) {
    // The text opens with a comma because it follows the canvas in the object array. Left empty,
    // it still gives valid JSON.
    std::string manager = withSoundManager ? R"(, {"name": "SoundManager", "template": "SoundManager"})" : "";
    // The restart type is inserted twice, as the panel's component and as the target of the
    // button's call, so both must name the same behaviour. The motor and the signal sit in
    // opposite lower corners, clear of the button in the middle.
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
        {"name": "Motor", "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [200, 200], "size": [200, 200]},
          {"type": "Image"}, {"type": "SoundButton"},
          {"type": "Button", "onClick": [{"target": "Canvas/Motor", "type": "SoundButton", "call": "MotorPlay"}]}]},
        {"name": "Signal", "components": [
          {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "position": [-200, 200], "size": [200, 200]},
          {"type": "Image"}, {"type": "SoundButton"},
          {"type": "Button", "onClick": [{"target": "Canvas/Signal", "type": "SoundButton", "call": "SignalPlay"}]}]},
        {"name": "GameOverPanel", "active": )" +
           std::string(panelShown ? "true" : "false") + R"(, "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          {"type": ")" +
           restart + R"("}], "children": [
          {"name": "Restart", "components": [
            {"type": "UiRect", "size": [400, 200]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Canvas/GameOverPanel", "type": ")" +
           restart + R"(", "call": "RestartLevels"}]}]}]}]})" + manager + "]}";
}

// One restart behaviour by its type name, and whether its button is heard before the level
// reloads.
struct RestartCase {
    const char* type;
    bool clicksBeforeReload;
};
// Makes gtest show the behaviour's type in failure messages instead of the bytes of the struct.
void PrintTo(const RestartCase& c, std::ostream* out) {
    *out << c.type;
}

class GameOverRestart : public ::testing::TestWithParam<RestartCase> {
protected:
    // Builds a fresh level for the behaviour under test. The returned reference belongs to the
    // fixture and ends with the next call, which replaces the engine.
    TestEngine& Level(bool panelShown, bool withSoundManager = true) {
        content.Write("scenes/Level.json", LevelScene(GetParam().type, panelShown, withSoundManager));
        engine = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content.Root()});
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
        // only recorded here.
        EXPECT_TRUE(engine->Load("Level"));
        return *engine;
    }
    // The clips expected from the tap itself: one click for a behaviour that sounds it, none for
    // the others.
    Clips Click() const { return GetParam().clicksBeforeReload ? Clips{"button_click"} : Clips{}; }

    // Declared before the engine so that it is destroyed after it, and the files stay in place
    // while the engine runs.
    shell_test::ShellScratch content;
    std::unique_ptr<TestEngine> engine;
};

TEST_P(GameOverRestart, JingleOnlyWhenThePanelIsFirstShownThenReplaysTheLevelKeepingTheStore) {
    TestEngine& test = Level(false);
    // A stored value that a restart has no reason to touch, compared again at the end.
    test.Get().Settings().SetInt("CoinGame2", 7);
    test.Frames(3);
    EXPECT_TRUE(test.Audio().Plays().empty()) << "the hidden panel sounded at scene load";

    engine::SceneObject* panel = test.Object("Canvas/GameOverPanel");
    // Shown, hidden and shown again with a frame after each step, so a jingle tied to every
    // showing would be recorded twice.
    panel->SetActive(true);
    test.Frames(1);
    panel->SetActive(false);
    test.Frames(1);
    panel->SetActive(true);
    test.Frames(1);
    EXPECT_EQ(test.Audio().ClipNames(), Clips{"game_over"});

    // Drops the jingle from the record, so the next comparison sees only what the tap causes.
    test.Audio().Clear();
    test.TapUi("Canvas/GameOverPanel/Restart");
    EXPECT_EQ(test.Audio().ClipNames(), Click());
    EXPECT_EQ(test.SceneName(), "Level");
    EXPECT_FALSE(test.Object("Canvas/GameOverPanel")->ActiveSelf()) << "the level was not reloaded";
    using Stored = std::vector<std::pair<std::string, int32_t>>;
    // The whole store is compared, so a key added by the restart fails the test just as a changed
    // coin count would. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(test.Get().Settings().All(), (Stored{{"CoinGame2", 7}}));
}

TEST_P(GameOverRestart, APanelShownAtLoadSoundsAtSceneStartAndAgainAfterEachRestart) {
    TestEngine& test = Level(true);
    test.Frames(2);
    // The sound manager comes last in the scene, after the panel that needs it, and the jingle
    // must still be heard once.
    EXPECT_EQ(test.Audio().ClipNames(), Clips{"game_over"});

    test.Audio().Clear();
    test.TapUi("Canvas/GameOverPanel/Restart");
    // The reloaded level needs a frame before its own panel sounds.
    test.Frames(1);
    // The order counts: the click belongs to the old level and the jingle to the new one. For
    // "RestartLevel" the list is button_click, game_over, and for the other types just game_over.
    Clips expected = Click();
    expected.push_back("game_over");
    EXPECT_EQ(test.Audio().ClipNames(), expected);
}

TEST_P(GameOverRestart, WithoutASoundManagerTheRestartStillReplays) {
    TestEngine& test = Level(true, false);
    test.Frames(1);
    // The panel is active both before and after a reload here, so it cannot show that one took
    // place. The motor button is switched off as a marker instead, and only a fresh scene brings
    // it back.
    test.Object("Canvas/Motor")->SetActive(false);
    test.TapUi("Canvas/GameOverPanel/Restart");
    EXPECT_TRUE(test.Object("Canvas/Motor")->ActiveSelf()) << "the level was not reloaded";
    // Without a manager nothing may sound, not even the click of the behaviour that normally has
    // one, and the missing manager must not stop the reload.
    EXPECT_TRUE(test.Audio().Plays().empty());
}

// The type names serve as test names, which works because they hold only letters and digits and no
// two are alike.
INSTANTIATE_TEST_SUITE_P(Shell, GameOverRestart,
                         ::testing::Values(RestartCase{"RestartLevel", true},
                                           RestartCase{"RestartGame2RanerShip", false},
                                           RestartCase{"RestartLevelGame3", false},
                                           RestartCase{"RestartLevelGame9ParkingJam", false}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(SoundButton, TheMotorAndSignalButtonsSoundTheirEffects) {
    shell_test::ShellScratch content;
    // The panel stays hidden, so no jingle joins the list and the two effects are all that should
    // be recorded.
    content.Write("scenes/Level.json", LevelScene("RestartLevel", false));
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Level"));
    test.TapUi("Canvas/Motor");
    test.TapUi("Canvas/Signal");
    // The clips must come in the order of the taps, so swapped effects would fail even though both
    // had sounded.
    EXPECT_EQ(test.Audio().ClipNames(), (Clips{"motor", "horn"}));
}

}  // namespace
