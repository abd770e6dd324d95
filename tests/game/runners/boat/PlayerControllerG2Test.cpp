// The Game 2 boat in its real level: speed by boat, steering and tilt, the box it keeps to, and
// what each kind of track object does to it.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/runners/OppContact.h"
#include "tests/game/runners/boat/BoatLevel.h"

namespace {

using engine::Vec3;
using testing_support::BoatLevel;

void ExpectAngles(Vec3 actual, Vec3 expected) {
    for (int i = 0; i < 3; ++i) {
        float a = (&actual.x)[i], e = (&expected.x)[i];
        float difference = std::fmod(std::fabs(a - e), 360.0f);
        EXPECT_NEAR(std::min(difference, 360 - difference), 0, 0.01f)
            << "axis " << i << ": " << a << " vs " << e;
    }
}

bool Shown(BoatLevel& level, std::string_view path) {
    return level.test.Object(path)->ActiveInHierarchy();
}

TEST(PlayerControllerG2, EachBoatRunsAtTheSquareOfItsSpeedAndShowsItsModel) {
    const struct {
        int boat;
        float forward;
        const char* model;
    } cases[] = {
        {0, 36, "Boat/Dolphin"},
        {1, 25, "Boat/Marlin"},
        {2, 36, "Boat/Barracuda"},
        {3, 20.25f, "Boat/Hammerhead"},
        {4, 25, "Boat/Manta"},
        {5, 20.25f, "Boat/Orca"},
        {6, 36, "Boat/Stingray"},
        {7, 20.25f, "Boat/Swordfish"},
        {8, 25, "Boat/Tarpon"},
        {9, 25, "Boat/Wahoo"},
        // Beyond the speed table the default speed 4 stays; beyond the models the first is shown.
        {12, 16, "Boat/Dolphin"},
        {-1, 16, "Boat/Dolphin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("boat " + std::to_string(c.boat));
        BoatLevel level(c.boat);
        level.ClearTrack();
        EXPECT_TRUE(Shown(level, c.model));
        int shown = 0;
        for (engine::SceneObject* model : level.Boat().Children())
            shown += model->ActiveSelf();
        EXPECT_EQ(shown, 1);

        level.Hold();
        float z0 = level.Boat().transform.Position().z;
        level.Steps(50);
        EXPECT_NEAR(level.Body().Velocity().z, c.forward, 1e-4f);
        EXPECT_NEAR(level.Boat().transform.Position().z - z0, c.forward, 1e-2f);  // 50 steps: one second
    }
}

TEST(PlayerControllerG2, ReleasedTheBoatStopsDeadAndLevelsOutInTheSameStep) {
    BoatLevel level(3);
    level.ClearTrack();
    level.Hold(1, 1);
    level.Steps(10);
    EXPECT_NEAR(level.Body().Velocity().z, 20.25f, 1e-4f);
    ASSERT_GT(level.Boat().transform.Position().x, 0);

    level.Release();
    // Zeroed by the step; the world's gravity then acts for that one step only (the clamp undoes it).
    EXPECT_EQ(level.Body().Velocity().x, 0);
    EXPECT_EQ(level.Body().Velocity().z, 0);
    EXPECT_NEAR(level.Body().Velocity().y, 0, 9.81f * 0.02f + 1e-4f);
    EXPECT_EQ(level.Controller()._speedPlayer, 0);
    ExpectAngles(level.Boat().transform.EulerAngles(), {0, 0, 0});
    Vec3 stopped = level.Boat().transform.Position();
    level.Steps(20);
    EXPECT_NEAR(level.Boat().transform.Position().z, stopped.z, 1e-4f);
    EXPECT_NEAR(level.Boat().transform.Position().x, stopped.x, 1e-4f);
}

TEST(PlayerControllerG2, FullStickSteersThreeTimesTheSpeedAndTiltsByTheForwardSpeed) {
    BoatLevel level(0);
    level.ClearTrack();
    level.Hold(1, 0);
    level.Steps(1);
    EXPECT_NEAR(level.Body().Velocity().x, 18, 1e-4f);
    // 36° turned to the right, rolled 36° (−36 about z).
    ExpectAngles(level.Boat().transform.EulerAngles(), {0, 36, -36});

    level.Hold(0, 1);
    level.Steps(1);
    EXPECT_NEAR(level.Body().Velocity().x, 0, 1e-4f);
    ExpectAngles(level.Boat().transform.EulerAngles(), {-36, 0, 0});  // nose up
}

TEST(PlayerControllerG2, TheBoatIsKeptInsideItsBoxAfterTheNextStep) {
    BoatLevel level(0);
    level.ClearTrack();
    auto& boat = level.Controller();
    const struct {
        Vec3 pushedTo;
        float x, y;
    } cases[] = {{{20, 0.6f, 5}, boat.xMax, boat.yMin},
                 {{-20, 0.6f, 5}, boat.xMin, boat.yMin},
                 {{2, 4, 5}, 2, boat.yMax},
                 {{2, -3, 5}, 2, boat.yMin}};
    for (const auto& c : cases) {
        level.PutBoat(c.pushedTo);
        level.Steps(1);
        Vec3 p = level.Boat().transform.Position();
        // The step moves the boat a little under gravity after the clamp; the clamp itself is exact.
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        EXPECT_NEAR(p.y, c.y, 0.01f);
        level.Steps(1);
        EXPECT_NEAR(level.Boat().transform.Position().y, c.y, 0.01f);
    }
    // Steered into the bank it stays at the bound, give or take the one step it moves after the clamp.
    level.PutBoat({0, 0.6f, 5});
    level.Hold(1, 0);
    level.Steps(40);
    EXPECT_GE(level.Boat().transform.Position().x, boat.xMax);
    EXPECT_LE(level.Boat().transform.Position().x, boat.xMax + 18 * 0.02f + 1e-4f);
}

TEST(PlayerControllerG2, AMineExplodesThenCrashesTheBoatAndAsksForARestartOnce) {
    BoatLevel level(0);
    level.ClearTrack();
    engine::SceneObject* mine = level.Place("G2Mine", {0, 0, 6});
    Vec3 minePosition = mine->transform.Position();
    level.test.Audio().Clear();
    level.Hold();
    level.Steps(30);

    std::vector<std::string> clips = level.test.Audio().ClipNames();
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(clips.begin(), clips.begin() + 2),
              (std::vector<std::string>{"box_burst", "crash"}));
    EXPECT_EQ(level.restarts, 1);
    EXPECT_TRUE(game::PlayerControllerG2::finishStop);
    EXPECT_TRUE(level.Body().IsKinematic());
    EXPECT_EQ(level.Body().Velocity(), Vec3{});
    EXPECT_EQ(level.test.Scene().Find("G2Mine copy"), nullptr);
    EXPECT_TRUE(Shown(level, "Canvas/LevelRestart"));
    // The explosion stood 8 units above the mine and clears itself.
    bool exploded = false;
    for (engine::SceneObject* object : level.test.Scene().Roots())
        if (object->Name() == "G2Explosion copy") {
            exploded = true;
            EXPECT_EQ(object->transform.Position(), (minePosition + Vec3{0, 8, 0}));
        }
    EXPECT_TRUE(exploded);
    level.Steps(80);
    EXPECT_EQ(level.test.Scene().Find("G2Explosion copy"), nullptr);
    // Held on, the crashed boat goes nowhere.
    float z = level.Boat().transform.Position().z;
    level.Steps(20);
    EXPECT_NEAR(level.Boat().transform.Position().z, z, 1e-4f);
}

TEST(PlayerControllerG2, ABarrierThrowsTheBoatWhichStillTakesCoinsAndIsBackOnTheWater1_3SecondsLater) {
    BoatLevel level(3);
    level.ClearTrack();
    level.PutBoat({0, 0.6f, -14});
    level.Place("G2Ramp", {0, 0, -10});
    // On the throw's arc: 15 units on, about half a second into the flight.
    level.Place("G2Coin", {0, 4.5f, 5});
    level.Hold();

    double thrownAt = -1;
    while (thrownAt < 0 && level.test.Get().GetTime().Now() < 5) {
        level.Steps(1);
        if (game::PlayerControllerG2::finishStop) thrownAt = level.test.Get().GetTime().Now();
    }
    ASSERT_GE(thrownAt, 0) << "never met the ramp";
    ExpectAngles(level.Boat().transform.EulerAngles(), {-15, 0, 0});
    float highest = 0;
    while (game::PlayerControllerG2::finishStop && level.test.Get().GetTime().Now() < thrownAt + 3) {
        highest = std::max(highest, level.Boat().transform.Position().y);
        level.Steps(1);
    }
    EXPECT_NEAR(level.test.Get().GetTime().Now() - thrownAt, 1.3, BoatLevel::kStep + 1e-6);
    EXPECT_GT(highest, 4);
    EXPECT_EQ(level.Boat().transform.Position().y, 0.6f);
    ExpectAngles(level.Boat().transform.EulerAngles(), {0, 0, 0});
    EXPECT_EQ(level.coins, 1);
    EXPECT_EQ(level.test.Get().Settings().GetInt("CoinGame2"), 1);
    EXPECT_EQ(level.restarts, 0);

    // Under control again: the stick steers from the next step.
    level.Hold(1, 0);
    level.Steps(1);
    EXPECT_NEAR(level.Body().Velocity().x, 3 * 4.5f, 1e-4f);
}

TEST(PlayerControllerG2, TheFinishStopsTheBoatOnceWithItsEffectAndTheLevelCompletePanel) {
    BoatLevel level(0);
    level.ClearTrack();
    engine::SceneObject* finish = level.test.Scene().FindByTag("FinishBox");
    ASSERT_NE(finish, nullptr);
    Vec3 line = finish->transform.Position();
    level.PutBoat({2, 0.6f, line.z - 6});
    EXPECT_FALSE(Shown(level, "Canvas/LevelComplete"));
    level.Hold(0.5f, 0);
    level.Steps(20);

    EXPECT_EQ(level.gameOvers, 1);
    EXPECT_TRUE(Shown(level, "Canvas/LevelComplete"));
    EXPECT_FALSE(Shown(level, "Canvas/LevelRestart"));
    EXPECT_TRUE(level.Body().IsKinematic());
    ExpectAngles(level.Boat().transform.EulerAngles(), {0, 0, 0});
    EXPECT_FALSE(level.Boat().GetComponent<engine::AudioSource>()->IsEnabled());
    engine::SceneObject* effect = level.Controller().explosionHomeClone.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform.Position(), (line + Vec3{0, 5, 0}));
    EXPECT_EQ(level.test.Audio().ClipNames().back(), "game_win");

    float z = level.Boat().transform.Position().z;
    level.Steps(60);
    EXPECT_EQ(level.gameOvers, 1);
    EXPECT_NEAR(level.Boat().transform.Position().z, z, 1e-4f);
}

TEST(PlayerControllerG2, AFinishReachedInTheAirHoldsTheBoatThereAndItStaysFinishedAfterLanding) {
    BoatLevel level(3);
    level.ClearTrack();
    Vec3 line = level.test.Scene().FindByTag("FinishBox")->transform.Position();
    level.PutBoat({0, 0.6f, line.z - 16});
    level.Place("G2Ramp", {0, 0, line.z - 12});
    level.Hold();
    for (int step = 0; step < 60 && level.gameOvers == 0; ++step)
        level.Steps(1);
    ASSERT_EQ(level.gameOvers, 1);
    EXPECT_GT(level.Boat().transform.Position().y, 1) << "the line is crossed in the air";
    // The throw's delayed landing still comes: the boat is put on the water and the movement step
    // runs again, but the kinematic boat goes nowhere however long the finger stays down.
    level.Steps(60);
    EXPECT_FALSE(game::PlayerControllerG2::finishStop);
    EXPECT_NEAR(level.Boat().transform.Position().y, 0.6f, 1e-4f);
    float z = level.Boat().transform.Position().z;
    level.Hold(1, 0);
    level.Steps(50);
    EXPECT_NEAR(level.Boat().transform.Position().z, z, 1e-4f);
    EXPECT_EQ(level.gameOvers, 1);
    EXPECT_TRUE(level.test.Object("Canvas/LevelComplete")->ActiveSelf());
}

// Steered hard to one side onto a ramp, the boat once flew on sideways over the bank and the
// landing snapped it back across the grass.
TEST(PlayerControllerG2, AThrowSteeredHardToOneSideStaysOverTheRiverAndLandsWhereItFlew) {
    for (float h : {1.0f, -1.0f}) {
        SCOPED_TRACE(h);
        BoatLevel level(0);
        level.ClearTrack();
        level.PutBoat({0, 0.6f, -40});
        level.Place("G2Ramp", {5.5f * h, 0, -10});  // reached at the river's edge, still steering out
        level.Hold(h, 0);
        float widest = 0;
        bool thrown = false;
        for (int step = 0; step < 300 && !(thrown && !game::PlayerControllerG2::finishStop); ++step) {
            level.Steps(1);
            thrown = thrown || game::PlayerControllerG2::finishStop;
            widest = std::max(widest, std::fabs(level.Boat().transform.Position().x));
        }
        // The river's clamp acts before each step, so one step of steering (3 x 6 units/s for 0.02 s)
        // may show past it, on the water as in the air.
        const float oneStep = 3 * 6.0f * 0.02f + 1e-3f;
        ASSERT_TRUE(thrown) << "never met the ramp";
        EXPECT_LE(widest, 6.5f + oneStep) << "flew out over the bank";
        float landed = level.Boat().transform.Position().x;
        level.Steps(1);
        EXPECT_NEAR(level.Boat().transform.Position().x, landed, oneStep) << "snapped back on landing";
    }
}

}  // namespace
