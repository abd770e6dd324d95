// The Game 2 level around the boat: the track it lays, the coin wallet, the speed readout, the
// progress bar and the panels, as a player meets them.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/CarController.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/runners/GameManagerG2.h"
#include "game/runners/ProgressBar.h"
#include "game/runners/SpeedText.h"
#include "game/runners/TileGenerator.h"
#include "tests/game/runners/boat/BoatLevel.h"

namespace {

using engine::Vec3;
using testing_support::BoatLevel;

TEST(Game2Level, EveryBuildLaysTenToFourteenTilesFromStartToFinish) {
    std::set<int> counts;
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BoatLevel level(0, seed);
        auto& track = *level.test.Object("Track")->GetComponent<game::TileGeneratorG2>();
        const auto& tiles = track.activeTiles;
        ASSERT_EQ(tiles.size(), static_cast<size_t>(track.startTiles));
        ASSERT_TRUE(track.startTiles >= 10 && track.startTiles <= 14);
        counts.insert(track.startTiles);
        EXPECT_EQ(tiles.front()->Name(), "G2TileStart copy");
        EXPECT_EQ(tiles.back()->Name(), "G2TileFinish copy");
        for (size_t i = 1; i + 1 < tiles.size(); ++i)
            EXPECT_TRUE(tiles[i]->Name().starts_with("G2Tile"));
        EXPECT_EQ(tiles.back()->transform.Position(),
                  (Vec3{-6, 0, 33 + 100.0f * (track.startTiles - 2) + 50}));
        // The water of every tile lies at the boat's level: the generator's 2 units of rise included.
        for (const auto& tile : tiles)
            EXPECT_EQ(tile->FindChild("Water")->transform.Position().y, 0) << tile->Name();
    }
    EXPECT_EQ(counts.size(), 5u);
}

TEST(Game2Level, CoinsGoStraightIntoTheWalletAndTheLabel) {
    BoatLevel level(0);
    level.test.Get().Settings().SetInt("CoinGame2", 41);
    level.test.Get().ReloadScene();
    level.Steps(1);
    level.ClearTrack();
    EXPECT_EQ(level.Text("Canvas/Coins/Count"), "41");
    level.Place("G2Coin", {0, 0.8f, 4});
    level.test.Audio().Clear();
    level.Hold();
    int frames = 0;
    while (level.coins == 0 && ++frames < 60)
        level.Steps(1);
    ASSERT_EQ(level.coins, 1);
    // In the very step the coin was taken.
    EXPECT_EQ(level.test.Get().Settings().GetInt("CoinGame2"), 42);
    EXPECT_EQ(level.Text("Canvas/Coins/Count"), "42");
    EXPECT_EQ(level.test.Audio().ClipNames().back(), "coin");
    level.Steps(1);
    EXPECT_EQ(level.test.Scene().Find("G2Coin copy"), nullptr);

    // Restarting keeps the wallet.
    level.test.Get().ReloadScene();
    level.Steps(2);
    EXPECT_EQ(level.Text("Canvas/Coins/Count"), "42");
}

// The run manager's speed figure is the car-physics controller's, which no boat drives: it would
// stand at its scene-start value all run, so the boat's HUD leaves the readout out.
TEST(Game2Level, PanelsStartHiddenAndTheHudHasNoSpeedReadout) {
    BoatLevel level(0);
    EXPECT_FALSE(level.test.Object("Canvas/LevelComplete")->ActiveSelf());
    EXPECT_FALSE(level.test.Object("Canvas/LevelRestart")->ActiveSelf());
    EXPECT_EQ(level.test.Object("Canvas/Speed"), nullptr);
    EXPECT_FALSE(level.test.Object("GameManager")->GetComponent<game::GameManagerG2>()->speedCaunt);
}

TEST(Game2Level, ProgressBarFillsBySquaredDistanceToTheFinishTheTrackLaid) {
    BoatLevel level(0);
    level.ClearTrack();
    auto& bar = *level.test.Object("Canvas/Progress")->GetComponent<game::LevelProgressUI>();
    engine::SceneObject* finish = level.test.Scene().FindByTag("FinishBox");
    ASSERT_EQ(bar.endLineTransform.Get(), finish);
    Vec3 start{0, 0.6f, 0}, end = finish->transform.Position();
    auto fillAt = [&](Vec3 p) {
        level.PutBoat(p);
        level.test.Frames(1, 0.0001);  // a frame without a physics step: the boat stays put
        return level.test.Object("Canvas/Progress/Fill")->GetComponent<engine::Image>()->fillAmount;
    };
    EXPECT_NEAR(fillAt(start + (end - start) * 0.5f), 0.75f, 1e-4f);
    EXPECT_EQ(fillAt({0, 0.6f, -10}), 0);
    EXPECT_NEAR(fillAt(end), 1, 1e-6f);
}

}  // namespace

namespace {

// The start banner once hung across the horizon in portrait: a green wall where the river ahead
// should be. Its lowest edge must show above the far river on every screen shape.
TEST(Game2Level, TheStartArchLeavesTheRiverAheadInViewOnEveryScreenShape) {
    for (engine::Vec2 screen :
         {engine::Vec2{1080, 1920}, {1080, 2400}, {1536, 2048}, {1920, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        testing_support::TestEngine test({.screenSize = screen});
        ASSERT_TRUE(test.Load("Game2Level"));
        test.Frames(2);
        const engine::Camera* camera = engine::Camera::Main(test.Scene());
        const engine::SceneObject* banner = test.Object("G2TileStart copy/StartArch/Banner");
        ASSERT_TRUE(camera && banner);
        float lowest = 0;
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                lowest = std::max(
                    lowest, camera->WorldToScreenPoint(banner->transform.TransformPoint({x, -0.5f, z})).y);
        float farRiver = camera->WorldToScreenPoint({0, 0, 400}).y;
        EXPECT_LT(lowest, farRiver - 0.05f * screen.y)
            << "banner bottom at " << lowest << " px, river at " << farRiver;
    }
}

}  // namespace
