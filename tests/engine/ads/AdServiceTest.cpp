// The built-in house-ad service and the ad panel's hold on the pointer, with a real engine.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/HouseAdService.h"
#include "engine/ads/ScriptedAdService.h"
#include "engine/content/Content.h"
#include "engine/scene/Time.h"
#include "game/shell/HouseAds.h"
#include "tests/support/TestEngine.h"

namespace {

/// The game's own house advertisements, as its content describes them.
std::vector<engine::HouseAdCreative> GameHouseAds() {
    // This engine lives only until the return, so the creatives handed back must not depend on its
    // content staying loaded.
    testing_support::TestEngine game;
    return game::HouseAds::Load(game.Get().GetContent());
}

using testing_support::ScratchContent;
using testing_support::TestEngine;

// `game` owns the service once Start has run, and `service` is a plain pointer into it, valid only
// while `game` lives. Members are destroyed in reverse order, so the engine goes before the
// scratch content it was built on.
struct HouseAds : ::testing::Test {
    ScratchContent content;
    engine::HouseAdService* service = nullptr;
    std::unique_ptr<TestEngine> game;

    // Must run before a test touches `service` or `game`. The scene file is written before the
    // engine is made, and the 1.0 is the load delay in seconds of game time.
    void Start(bool offline) {
        content.Write("scenes/Level.json",
                      R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
        auto made = std::make_unique<engine::HouseAdService>(engine::HouseAdService::Options{1.0, offline});
        made->SetCreatives(GameHouseAds());
        // The pointer is taken before `made` is moved into the engine's options, since the move
        // leaves `made` null.
        service = made.get();
        game = std::make_unique<TestEngine>(
            testing_support::TestEngineOptions{.content = content.Root(), .ads = std::move(made)});
        ASSERT_TRUE(game->Load("Level"));
    }
};

// LoadAd comes before OnAdLoaded, so this also checks that a handler added while the load is
// pending is told. The handler shows the ad through `sender`, because the test has let go of its
// own handle by then.
TEST_F(HouseAds, LoadCompletesOnTheMainThreadAfterItsDelayEveryRunAlike) {
    Start(false);
    auto ad = service->CreateInterstitial("house-interstitial");
    std::thread::id mainThread = std::this_thread::get_id(), notifiedOn;
    int notices = 0;
    ad->LoadAd();
    ad->OnAdLoaded([&](engine::InterstitialAd& sender, const engine::AdEventArgs&) {
        ++notices;
        notifiedOn = std::this_thread::get_id();
        sender.Show();
    });
    ad.reset();  // the service keeps it until it is announced
    // The limit of 600 frames, 10 s of game time, turns a load that never completes into a failed
    // check instead of an endless loop.
    int frames = 0;
    // Frames run far faster than a thread wakes: the game clock alone decides the frame.
    while (notices == 0 && frames < 600) {
        game->Frames(1);
        ++frames;
    }
    EXPECT_EQ(notices, 1);
    // A frame is 1/60 s of game time, so the 1 s delay must end on frame 60 exactly, however fast
    // the frames really run.
    EXPECT_EQ(frames, 60) << "1 s of game time after the request";
    EXPECT_EQ(notifiedOn, mainThread);
    ASSERT_NE(service->Showing(), nullptr);
    EXPECT_NE(engine::HouseAdService::CreativeOf(*service->Showing()), nullptr);

    // A handler registered after the load is still told, at the next frame.
    auto shown = service->Showing();
    // The ad is already loaded here. The new handler is not called from inside OnAdLoaded but on
    // the next frame, and the first handler is not called again, so `notices` stays at 1.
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
    ad->LoadAd();
    ad->OnAdLoaded([&](engine::InterstitialAd&, const engine::AdEventArgs&) { told = true; });
    // Five seconds is well past the 1 s delay, so a load that was merely slow would have finished.
    // Show on the unloaded ad must then leave nothing showing.
    game->Seconds(5);
    ad->Show();
    EXPECT_FALSE(told);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(service->Showing(), nullptr);
}

// Loads finish only inside CompleteLoads, which returns how many it completed. Two ads exist but
// one was requested, so the first call returns 1 and leaves `idle` unloaded, and the second
// returns 0 because nothing is pending.
TEST(ScriptedAdService, CompletesOnlyWhatWasRequestedWhenTold) {
    engine::ScriptedAdService ads;
    auto requested = ads.CreateInterstitial("unit");
    auto idle = ads.CreateInterstitial("unit");
    int told = 0;
    requested->LoadAd();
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

// Route returns true when the ad takes the event and false when it is left to the scene.
// EndSceneHold returns a position only when an ad has appeared during a press the scene was
// following, and the caller must then send the scene a release there.
TEST(AdOverlay, PanelHoldsThePointerUntilItsCloseButtonIsTapped) {
    engine::ScriptedAdService ads;
    auto ad = ads.CreateInterstitial("unit");
    ad->LoadAd();
    ads.CompleteLoads();
    engine::AdOverlay overlay;
    engine::Vec2 screen{1080, 1920};
    using engine::PointerAction;

    // A finger already down on the scene when the ad appears: the scene gets its release at once,
    // where it last saw the pointer, and the rest of that press is the ad's.
    EXPECT_FALSE(overlay.Route(&ads, PointerAction::Down, {500, 500}, screen));
    EXPECT_FALSE(overlay.Route(&ads, PointerAction::Move, {505, 520}, screen));
    EXPECT_EQ(overlay.EndSceneHold(&ads), std::nullopt) << "no ad yet";
    ad->Show();
    std::optional<engine::Vec2> release = overlay.EndSceneHold(&ads);
    ASSERT_TRUE(release);
    // The release lands at the last Move the scene received, 505,520, not at the original press at
    // 500,500.
    EXPECT_EQ(*release, (engine::Vec2{505, 520}));
    EXPECT_EQ(overlay.EndSceneHold(&ads), std::nullopt) << "ended once";
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Move, {510, 500}, screen));
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Up, {510, 500}, screen));

    // Taps beside the close button are the ad's; the scene sees none of them.
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Down, {540, 960}, screen));
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Up, {540, 960}, screen));
    EXPECT_TRUE(ad->IsShowing());

    // Arrange is static and depends on the screen size, so the test finds the button without
    // asking the overlay. Route has to be given the same screen for the tap to land on it.
    engine::ScreenRect close = engine::AdOverlay::Arrange(screen).closeButton;
    EXPECT_GE(close.size.x, 48);
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Down, close.Center(), screen));
    EXPECT_TRUE(overlay.Route(&ads, PointerAction::Up, close.Center(), screen));
    EXPECT_FALSE(ad->IsShowing());
    // The same point that closed the ad is now the scene's, so the overlay keeps no hold once the
    // ad is gone.
    EXPECT_FALSE(overlay.Route(&ads, PointerAction::Down, close.Center(), screen))
        << "the scene has the pointer again";
}

// Back returns true only when it closed an ad, so one press closes the ad and the next reaches the
// scene.
TEST(AdOverlay, BackClosesTheAdFirst) {
    engine::ScriptedAdService ads;
    engine::AdOverlay overlay;
    EXPECT_FALSE(overlay.Back(&ads)) << "no ad: Back is the scene's";
    auto ad = ads.CreateInterstitial("unit");
    ad->LoadAd();
    ads.CompleteLoads();
    ad->Show();
    EXPECT_TRUE(overlay.Back(&ads));
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_FALSE(overlay.Back(&ads));
}

TEST(AdOverlay, AHouseAdsCallToActionOpensTheAdvertisedGame) {
    engine::HouseAdService service({.loadSeconds = 0});
    service.SetCreatives(GameHouseAds());
    engine::Time clock;
    // Stands in for an engine's main-thread queue: the service posts its work here, and the test
    // runs it by hand.
    std::vector<std::function<void()>> posted;
    service.Connect(clock, [&](std::function<void()> work) { posted.push_back(std::move(work)); });
    engine::AdOverlay overlay;
    engine::Vec2 screen{1080, 1920};
    engine::ScreenRect action = engine::AdOverlay::Arrange(screen).action;
    std::set<std::string> opened;
    // One ad is made for each creative, so the service has to move on to a different creative from
    // ad to ad for `opened` to collect all four scenes.
    for (size_t i = 0; i < service.Creatives().size(); ++i) {
        auto ad = service.CreateInterstitial("house");
        ad->LoadAd();
        while (!ad->IsLoaded()) {
            // The batch is taken out of `posted` before it runs, because an item may post more
            // work, and that would grow the vector while it is being looped over. New work waits
            // for the next pass.
            auto work = std::exchange(posted, {});
            for (auto& item : work)
                item();
        }
        ad->Show();
        const engine::HouseAdCreative* creative = engine::HouseAdService::CreativeOf(*ad);
        ASSERT_NE(creative, nullptr);
        SCOPED_TRACE(creative->title);
        EXPECT_TRUE(overlay.Route(&service, engine::PointerAction::Down, action.Center(), screen));
        EXPECT_TRUE(overlay.Route(&service, engine::PointerAction::Up, action.Center(), screen));
        EXPECT_FALSE(ad->IsShowing());
        // The tap both closes the ad and leaves the scene name behind. TakeOpenedScene hands it
        // over once, so the second call is empty and a scene cannot be opened twice by one tap.
        EXPECT_EQ(overlay.TakeOpenedScene(), creative->scene);
        EXPECT_EQ(overlay.TakeOpenedScene(), std::nullopt);
        opened.insert(creative->scene);
    }
    EXPECT_EQ(opened, (std::set<std::string>{"Game1Menu", "Game2Menu", "Game3Menu", "Game9_ParkingJam"}));
}

// The ads name the games as the main menu does, and open scenes that exist.
TEST(HouseAdCreatives, NameEveryGameAsTheMainMenuDoes) {
    std::ifstream file(testing_support::RepoContent() / "scenes" / "MainMenu.json");
    std::stringstream menu;
    menu << file.rdbuf();
    TestEngine game;
    std::vector<engine::HouseAdCreative> creatives = game::HouseAds::Load(game.Get().GetContent());
    EXPECT_EQ(creatives.size(), 4u);
    for (const engine::HouseAdCreative& creative : creatives) {
        // The menu is searched as raw text, so the match needs exactly one space after the colon.
        // Reformatting MainMenu.json can fail this check with every title still right.
        EXPECT_NE(menu.str().find("\"text\": \"" + creative.title + "\""), std::string::npos)
            << creative.title;
        EXPECT_TRUE(game.Get().GetContent().HasScene(creative.scene)) << creative.scene;
    }
}

// Without the content file nothing is advertised: one log line, and a load never completes.
TEST(HouseAdCreatives, AMissingFileShowsNothing) {
    ScratchContent content;
    content.Write("scenes/Level.json", R"({"objects": []})");
    // With a delay of 0, the ten frames below leave ample time for a load, so an ad that stays
    // unloaded is down to the lack of creatives.
    auto made = std::make_unique<engine::HouseAdService>(engine::HouseAdService::Options{0, false});
    engine::HouseAdService* service = made.get();
    TestEngine game({.content = content.Root(), .ads = std::move(made)});
    service->SetCreatives(game::HouseAds::Load(game.Get().GetContent()));
    EXPECT_EQ(game.Log().Matching("no asset 'HouseAds'").size(), 1u);
    ASSERT_TRUE(game.Load("Level"));
    auto ad = service->CreateInterstitial("house");
    ad->LoadAd();
    game.Frames(10);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(AdOverlay, CloseButtonStaysAFingerWideOnASmallScreen) {
    // The second argument is pixels per dp: 48 dp at ratio 2 is 96 pixels.
    engine::AdOverlay::Layout layout = engine::AdOverlay::Arrange({320, 480}, 2.0f);
    EXPECT_GE(layout.closeButton.size.x, 96);
    EXPECT_GE(layout.action.size.y, 96);
}

TEST(AdOverlay, CloseButtonIsAtLeast48DpAtEveryPhoneShape) {
    // A window that reports no density (ratio 1) is a phone whose short side is 360 dp.
    for (engine::Vec2 screen :
         {engine::Vec2{720, 1280}, {1080, 2400}, {2400, 1080}, {1280, 720}, {1440, 3200}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        // The short side counts in either orientation: 1080 x 2400 and 2400 x 1080 both give 3
        // pixels per dp and a button of at least 144 pixels. The 0.01 below allows for float
        // rounding.
        float dp = std::min(screen.x, screen.y) / 360;
        engine::AdOverlay::Layout layout = engine::AdOverlay::Arrange(screen);
        EXPECT_GE(layout.closeButton.size.x, 48 * dp - 0.01f);
        EXPECT_GE(layout.closeButton.size.y, 48 * dp - 0.01f);
        EXPECT_TRUE(layout.card.Contains(layout.closeButton.min) &&
                    layout.card.Contains(layout.closeButton.Center()))
            << "on the card";
    }
}

}  // namespace
