// What the Game 2 HUD shows around a run: the hint that leaves once the player steers, debris of
// a burst crate that stays below the HUD, the end panels with the coins of the run, and a motor
// that falls silent when the run ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "tests/game/runners/boat/BoatLevel.h"
#include "tests/support/ScreenLayout.h"

namespace {

using engine::Vec3;
using testing_support::BoatLevel;

TEST(Game2Hud, TheHintStaysWhileThePlayerOnlyHoldsAndFadesOutOnceTheySteer) {
    BoatLevel level;
    level.ClearTrack();
    engine::SceneObject* hint = level.test.Object("Canvas/Hint");
    level.Hold();
    level.Steps(60);
    ASSERT_TRUE(hint->ActiveSelf()) << "holding alone is no steering";
    level.Hold(1, 0);
    level.Steps(10);
    float alpha = hint->GetComponent<engine::TextLabel>()->color.a;
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 0.8f) << "it fades rather than vanishing";
    level.Hold(0, 0);  // back to straight ahead: the fade goes on
    level.Steps(40);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST(Game2Hud, DebrisOfABurstCrateStaysBelowTheHudOnEveryScreen) {
    for (engine::Vec2 screen : {engine::Vec2{720, 1280}, {1080, 2400}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        BoatLevel level;
        level.test.Get().SetScreenSize(screen);
        level.ClearTrack();
        level.Place("G2Crate", {0, 0, 8});
        level.Hold();
        const engine::Camera& camera = *engine::Camera::Main(level.test.Scene());
        float hudBottom = 0;
        for (const char* hud : {"Canvas/Coins", "Canvas/Progress", "Paused/Pause"}) {
            engine::ScreenRect rect = testing_support::RectOf(level.test, hud);
            hudBottom = std::max(hudBottom, rect.min.y + rect.size.y);
        }
        int seen = 0;
        for (int frame = 0; frame < 90; ++frame) {
            level.Steps(1);
            for (const engine::ParticleSystem* debris : level.test.Scene().FindAll<engine::ParticleSystem>())
                for (const engine::Particle& particle : debris->Particles()) {
                    engine::Vec3 pixel = camera.WorldToScreenPoint(particle.position);
                    if (pixel.z <= camera.nearClipPlane) continue;  // behind the camera, not drawn
                    ++seen;
                    ASSERT_GT(pixel.y, hudBottom) << "frame " << frame;
                }
        }
        EXPECT_GT(seen, 0) << "the crate burst";
    }
}

TEST(Game2Hud, TheEndPanelsShowTheCoinsOfTheRunAndTheMotorFallsSilent) {
    struct Case {
        const char* ending;
        Vec3 place;  // puts the obstacle, or the finish tile's finish line, 20 units ahead
        const char* panel;
    };
    for (Case c : {Case{"G2Mine", {0, 0, 20}, "Canvas/LevelRestart"},
                   Case{"G2TileFinish", {-6, 0, 50}, "Canvas/LevelComplete"}}) {
        SCOPED_TRACE(c.ending);
        BoatLevel level;
        level.test.Get().Settings().SetInt("CoinGame2", 41);  // the wallet before the run is not won
        ASSERT_TRUE(level.test.Load("Game2Level"));
        level.Steps(1);
        level.ClearTrack();
        level.Place("G2Coin", {0, 0.6f, 4});
        level.Place("G2Coin", {0, 0.6f, 8});
        level.Place(c.ending, c.place);
        auto* motor = level.Boat().GetComponent<engine::AudioSource>();
        ASSERT_TRUE(motor->IsPlaying());
        level.Hold();
        for (int step = 0; step < 200 && !level.test.Object(c.panel)->ActiveSelf(); ++step)
            level.Steps(1);
        ASSERT_TRUE(level.test.Object(c.panel)->ActiveSelf());
        EXPECT_EQ(level.Text(std::string(c.panel) + "/Card/CoinsWon"), "Coins won: 2");
        EXPECT_EQ(level.test.Get().Settings().GetInt("CoinGame2"), 43);
        EXPECT_FALSE(motor->IsPlaying());
    }
}

}  // namespace
