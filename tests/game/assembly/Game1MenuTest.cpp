// The Game 1 menu as a player meets it: the panel of the stored level, level
// buttons that store their level and open the level scene a moment after the
// click, paging, and the way back.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/assembly/GameManagerGame1.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Opens the menu scene with a chosen level in the settings and checks which panel, marks and
// sounds result. That stored number is what the menu and the level scene share: the menu picks its
// panel from it, and a level button writes it before the level scene reads it. Tests therefore
// store a value before Load and run a frame before looking. Levels 1 to 8 are on the first panel,
// 9 to 18 on the second and 19 to 24 on the third.
constexpr const char* kLevelKey = "levelTruckGame1";

// Repeats of a clip are counted one by one, which the paging test relies on for its total.
int Count(TestEngine& test, const std::string& clip) {
    int count = 0;
    for (const std::string& name : test.Audio().ClipNames())
        count += name == clip ? 1 : 0;
    return count;
}

// Indexes run from 0 here while the scene numbers its panels from 1, so Panel(2) is
// "Canvas/Panel3".
std::string Panel(int index) {
    return "Canvas/Panel" + std::to_string(index + 1);
}

TEST(Game1Menu, ShowsThePanelOfTheStoredLevel) {
    struct Case {
        int32_t stored;
        int panel;  // -1: none
        int32_t storedAfterwards;
    };
    // The values sit at the panel edges: 8 and 9, 18 and 19, 24 and 25. Nothing stored and -3 are
    // both brought up to 1 and written back, whereas 25 is left as it is and no panel shows.
    const Case cases[] = {{0, 0, 1},   {-3, 0, 1},  {1, 0, 1},   {8, 0, 8},   {9, 1, 9},
                          {18, 1, 18}, {19, 2, 19}, {24, 2, 24}, {25, -1, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        TestEngine test;
        // A case of 0 leaves the key unset, so it plays a first visit and not a stored zero.
        if (c.stored != 0) test.Get().Settings().SetInt(kLevelKey, c.stored);
        ASSERT_TRUE(test.Load("Game1Menu")) << testing::PrintToString(test.Log().Lines());
        test.Frames(1);
        for (int panel = 0; panel < 3; ++panel)
            EXPECT_EQ(test.Object(Panel(panel))->ActiveInHierarchy(), panel == c.panel) << Panel(panel);
        EXPECT_EQ(test.Get().Settings().GetInt(kLevelKey), c.storedAfterwards);
        // The player finds the button of the level reached on the panel shown.
        if (c.panel >= 0) {
            // Showing the right panel is not enough: level 9, for example, must have its button
            // under Panel2, or the player could not find it there.
            EXPECT_NE(test.Object(Panel(c.panel) + "/Level" + std::to_string(c.storedAfterwards)), nullptr);
        }
    }
}

TEST(Game1Menu, LevelButtonStoresItsLevelAndOpensItAfterTheClick) {
    TestEngine test;
    ASSERT_TRUE(test.Load("Game1Menu")) << testing::PrintToString(test.Log().Lines());
    test.Frames(1);
    test.TapUi("Canvas/Panel1/Level7");
    EXPECT_EQ(test.Get().Settings().GetInt(kLevelKey), 7);
    EXPECT_EQ(Count(test, "button_click"), 1);
    EXPECT_EQ(test.SceneName(), "Game1Menu") << "the click sounds before the scene changes";

    // The level is stored and the click played by the time the tap returns, while the scene change
    // follows within this wait. Without the wait the menu would still be the loaded scene.
    test.Seconds(0.1);
    ASSERT_EQ(test.SceneName(), "Game1Level");
    test.Frames(1);
    auto* manager = test.Object("GameManager")->GetComponent<game::GameManagerGame1>();
    ASSERT_TRUE(manager->newlevelGame);
    EXPECT_EQ(manager->newlevelGame->Name(), "Game1Level07 copy");
}

TEST(Game1Menu, PagingButtonsTurnBetweenThePanels) {
    TestEngine test;
    ASSERT_TRUE(test.Load("Game1Menu")) << testing::PrintToString(test.Log().Lines());
    test.Frames(1);
    const struct {
        const char* button;
        int shownAfterwards;
    } taps[] = {{"Canvas/Panel1/Next", 1},
                {"Canvas/Panel2/Next", 2},
                {"Canvas/Panel3/Previous", 1},
                {"Canvas/Panel2/Previous", 0}};
    // The taps are one walk, from the first panel to the third and back. Each button lies on the
    // panel the tap before it left showing, so the order of the table matters.
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.button);
        test.TapUi(tap.button);
        for (int panel = 0; panel < 3; ++panel)
            EXPECT_EQ(test.Object(Panel(panel))->ActiveInHierarchy(), panel == tap.shownAfterwards)
                << Panel(panel);
    }
    EXPECT_EQ(Count(test, "button_click"), 8) << "each page turn hides one panel and shows another";
}

TEST(Game1Menu, BackButtonReturnsToTheMainMenu) {
    TestEngine test;
    ASSERT_TRUE(test.Load("Game1Menu")) << testing::PrintToString(test.Log().Lines());
    test.Frames(1);
    test.TapUi("Canvas/Back");
    test.Seconds(0.1);
    EXPECT_EQ(test.SceneName(), "MainMenu");
}

// Finishing a level marks its button; the stored level, the one the level scene opens, is marked
// as the current one.
TEST(Game1Menu, MarksTheFinishedLevelsAndTheCurrentOne) {
    TestEngine test;
    // Levels 3 and 9 are finished with gaps between them, in one engine so that the settings carry
    // over. Marks worked out from the stored level alone would cover 1 to 9 and fail here.
    for (int32_t level : {3, 9}) {
        test.Get().Settings().SetInt(kLevelKey, level);
        ASSERT_TRUE(test.Load("Game1Level"));
        test.Frames(1);
        test.Object("GameManager")->GetComponent<game::GameManagerGame1>()->LevelComplete();
    }
    test.Get().Settings().SetInt(kLevelKey, 10);  // the completion panel's next-level step stores it
    ASSERT_TRUE(test.Load("Game1Menu"));
    test.Frames(1);
    for (int level = 1; level <= 24; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::string button = Panel(level <= 8 ? 0 : level <= 18 ? 1 : 2) + "/Level" + std::to_string(level);
        // ActiveSelf reads the mark's own switch. Level 3 lies on the first panel while level 10
        // has the second one showing, so ActiveInHierarchy would call its mark inactive.
        EXPECT_EQ(test.Object(button + "/Done")->ActiveSelf(), level == 3 || level == 9);
        EXPECT_EQ(test.Object(button + "/Current")->ActiveSelf(), level == 10);
    }
}

// "< Back" once read like "Back to menu" and sat 2 px below the fourth row of level buttons.
TEST(Game1Menu, EveryButtonOfEveryPanelKeepsClearOfTheOthersOnEveryScreen) {
    const engine::Vec2 screens[] = {{720, 1280}, {1080, 2400}, {1536, 2048}, {1920, 1080}};
    for (engine::Vec2 screen : screens) {
        for (int panel = 0; panel < 3; ++panel) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)) + ", panel " +
                         std::to_string(panel + 1));
            // The screen size is given when the engine is built, so each screen and panel gets an
            // engine of its own.
            TestEngine test({.screenSize = screen});
            // 1, 9 and 19 are the first levels of the three panels; storing one makes the menu
            // open on that panel.
            test.Get().Settings().SetInt(kLevelKey, panel == 0 ? 1 : panel == 1 ? 9 : 19);
            ASSERT_TRUE(test.Load("Game1Menu"));
            test.Frames(1);
            std::vector<engine::SceneObject*> buttons;
            for (engine::Button* button : test.Scene().FindAll<engine::Button>())
                buttons.push_back(&button->Object());
            // Keeps the pair loop below from passing on an empty or very short list.
            ASSERT_GE(buttons.size(), 8u);
            // The required gap is 20 pixels on a screen whose shorter side is 1080, and scales
            // with that side: 720 x 1280 asks for about 13.3 pixels, 1536 x 2048 for about 28.4.
            float pixel = std::min(screen.x, screen.y) / 1080;
            for (size_t a = 0; a < buttons.size(); ++a)
                for (size_t b = a + 1; b < buttons.size(); ++b)
                    EXPECT_GE(testing_support::Gap(testing_support::RectOf(test, buttons[a]->Path()),
                                                   testing_support::RectOf(test, buttons[b]->Path())),
                              20 * pixel)
                        << buttons[a]->Path() << " and " << buttons[b]->Path();
            // The paging buttons name the trucks they lead to; none reads like the way out.
            for (const char* paging : {"Previous", "Next"}) {
                engine::SceneObject* button = test.Object(Panel(panel) + "/" + paging);
                // A panel without this paging button gives null here and is passed over.
                if (!button) continue;
                EXPECT_NE(button->GetComponentInChildren<engine::TextLabel>()->text.find("Trucks"),
                          std::string::npos);
            }
        }
    }
}

}  // namespace
