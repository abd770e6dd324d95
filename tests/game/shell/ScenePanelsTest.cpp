// The rules that every scene with a pause or an end panel keeps, and where Back leads from every
// scene, played on the real scenes with a finger as a phone reports it: a press on the UI is the
// UI's, one panel at a time, one Next per win, and Back closes what is on top before it goes where
// the scene says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "game/shell/NextLevel.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/RestartLevel.h"
#include "game/shell/SceneBack.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::PointerAction;
using engine::SceneObject;
using engine::Vec2;
using testing_support::TestEngine;

struct SceneCase {
    const char* scene;
    const char* backTo;                         ///< where Back leads; empty: Back ends the game
    std::vector<const char*> otherEndPanels{};  ///< end panels without a next-level or restart behaviour
};

// Every scene of the game: each says where Back leads.
const SceneCase kScenes[] = {
    {"MainMenu", ""},
    {"Game1Menu", "MainMenu"},
    {"Game1Level", "Game1Menu"},
    {"Game2Menu", "MainMenu"},
    {"Game2Level", "Game2Menu"},
    {"Game3Menu", "MainMenu"},
    {"Game3Level", "Game3Menu"},
    {"Game9_ParkingJam", "MainMenu"},
    {"PlaygroundMenu", "MainMenu"},
    {"ObstacleCourse", "PlaygroundMenu", {"Canvas/Finish"}},
    {"DriveSandbox", "PlaygroundMenu"},
    {"ShooterSandbox", "PlaygroundMenu"},
    {"ScenerySandbox", "PlaygroundMenu"},
    {"DragLab", "PlaygroundMenu"},
    {"RenderShowcase", "MainMenu"},
};

template <class T>
std::vector<T*> AllOf(engine::Scene& scene) {
    std::vector<T*> found;
    for (SceneObject* object : scene.Objects())
        if (T* typed = object->GetComponent<T>()) found.push_back(typed);
    return found;
}

std::vector<std::string> EndPanels(TestEngine& test, const SceneCase& c) {
    std::vector<std::string> panels(c.otherEndPanels.begin(), c.otherEndPanels.end());
    for (SceneObject* object : test.Scene().Objects())
        if (object->GetComponent<game::NextLevelFamily>() || object->GetComponent<game::GameOverRestart>())
            panels.push_back(object->Path());
    return panels;
}

bool HasPauseOrEndPanel(TestEngine& test, const SceneCase& c) {
    return !AllOf<game::PauseMenu>(test.Scene()).empty() || !EndPanels(test, c).empty();
}

/// Loads `c`'s scene as a fresh start does, with the track or world drawn from one seed.
void Start(TestEngine& test, const SceneCase& c) {
    engine::Random::Seed(3);
    ASSERT_TRUE(test.Load(c.scene));
    test.Frames(2);
}

void PressEscape(TestEngine& test) {
    test.Get().GetInput().QueueKey("Escape", true);
    test.Frames(1);
    test.Get().GetInput().QueueKey("Escape", false);
    test.Frames(1);
}

/// Where every object of the world (anything not on a canvas) stands.
std::map<std::string, engine::Vec3> WorldPoses(engine::Scene& scene) {
    std::map<std::string, engine::Vec3> poses;
    for (SceneObject* object : scene.Objects())
        if (!object->GetComponent<engine::UiRect>()) poses[object->Path()] = object->transform.Position();
    return poses;
}

/// The first object that stands elsewhere in `b` than in `a`, or nothing.
std::string FirstMoved(const std::map<std::string, engine::Vec3>& a,
                       const std::map<std::string, engine::Vec3>& b) {
    for (const auto& [path, at] : a) {
        auto other = b.find(path);
        if (other == b.end()) return path + " is gone";
        if (!(other->second == at))
            return path + " at z " + std::to_string(at.z) + " instead of " + std::to_string(other->second.z);
    }
    return a.size() == b.size() ? "" : "objects were added";
}

/// A point of `path`'s rect that none of its shown children cover: its background.
Vec2 BackgroundOf(TestEngine& test, const std::string& path) {
    engine::ScreenRect rect = test.Object(path)->GetComponent<engine::UiRect>()->GetScreenRect();
    return rect.min + Vec2{8, 8};
}

/// Plays `c` for 35 frames; with `press`, a finger lands on the UI at `press->first` after the
/// panel `shown` (if any) is up, holds, slides to `press->second`, holds and lifts there. The
/// game's readers must never see that finger.
std::map<std::string, engine::Vec3> Play(const SceneCase& c, const std::string& shown,
                                         std::optional<std::pair<Vec2, Vec2>> press) {
    TestEngine test;
    Start(test, c);
    if (!shown.empty()) test.Object(shown)->SetActive(true);
    test.Frames(1);
    engine::Input& input = test.Get().GetInput();
    auto hold = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            test.Frames(1);
            if (!press) continue;
            EXPECT_FALSE(input.PointerHeld()) << "the game sees the press";
            EXPECT_TRUE(input.Touches().empty()) << "the game sees the finger";
            EXPECT_TRUE(input.PointerHeld(engine::Presses::All));
        }
    };
    if (press) test.Finger(PointerAction::Down, press->first);
    hold(15);
    if (press) test.Finger(PointerAction::Move, press->second);
    hold(15);
    if (press) test.Finger(PointerAction::Up, press->second);
    test.Frames(4);
    EXPECT_FALSE(test.Get().IsPaused()) << "a press that slid off the Pause button paused";
    return WorldPoses(test.Scene());
}

/// Off the control at `rect`: the middle of the screen, or just past the control's edge.
Vec2 OffTheControl(engine::ScreenRect rect, Vec2 screen) {
    Vec2 middle = screen * 0.5f;
    if (!rect.Contains(middle)) return middle;
    return {middle.x, rect.min.y > middle.y ? rect.min.y - 40 : rect.min.y + rect.size.y + 40};
}

class EveryScene : public ::testing::TestWithParam<SceneCase> {};

INSTANTIATE_TEST_SUITE_P(ScenePanels, EveryScene, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.scene);
                         });

TEST(ScenePanels, EveryScenesBackIsListedAndOnePerScene) {
    std::vector<std::string> listed;
    for (const SceneCase& c : kScenes)
        listed.push_back(c.scene);
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::RepoContent() / "scenes")) {
        std::string scene = entry.path().stem().string();
        EXPECT_NE(std::find(listed.begin(), listed.end(), scene), listed.end())
            << scene << " is not in the table: where does Back lead from it?";
    }
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.scene);
        TestEngine test;
        Start(test, c);
        std::vector<game::SceneBack*> backs = AllOf<game::SceneBack>(test.Scene());
        ASSERT_EQ(backs.size(), 1u) << "one Back rule a scene";
        EXPECT_TRUE(backs[0]->Object().ActiveInHierarchy());
        EXPECT_EQ(backs[0]->nameMenu, c.backTo);
    }
}

TEST_P(EveryScene, APressOnTheUiNeverReachesTheGameWhereverItSlides) {
    const SceneCase& c = GetParam();
    TestEngine probe;
    Start(probe, c);
    if (!HasPauseOrEndPanel(probe, c)) return;
    Vec2 screen = probe.Get().ScreenSize();
    struct Press {
        std::string shown, what;
        Vec2 at, to;
    };
    std::vector<Press> presses;
    for (engine::Button* button : probe.Scene().FindAll<engine::Button>()) {
        engine::ScreenRect rect = button->Object().GetComponent<engine::UiRect>()->GetScreenRect();
        presses.push_back({"", button->Object().Path(), rect.Center(), OffTheControl(rect, screen)});
    }
    for (const std::string& panel : EndPanels(probe, c))
        presses.push_back({panel, panel + " (background)", BackgroundOf(probe, panel), screen * 0.5f});
    std::map<std::string, std::map<std::string, engine::Vec3>> untouched;  // by the panel shown
    for (const Press& press : presses) {
        SCOPED_TRACE(std::string(c.scene) + ": " + press.what);
        if (!untouched.contains(press.shown)) untouched[press.shown] = Play(c, press.shown, std::nullopt);
        EXPECT_EQ(FirstMoved(Play(c, press.shown, std::pair{press.at, press.to}), untouched[press.shown]), "")
            << "the world moved differently under a finger on the UI";
    }
}

TEST_P(EveryScene, PauseIsHiddenAndInertOnceTheLevelIsWonOrLost) {
    const SceneCase& c = GetParam();
    TestEngine probe;
    Start(probe, c);
    if (AllOf<game::PauseMenu>(probe.Scene()).empty()) return;
    for (const std::string& panel : EndPanels(probe, c)) {
        SCOPED_TRACE(std::string(c.scene) + ": " + panel);
        TestEngine test;
        Start(test, c);
        game::PauseMenu* pause = AllOf<game::PauseMenu>(test.Scene()).front();
        Vec2 pauseButton = test.UiCenter(pause->Object().Path());
        test.Object(panel)->SetActive(true);
        test.Frames(1);
        EXPECT_FALSE(pause->Object().ActiveInHierarchy()) << "Pause still shows over the end panel";
        test.Tap(pauseButton);
        pause->Pause();  // as a signal from the platform would
        test.Frames(1);
        EXPECT_FALSE(pause->IsOpen());
        EXPECT_FALSE(test.Get().IsPaused());
    }
}

TEST_P(EveryScene, ManyTapsOnNextInOneFrameAdvanceOneLevel) {
    const SceneCase& c = GetParam();
    TestEngine probe;
    Start(probe, c);
    for (game::NextLevelFamily* next : AllOf<game::NextLevelFamily>(probe.Scene())) {
        std::string panel = next->Object().Path();
        SCOPED_TRACE(std::string(c.scene) + ": " + panel);
        TestEngine test;
        std::string key(next->Rule().levelKey);
        test.Get().Settings().SetInt(key, 1);
        Start(test, c);
        test.Object(panel)->SetActive(true);
        test.Frames(1);
        std::string button;
        for (engine::Button* candidate : test.Scene().FindAll<engine::Button>())
            for (const engine::Binding& binding : candidate->onClick)
                if (dynamic_cast<game::NextLevelFamily*>(binding.target.Get()))
                    button = candidate->Object().Path();
        ASSERT_FALSE(button.empty()) << "no Next button";
        Vec2 at = test.UiCenter(button);
        // Two fingers, each tapping twice, all within one frame.
        for (PointerAction action :
             {PointerAction::Down, PointerAction::Up, PointerAction::Down, PointerAction::Up})
            for (int finger : {1, 2})
                test.Finger(action, at, finger);
        test.Frames(3);
        EXPECT_EQ(test.Get().Settings().GetInt(key), 2);
    }
}

TEST_P(EveryScene, BackClosesThePausePanelThenGoesWhereTheSceneSaysAsTheOnScreenBackDoes) {
    const SceneCase& c = GetParam();
    SCOPED_TRACE(c.scene);
    auto leadsBack = [&](TestEngine& test) {
        test.Frames(12);  // the click is heard before the load
        if (*c.backTo == '\0')
            EXPECT_TRUE(test.Get().QuitRequested());
        else
            EXPECT_EQ(test.SceneName(), c.backTo);
    };
    {
        TestEngine test;
        Start(test, c);
        for (game::PauseMenu* pause : AllOf<game::PauseMenu>(test.Scene())) {
            test.TapUi(pause->Object().Path());
            ASSERT_TRUE(pause->IsOpen());
            PressEscape(test);
            EXPECT_FALSE(pause->IsOpen()) << "Back leaves the pause panel open";
            EXPECT_FALSE(test.Get().IsPaused());
            test.Frames(12);
            EXPECT_EQ(test.SceneName(), c.scene) << "Back left the level from its pause panel";
        }
        PressEscape(test);
        leadsBack(test);
    }
    TestEngine probe;
    Start(probe, c);
    for (const std::string& panel : EndPanels(probe, c)) {
        SCOPED_TRACE(panel);
        TestEngine test;
        Start(test, c);
        test.Object(panel)->SetActive(true);
        test.Frames(1);
        PressEscape(test);
        leadsBack(test);
    }
    for (engine::Button* button : probe.Scene().FindAll<engine::Button>()) {
        bool isBack =
            std::any_of(button->onClick.begin(), button->onClick.end(), [](const engine::Binding& b) {
                return dynamic_cast<game::SceneBack*>(b.target.Get()) != nullptr;
            });
        if (!isBack) continue;
        SCOPED_TRACE("on-screen " + button->Object().Path());
        TestEngine test;
        Start(test, c);
        test.TapUi(button->Object().Path());
        leadsBack(test);
    }
}

}  // namespace
