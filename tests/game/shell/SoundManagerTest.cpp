// The sound-effect player on the game's own sounds: one live manager per scene, one clip per
// effect, and one-shots that overlap instead of cutting each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "game/shell/SoundManager.h"
#include "tests/game/shell/ShellScratch.h"

namespace {

using game::FxTypes;
using game::SoundManager;
using testing_support::TestEngine;
using Clips = std::vector<std::string>;

// Checks which clip each effect starts, how the clips themselves measure, and which manager
// answers when scenes hold two, one or none. The tests call the static `Play`, which goes through
// the shared `instance` reference, and then read the audio log of the test engine. The log keeps
// growing, so tests that need only the latest plays clear it first. This table pairs effects with
// clip names and drives both the playback test and the sample checks.
constexpr struct {
    FxTypes fx;
    const char* clip;
} kEffects[] = {
    {FxTypes::BUTTONPRESS, "button_click"},
    {FxTypes::GAMEOVER, "game_over"},
    {FxTypes::GAMEWIN, "game_win"},
    {FxTypes::PLACEPART, "part_snap"},
    {FxTypes::MOTOR, "motor"},
    {FxTypes::SIGNAL, "horn"},
    {FxTypes::COIN, "coin"},
    {FxTypes::TRUCKCRASH, "crash"},
    {FxTypes::BOX, "box_burst"},
    {FxTypes::CARBREAK, "brakes"},
    {FxTypes::CUBEFINISH, "finish_chime"},
};

TEST(SoundManager, EachEffectPlaysItsOwnClipAndValuesOutsideTheTablePlayNothing) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.clip);
        // Without this the log would still hold the clips of earlier rows, and the comparison with
        // a one-element list would fail from the second row on.
        test.Audio().Clear();
        SoundManager::Play(effect.fx);
        EXPECT_EQ(test.Audio().ClipNames(), Clips{effect.clip});
    }
    test.Audio().Clear();
    // The casts reach values that no effect has, on both sides of the range. The log is cleared
    // once before the loop, so the single check after it covers all four values.
    for (int32_t value : {11, -1, 1000, INT32_MIN})
        SoundManager::Play(static_cast<FxTypes>(value));
    EXPECT_TRUE(test.Audio().Plays().empty());
}

TEST(SoundManager, EveryEffectIsAShortMonoClipThatFadesToSilence) {
    TestEngine test;
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.clip);
        const engine::AudioClip& clip = test.Get().GetContent().GetClip(effect.clip);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_GT(clip.Duration(), 0.05);
        EXPECT_LE(clip.Duration(), 1.5);
        // The loudest sample by magnitude. It is an int because the lowest 16-bit sample, -32768,
        // has the magnitude 32768, which an int16_t cannot hold.
        int peak = 0;
        for (int16_t sample : clip.Samples())
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        // The product comes first because 3 / 10 alone would be 0 in integer arithmetic. The peak
        // has to lie between 9830 and 29491.
        EXPECT_GE(peak, 32768 * 3 / 10) << "too quiet to hear over the others";
        EXPECT_LE(peak, 32768 * 9 / 10) << "too close to clipping";
        // A last sample far from zero would be heard as a jump to silence; 64 is about 0.2 % of
        // full scale.
        EXPECT_LT(std::abs(static_cast<int>(clip.Samples().back())), 64) << "ends on a click";
    }
}

TEST(SoundManager, ASecondManagerInTheSceneRemovesItsObjectAndTheFirstPlays) {
    shell_test::ShellScratch content;
    content.Write("scenes/Twins.json", R"({"objects": [
        {"name": "First", "template": "SoundManager"},
        {"name": "Second", "template": "SoundManager"}]})");
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Twins"));
    auto* first = test.Object("First")->GetComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance.Get(), first);

    // One more arriving mid-scene yields as well.
    test.Scene().Instantiate(test.Get().GetContent().GetTemplate("SoundManager"), {}, {});
    // The late copy's object is looked for only after a frame has run, which gives its removal
    // time to take effect.
    test.Frames(1);
    EXPECT_EQ(test.Object("Second"), nullptr);
    // Comparing with a one-element list proves two things at once: a single manager is left, and
    // it is the one that came first.
    EXPECT_EQ(test.Scene().FindAll<SoundManager>(), std::vector<SoundManager*>{first});
    EXPECT_EQ(SoundManager::instance.Get(), first);
    SoundManager::Play(FxTypes::COIN);
    EXPECT_EQ(test.Audio().ClipNames(), Clips{"coin"});
}

TEST(SoundManager, TheNextScenesManagerTakesOverAfterALoad) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    test.TapUi("Canvas/Buttons/Game2");
    test.Seconds(0.1);
    ASSERT_EQ(test.SceneName(), "Game2Menu");
    // Both sides are read after the load, so this shows that the new scene has exactly one manager
    // and that `instance` refers to it.
    EXPECT_EQ(test.Scene().FindAll<SoundManager>(), std::vector<SoundManager*>{SoundManager::instance.Get()});
    test.Audio().Clear();
    SoundManager::Play(FxTypes::GAMEWIN);
    EXPECT_EQ(test.Audio().ClipNames(), Clips{"game_win"});
}

TEST(SoundManager, ASceneWithoutAManagerSkipsEffects) {
    shell_test::ShellScratch content;
    content.Write("scenes/Loud.json",
                  R"({"objects": [{"name": "SoundManager", "template": "SoundManager"}]})");
    content.Write("scenes/Quiet.json", R"({"objects": [{"name": "Nothing"}]})");
    TestEngine test({.content = content.Root()});
    // Loading this scene first gives `instance` something to refer to; starting with the quiet
    // scene would only test a reference that had never been set.
    ASSERT_TRUE(test.Load("Loud"));
    ASSERT_TRUE(test.Load("Quiet"));  // the reference still names the manager of the scene just left
    EXPECT_FALSE(SoundManager::instance);
    SoundManager::Play(FxTypes::COIN);
    EXPECT_TRUE(test.Audio().Plays().empty());
}

TEST(SoundManager, TwoCoinsInQuickSuccessionBothSoundInFull) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    SoundManager::Play(FxTypes::COIN);
    test.Frames(3);
    SoundManager::Play(FxTypes::COIN);
    // Three frames separate the two plays, so a count of 2 means that the first coin is still
    // sounding under the second.
    EXPECT_EQ(test.Audio().Sounding(), 2);
    test.Seconds(1);
    ASSERT_EQ(test.Audio().Plays().size(), 2u);
    for (const auto& play : test.Audio().Plays())
        EXPECT_FALSE(play.stopped) << "a coin was cut short";
}

}  // namespace
