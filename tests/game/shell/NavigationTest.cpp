// The main menu as a player meets it: the game's own scenes, tapped with a finger, stepped frame by
// frame. Menu buttons click at once and change scene a tenth of a second later.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/MoveMenu.h"
#include "game/shell/SoundManager.h"
#include "tests/game/shell/ShellScratch.h"

namespace {

using testing_support::TestEngine;
using Clips = std::vector<std::string>;

// The frames from a click to its scene load: 0.1 s at 60 frames a second.
constexpr int kFramesToLoad = 6;

// One menu button by its path in the scene, and the name of the scene it has to open.
struct MenuButtonCase {
    const char* button;
    const char* scene;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failure would print the struct's raw bytes.
void PrintTo(const MenuButtonCase& c, std::ostream* out) {
    *out << c.button;
}

class MainMenuButton : public ::testing::TestWithParam<MenuButtonCase> {};

TEST_P(MainMenuButton, ClicksThenOpensItsSceneATenthOfASecondLater) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    test.Frames(1);

    test.TapUi(GetParam().button);
    // The sound is checked before any further frame is stepped, and the list must hold exactly one
    // clip, so a doubled click fails.
    EXPECT_EQ(test.Audio().ClipNames(), Clips{"button_click"});
    // Five frames after the tap the menu must still be there, and the sixth must bring the new
    // scene. Together the two checks pin the delay to a single frame.
    test.Frames(kFramesToLoad - 1);
    EXPECT_EQ(test.SceneName(), "MainMenu") << "loaded before the click had its 0.1 s";
    test.Frames(1);
    EXPECT_EQ(test.SceneName(), GetParam().scene);
}

// The last argument names each test after its scene, because test names may not contain the
// slashes of a button path. The scene names must therefore differ from one another.
INSTANTIATE_TEST_SUITE_P(Shell, MainMenuButton,
                         ::testing::Values(MenuButtonCase{"Canvas/Buttons/Game1", "Game1Menu"},
                                           MenuButtonCase{"Canvas/Buttons/Game2", "Game2Menu"},
                                           MenuButtonCase{"Canvas/Buttons/Game3", "Game3Menu"},
                                           MenuButtonCase{"Canvas/Buttons/Game9", "Game9_ParkingJam"},
                                           MenuButtonCase{"Canvas/Buttons/Playground", "PlaygroundMenu"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(ButtonManager, OpensOnlyTheThreeMiniGameScenesByTheirExactNames) {
    const struct {
        const char* menuGame;
        const char* opens;
    } cases[] = {
        {"", "MainMenu"},
        {"game1menu", "MainMenu"},
        {"Game1Menu ", "MainMenu"},
        {"Game3Menu", "MainMenu"},  // a real scene, but not a mini-game this button opens
        {"Game9_ParkingJam", "Game9_ParkingJam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("_menuGame \"") + c.menuGame + "\"");
        // A new engine for each case, so the clip list starts empty and an earlier scene change
        // cannot carry over.
        TestEngine test;
        ASSERT_TRUE(test.Load("MainMenu"));
        // Set after loading, so it replaces the value the scene file gave the button. The near
        // misses in the table, a different case and a trailing space, show that the comparison is
        // exact.
        test.Object("Canvas/Buttons/Game1")->GetComponent<game::ButtonManager>()->_menuGame = c.menuGame;
        test.TapUi("Canvas/Buttons/Game1");
        // Well past the 0.1 s delay, so a wrong scene would have had time to open.
        test.Seconds(0.5);
        EXPECT_EQ(test.Audio().ClipNames(), Clips{"button_click"});
        EXPECT_EQ(test.SceneName(), c.opens);
    }
}

TEST(MoveMenu, ASceneNameThatNoSceneBearsLeavesTheMenuPlaying) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    test.Object("Canvas/Buttons/Game3")->GetComponent<game::MoveMenu>()->nameMenu = "NoSuchScene";
    test.TapUi("Canvas/Buttons/Game3");
    test.Seconds(0.5);
    EXPECT_EQ(test.SceneName(), "MainMenu");
    // One line, not one per frame: the failed load is reported once and not tried again.
    EXPECT_EQ(test.Log().Matching("NoSuchScene").size(), 1u);

    // The failed load must not leave the menu stuck, so another button still has to work, after
    // the usual 0.1 s.
    test.TapUi("Canvas/Buttons/Game2");
    test.Seconds(0.1);
    EXPECT_EQ(test.SceneName(), "Game2Menu");
}

TEST(BackButton, ClicksThenLeadsToTheMainMenu) {
    shell_test::ShellScratch content;
    // A bare room with just the two templates the button needs here: the sound manager for its
    // click and the button itself. The main menu it leads to has to be among the scratch content
    // too.
    content.Write("scenes/Room.json", R"({"objects": [
        {"name": "SoundManager", "template": "SoundManager"},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}],
         "children": [{"name": "Back", "template": "BackButton"}]}]})");
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Room"));
    test.TapUi("Canvas/Back");
    EXPECT_EQ(test.Audio().ClipNames(), Clips{"button_click"});
    test.Frames(kFramesToLoad - 1);
    EXPECT_EQ(test.SceneName(), "Room");
    test.Frames(1);
    EXPECT_EQ(test.SceneName(), "MainMenu");
}

// The menu a player meets first: a main camera, a live sound manager, and buttons a finger can hit,
// each with something to do and nothing drawn over it that swallows the tap.
TEST(MainMenu, HasACameraASoundManagerAndFingerSizedButtons) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    test.Frames(1);
    engine::Camera* camera = engine::Camera::Main(test.Scene());
    // Fatal, as are the other null checks here, because the pointer is used right after.
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->main);
    ASSERT_TRUE(game::SoundManager::instance);
    // The instance is static and could outlast a scene, so it is checked to belong to the one now
    // loaded.
    EXPECT_EQ(&game::SoundManager::instance->Object().GetScene(), &test.Scene());

    auto buttons = test.Scene().FindAll<engine::Button>();
    std::set<std::string> paths;
    for (engine::Button* button : buttons)
        paths.insert(button->Object().Path());
    for (const char* expected : {"Canvas/Buttons/Game1", "Canvas/Buttons/Game2", "Canvas/Buttons/Game3",
                                 "Canvas/Buttons/Game9", "Canvas/Buttons/Playground", "Canvas/Sound"})
        EXPECT_TRUE(paths.contains(expected)) << expected;
    auto& ui = test.Scene().GetSystem<engine::UiSystem>();
    for (engine::Button* button : buttons) {
        SCOPED_TRACE(button->Object().Path());
        auto* rect = button->Object().GetComponent<engine::UiRect>();
        ASSERT_NE(rect, nullptr);
        // Dividing by the canvas scale turns screen pixels into canvas units, so the limit does
        // not depend on the window's size. At a scale of 0.5, a button 80 pixels wide counts as
        // 160.
        engine::Vec2 size = rect->GetScreenRect().size * (1 / rect->GetCanvas()->ScaleFactor());
        EXPECT_GE(size.x, 160);
        EXPECT_GE(size.y, 160);
        EXPECT_FALSE(button->onClick.empty());
        // The hit test must return the button's own rect at its centre. A label or panel that
        // caught the tap there would be returned instead.
        EXPECT_EQ(ui.HitTest(rect->GetScreenRect().Center()), rect);
    }
}

}  // namespace
