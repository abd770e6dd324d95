// The pause panel of a level's HUD and the main menu's sound switch, pressed as a player does.
#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/shell/PauseMenu.h"
#include "tests/game/runners/boat/BoatLevel.h"

namespace {

using testing_support::BoatLevel;
using testing_support::TestEngine;

TEST(PauseMenu, StopsTheBoatAndTheClockUntilResumedAndEndsWithAnyLoad) {
    BoatLevel level;
    level.Hold();
    level.test.Frames(30);
    // Lifts the finger that holds the boat, so the tap on the pause button is a press of its own.
    level.test.Get().GetInput().QueuePointer(engine::PointerAction::Up, {540, 1500});
    level.test.TapUi("Paused/Pause");
    ASSERT_TRUE(level.test.Object("Paused/Panel")->ActiveInHierarchy());
    EXPECT_TRUE(level.test.Get().IsPaused());

    engine::Vec3 before = level.Boat().transform.Position();
    double clock = level.test.Get().GetTime().Now();
    level.test.Frames(60);
    // Position and clock are compared for equality, because a paused game must not move even
    // slightly over these 60 frames.
    EXPECT_EQ(level.Boat().transform.Position(), before);
    EXPECT_EQ(level.test.Get().GetTime().Now(), clock);

    level.test.TapUi("Paused/Panel/Card/Resume");
    EXPECT_FALSE(level.test.Object("Paused/Panel")->ActiveInHierarchy());
    EXPECT_FALSE(level.test.Get().IsPaused());
    level.test.Frames(10);
    EXPECT_GT(level.test.Get().GetTime().Now(), clock);

    // The game is paused again before Restart, and once more before Menu, so each load starts from
    // a paused engine and has to clear the pause itself.
    level.test.TapUi("Paused/Pause");
    level.test.TapUi("Paused/Panel/Card/Restart");
    level.test.Frames(1);
    EXPECT_EQ(level.test.SceneName(), "Game2Level");
    EXPECT_FALSE(level.test.Get().IsPaused());
    EXPECT_FALSE(level.test.Object("Paused/Panel")->ActiveInHierarchy());

    level.test.TapUi("Paused/Pause");
    level.test.TapUi("Paused/Panel/Card/Menu");
    level.test.Frames(1);
    EXPECT_EQ(level.test.SceneName(), "Game2Menu");
    EXPECT_FALSE(level.test.Get().IsPaused());
}

// A finger on Pause is the pause button's from the moment it lands: a short tap in front of a mine
// neither drives the boat into it nor crashes it, and a press that slides off pauses nothing and
// still drives nothing.
TEST(PauseMenu, AFingerOnPauseNeverDrivesTheBoat) {
    BoatLevel level;
    level.ClearTrack();
    level.Place("G2Mine", {0, 0, 3});
    TestEngine& test = level.test;
    engine::Vec2 pause = test.UiCenter("Paused/Pause");
    test.Finger(engine::PointerAction::Down, pause);
    test.Frames(8);  // a 133 ms tap
    test.Finger(engine::PointerAction::Up, pause);
    test.Frames(1);
    EXPECT_TRUE(test.Object("Paused/Panel")->ActiveInHierarchy());
    EXPECT_FALSE(test.Object("Canvas/LevelRestart")->ActiveSelf());
    EXPECT_EQ(level.restarts, 0);
    EXPECT_EQ(level.Boat().transform.Position().z, 0);

    test.TapUi("Paused/Panel/Card/Resume");
    test.Finger(engine::PointerAction::Down, pause);
    test.Frames(10);
    test.Finger(engine::PointerAction::Move, {540, 1300});  // onto the joystick's water
    test.Frames(30);
    test.Finger(engine::PointerAction::Up, {540, 1300});
    test.Frames(1);
    EXPECT_FALSE(test.Get().IsPaused());
    EXPECT_EQ(level.Boat().transform.Position().z, 0);
    EXPECT_EQ(level.restarts, 0);
}

// One panel at a time: after a real crash the Pause button is gone, and a tap where it was, or a
// pause asked for from code, opens nothing over the crash panel.
TEST(PauseMenu, ACrashPutsPauseAway) {
    BoatLevel level;
    level.ClearTrack();
    level.Place("G2Mine", {0, 0, 20});
    engine::Vec2 pause = level.test.UiCenter("Paused/Pause");
    level.Hold();
    for (int step = 0; step < 200 && !level.test.Object("Canvas/LevelRestart")->ActiveSelf(); ++step)
        level.Steps(1);
    level.Release();
    ASSERT_TRUE(level.test.Object("Canvas/LevelRestart")->ActiveSelf());
    EXPECT_FALSE(level.test.Object("Paused/Pause")->ActiveInHierarchy());
    level.test.Tap(pause);
    level.test.Object("Paused/Pause")->GetComponent<game::PauseMenu>()->Pause();
    level.test.Frames(2);
    EXPECT_FALSE(level.test.Object("Paused/Panel")->ActiveInHierarchy());
    EXPECT_FALSE(level.test.Get().IsPaused());
    level.test.TapUi("Canvas/LevelRestart/Card/ButtonRestart");
    level.test.Frames(1);
    EXPECT_FALSE(level.test.Object("Canvas/LevelRestart")->ActiveSelf()) << "the crash panel stays usable";
}

// The player holds the boat on and switches to another tab: silence at once, and the pause panel
// waiting when they come back, the boat where they left it.
TEST(PauseMenu, OpensWhenThePlayerLeavesAndTheSoundStopsUntilTheyAreBack) {
    BoatLevel level;
    level.Hold();
    level.test.Frames(30);
    engine::Engine& engine = level.test.Get();
    engine.SetAway(true);
    EXPECT_TRUE(level.test.Audio().IsPaused());
    EXPECT_TRUE(level.test.Object("Paused/Panel")->ActiveInHierarchy());
    EXPECT_TRUE(engine.IsPaused());

    engine.SetAway(false);
    EXPECT_TRUE(level.test.Audio().IsPaused()) << "the game is paused: still no sound";
    engine::Vec3 before = level.Boat().transform.Position();
    level.test.Frames(30);
    EXPECT_EQ(level.Boat().transform.Position(), before);
    ASSERT_TRUE(level.test.Object("Paused/Panel")->ActiveInHierarchy());

    level.Release();
    level.test.TapUi("Paused/Panel/Card/Resume");
    EXPECT_FALSE(engine.IsPaused());
    EXPECT_FALSE(level.test.Audio().IsPaused());

    // Leaving while paused keeps the one panel; a scene without a pause panel only goes quiet.
    level.test.TapUi("Paused/Pause");
    engine.SetAway(true);
    engine.SetAway(false);
    level.test.TapUi("Paused/Panel/Card/Menu");
    level.test.Frames(1);
    ASSERT_EQ(level.test.SceneName(), "Game2Menu");
    engine.SetAway(true);
    EXPECT_TRUE(level.test.Audio().IsPaused());
    EXPECT_FALSE(engine.IsPaused());
    engine.SetAway(false);
    EXPECT_FALSE(level.test.Audio().IsPaused());
}

TEST(SoundSwitch, SilencesEverySoundAndTheChoiceIsKept) {
    auto store = engine::MakeMemorySettingsStore();
    // The store moves into the engine, so this plain pointer is what lets the test read the saved
    // value. It is valid while the engine lives.
    engine::SettingsStore* kept = store.get();
    TestEngine test({.settings = std::move(store)});
    ASSERT_TRUE(test.Load("MainMenu"));
    test.Frames(1);
    // The label is looked up on each call, because every scene load replaces the objects and a
    // kept pointer would go stale.
    auto caption = [&] { return test.Object("Canvas/Sound/Label")->GetComponent<engine::TextLabel>()->text; };
    EXPECT_EQ(caption(), "Sound: on");
    EXPECT_FALSE(test.Audio().IsMuted());

    test.TapUi("Canvas/Sound");
    EXPECT_EQ(caption(), "Sound: off");
    EXPECT_TRUE(test.Audio().IsMuted());
    EXPECT_EQ(kept->GetInt("soundMuted"), 1);

    // Every sound of another scene is silent too, and so is the next start.
    test.TapUi("Canvas/Buttons/Game2");
    // Thirty frames are half a second, well past the 0.1 s between the click and the change of
    // scene.
    test.Frames(30);
    ASSERT_EQ(test.SceneName(), "Game2Menu");
    // An empty list would let the loop below pass without checking anything. Muted sounds are
    // still recorded, each with its flag.
    ASSERT_FALSE(test.Audio().Plays().empty());
    for (const auto& play : test.Audio().Plays()) {
        EXPECT_TRUE(play.muted) << play.clip;
    }

    test.Audio().SetMuted(false);  // a fresh start reads the switch again
    ASSERT_TRUE(test.Load("Game2Level"));
    EXPECT_TRUE(test.Audio().IsMuted());

    ASSERT_TRUE(test.Load("MainMenu"));
    test.TapUi("Canvas/Sound");
    EXPECT_EQ(caption(), "Sound: on");
    EXPECT_FALSE(test.Audio().IsMuted());
    EXPECT_EQ(kept->GetInt("soundMuted"), 0);
}

}  // namespace
