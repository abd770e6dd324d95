// The next-level behaviours of the four games, on a level-complete panel of a small scene: the
// winning jingle on first showing, the stored level advanced and wrapped, the interstitial asked
// for (or not) and shown once it loads, over the level that has been reloaded meanwhile.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/ads/ScriptedAdService.h"
#include "engine/runtime/Engine.h"
#include "tests/game/shell/ShellScratch.h"

namespace {

using testing_support::TestEngine;

// Written into the scratch configuration and later compared with the unit of the requested
// advertisement, which shows that the id comes from there.
constexpr const char* kAdUnit = "test-interstitial-unit";

// The type name goes in twice, once as the panel's component and once in the button's onClick, so
// that the tap calls NextLevel on that same component. The panel starts inactive, and a test has
// to show it before the button can be tapped.
std::string WonScene(const std::string& nextLevelType) {
    return R"({"objects": [
        {"name": "SoundManager", "template": "SoundManager"},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
            {"name": "Panel", "active": false, "components": [
                {"type": "UiRect", "size": [800, 600]}, {"type": ")" +
           nextLevelType + R"("}], "children": [
                {"name": "Next", "components": [
                    {"type": "UiRect", "size": [400, 200]}, {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Canvas/Panel", "type": ")" +
           nextLevelType + R"(", "call": "NextLevel"}]}]}]}]}]})";
}

// The fixture outlives the engines that Play returns to a test's local variables. That order
// matters, because each engine's load callback writes to the fixture's counter and its content
// comes from the fixture's scratch files.
class NextLevelTest : public ::testing::Test {
protected:
    /// An engine playing the scene "Won" with `type` on its (hidden) panel.
    std::unique_ptr<TestEngine> Play(const std::string& type, bool withAds = true) {
        content.Write("config.json", std::string(R"({"adUnitId": ")") + kAdUnit + R"("})");
        content.Write("scenes/Won.json", WonScene(type));
        auto service = std::make_unique<engine::ScriptedAdService>();
        // The plain pointer is taken before ownership moves into the engine, so it is good only as
        // long as the engine made by this call.
        ads = service.get();
        auto test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{
            .content = content.Root(), .ads = withAds ? std::move(service) : nullptr});
        // Without advertising the service is never moved and dies when this function returns, so
        // the pointer is cleared rather than left dangling.
        if (!withAds) ads = nullptr;
        // The callback is set before the caller loads anything, so the first load is counted as
        // well as the reloads.
        test->Get().onSceneLoaded = [this](const std::string&) { ++loads; };
        return test;
    }

    // Counts one clip among all those played, so a test can ask about the jingle or the click
    // without caring what else sounded.
    static int Count(TestEngine& test, const std::string& clip) {
        int count = 0;
        for (const std::string& name : test.Audio().ClipNames())
            count += name == clip ? 1 : 0;
        return count;
    }

    shell_test::ShellScratch content;
    engine::ScriptedAdService* ads = nullptr;
    // Play does not reset this counter, so a test that plays several engines must do so itself.
    int loads = 0;
};

// A stored level before the tap and the value expected after it, with whether that game asks for
// an interstitial.
struct AdvanceCase {
    const char* type;
    const char* key;
    int32_t before;
    int32_t after;
    bool requestsInterstitial;
};

TEST_F(NextLevelTest, AdvancesWrapsRequestsAndReloads) {
    // Each type is tried one below its last level and at it. For the first game 21 gives 22, and
    // 22 gives 1, since levels count from 1 and not from 0.
    const AdvanceCase cases[] = {
        {"NextLevelGame1", "levelTruckGame1", 1, 2, true},
        {"NextLevelGame1", "levelTruckGame1", 21, 22, true},
        {"NextLevelGame1", "levelTruckGame1", 22, 1, true},
        {"NextLevelG2", "levelTruckGame2", 499, 500, true},
        {"NextLevelG2", "levelTruckGame2", 500, 1, true},
        {"NextLevelGame3", "levelTruckGame3", 499, 500, false},
        {"NextLevelGame3", "levelTruckGame3", 500, 1, false},
        {"NextLevelGame9ParkingJam", "Game9ParkingJam", 19, 20, true},
        {"NextLevelGame9ParkingJam", "Game9ParkingJam", 20, 1, true},
        // A value at the very top of the range wraps instead of overflowing.
        {"NextLevelGame1", "levelTruckGame1", INT32_MAX, 1, true},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + std::to_string(c.before));
        // The fixture lives through the whole table, so the count from the previous case has to be
        // dropped.
        loads = 0;
        auto test = Play(c.type);
        // The level is stored before the scene loads, so a behaviour that reads it on starting
        // already sees the value of this case.
        test->Get().Settings().SetInt(c.key, c.before);
        ASSERT_TRUE(test->Load("Won"));
        test->Frames(2);
        test->Object("Canvas/Panel")->SetActive(true);
        test->Frames(1);
        test->TapUi("Canvas/Panel/Next");
        test->Frames(1);

        EXPECT_EQ(test->Get().Settings().GetInt(c.key), c.after);
        EXPECT_EQ(loads, 2) << "one load, then one reload";
        EXPECT_EQ(Count(*test, "button_click"), 1);
        // The panel was activated by hand above, so it can be inactive only if the scene was built
        // again from its file.
        EXPECT_FALSE(test->Object("Canvas/Panel")->ActiveSelf()) << "the scene starts afresh";
        EXPECT_EQ(ads->Requests(), c.requestsInterstitial ? 1 : 0);
        if (c.requestsInterstitial) {
            EXPECT_EQ(ads->Created().front()->AdUnitId(), kAdUnit);
        }
    }
}

TEST_F(NextLevelTest, PlaysTheWinningJingleOnlyWhenThePanelIsFirstShown) {
    auto test = Play("NextLevelGame1");
    ASSERT_TRUE(test->Load("Won"));
    test->Frames(3);
    EXPECT_EQ(Count(*test, "game_win"), 0) << "the panel is hidden";
    engine::SceneObject* panel = test->Object("Canvas/Panel");
    // A frame runs after each change, so the behaviour has its chance to react to every showing
    // and not just to the final state.
    for (bool shown : {true, false, true}) {
        panel->SetActive(shown);
        test->Frames(1);
    }
    EXPECT_EQ(Count(*test, "game_win"), 1) << "shown, hidden and shown again: one jingle";
}

TEST_F(NextLevelTest, InterstitialLoadingAfterTheReloadIsShownOverTheNextLevel) {
    auto test = Play("NextLevelGame9ParkingJam");
    ASSERT_TRUE(test->Load("Won"));
    test->Frames(1);
    test->Object("Canvas/Panel")->SetActive(true);
    test->Frames(1);
    test->TapUi("Canvas/Panel/Next");
    // These frames carry the test past the reload, so the panel that asked for the advertisement
    // is gone before the loading completes.
    test->Frames(5);
    EXPECT_EQ(ads->Showing(), nullptr) << "nothing has loaded yet";

    // The scripted service finishes a load only when told to, which lets the test choose the
    // moment. Exactly one request must have been waiting.
    ASSERT_EQ(ads->CompleteLoads(), 1);
    // The advertisement on show is the very object created by the tap, so the request survived the
    // reload and was not made a second time.
    EXPECT_EQ(ads->Showing(), ads->Created().front().get());
    test->Frames(1);
    EXPECT_EQ(test->SceneName(), "Won") << "the running level stays under the advertisement";
}

TEST_F(NextLevelTest, WithoutAnAdvertisingServiceTheLevelStillAdvances) {
    // The engine gets a null service here. The level must still go from 7 to 8 and the scene must
    // still reload, so neither step may wait for an advertisement.
    auto test = Play("NextLevelG2", /*withAds=*/false);
    test->Get().Settings().SetInt("levelTruckGame2", 7);
    ASSERT_TRUE(test->Load("Won"));
    test->Frames(1);
    test->Object("Canvas/Panel")->SetActive(true);
    test->Frames(1);
    test->TapUi("Canvas/Panel/Next");
    test->Frames(1);
    EXPECT_EQ(test->Get().Settings().GetInt("levelTruckGame2"), 8);
    EXPECT_EQ(loads, 2);
}

}  // namespace
