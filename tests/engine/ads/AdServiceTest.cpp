// The built-in house-ad service and the ad panel's hold on the pointer, with a real engine.
#include <gtest/gtest.h>

#include <thread>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/HouseAdService.h"
#include "engine/ads/ScriptedAdService.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

struct HouseAds : ::testing::Test {
    ScratchContent content;
    engine::HouseAdService* service = nullptr;
    std::unique_ptr<TestEngine> game;

    void Start(bool offline) {
        content.Write("scenes/Level.json",
                      R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
        auto made = std::make_unique<engine::HouseAdService>(engine::HouseAdService::Options{1.0, offline});
        service = made.get();
        game = std::make_unique<TestEngine>(
            testing_support::TestEngineOptions{.content = content.Root(), .ads = std::move(made)});
        ASSERT_TRUE(game->Load("Level"));
    }
};

TEST_F(HouseAds, LoadCompletesOnTheMainThreadAfterItsDelayEveryRunAlike) {
    Start(false);
    auto ad = service->CreateInterstitial("house-interstitial");
    std::thread::id mainThread = std::this_thread::get_id(), notifiedOn;
    int notices = 0;
    ad->LoadAd({});
    ad->OnAdLoaded([&](engine::InterstitialAd& sender, const engine::AdEventArgs&) {
        ++notices;
        notifiedOn = std::this_thread::get_id();
        sender.Show();
    });
    ad.reset();  // the service keeps it until it is announced
    int frames = 0;
    // Frames run far faster than a thread wakes: the game clock alone decides the frame.
    while (notices == 0 && frames < 600) {
        game->Frames(1);
        ++frames;
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(frames, 60) << "1 s of game time after the request";
    EXPECT_EQ(notifiedOn, mainThread);
    ASSERT_NE(service->Showing(), nullptr);
    EXPECT_NE(engine::HouseAdService::CreativeOf(*service->Showing()), nullptr);

    // A handler registered after the load is still told, at the next frame.
    auto shown = service->Showing();
    int late = 0;
    shown->OnAdLoaded([&](engine::InterstitialAd&, const engine::AdEventArgs&) { ++late; });
    EXPECT_EQ(late, 0);
    game->Frames(1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(notices, 1);
    shown->Close();
    EXPECT_EQ(service->Showing(), nullptr);
}

TEST_F(HouseAds, OfflineNothingEverLoads) {
    Start(true);
    auto ad = service->CreateInterstitial("house-interstitial");
    bool told = false;
    ad->LoadAd({});
    ad->OnAdLoaded([&](engine::InterstitialAd&, const engine::AdEventArgs&) { told = true; });
    game->Seconds(5);
    ad->Show();
    EXPECT_FALSE(told);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(service->Showing(), nullptr);
}

TEST(ScriptedAdService, CompletesOnlyWhatWasRequestedWhenTold) {
    engine::ScriptedAdService ads;
    auto requested = ads.CreateInterstitial("unit");
    auto idle = ads.CreateInterstitial("unit");
    int told = 0;
    requested->LoadAd({});
    requested->OnAdLoaded([&](engine::InterstitialAd& sender, const engine::AdEventArgs&) {
        ++told;
        sender.Show();
    });
    EXPECT_EQ(ads.Requests(), 1);
    EXPECT_EQ(ads.CompleteLoads(), 1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ads.Showing(), requested.get());
    EXPECT_FALSE(idle->IsLoaded());
    EXPECT_EQ(ads.CompleteLoads(), 0);
}

TEST(AdOverlay, PanelHoldsThePointerUntilItsCloseButtonIsTapped) {
    engine::ScriptedAdService ads;
    auto ad = ads.CreateInterstitial("unit");
    ad->LoadAd({});
    ads.CompleteLoads();
    engine::AdOverlay overlay;
    engine::Vec2 screen{1080, 1920};
    using engine::PointerAction;

    // A finger already down on the scene when the ad appears keeps its release.
    EXPECT_FALSE(overlay.Route(&ads, PointerAction::Down, {500, 500}, screen));
    ad->Show();
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Move, {510, 500}, screen));
    EXPECT_FALSE(overlay.Route(&ads, PointerAction::Up, {510, 500}, screen));

    // Taps beside the close button are the ad's; the scene sees none of them.
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Down, {540, 960}, screen));
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Up, {540, 960}, screen));
    EXPECT_TRUE(ad->IsShowing());

    engine::ScreenRect close = engine::AdOverlay::Arrange(screen).closeButton;
    EXPECT_GE(close.size.x, 48);
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Down, close.Center(), screen));
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Up, close.Center(), screen));
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_FALSE(overlay.Route(&ads, PointerAction::Down, close.Center(), screen))
        << "the scene has the pointer again";
}

TEST(AdOverlay, CloseButtonStaysAFingerWideOnASmallScreen) {
    engine::AdOverlay::Layout layout = engine::AdOverlay::Arrange({320, 480}, 2.0f);
    EXPECT_GE(layout.closeButton.size.x, 96);
    EXPECT_GE(layout.action.size.y, 96);
}

}  // namespace
