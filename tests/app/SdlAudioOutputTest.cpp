// The SDL output with our mixer, heard through SDL's disk driver: the bytes SDL would send to a
// sound card are read back from a file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/backend/SdlAudioOutput.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(SdlAudioOutput, OverlappingVoicesReachTheDeviceMixed) {
    testing_support::ScratchContent scratch;
    std::string file = (scratch.Root() / "out.raw").string();
    // Copied into a string at once, because the pointer from SDL_getenv may not survive the change
    // on the next line.
    std::string driver = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // One millisecond between buffers instead of their playing time, so a short sleep is enough to
    // write plenty of sound.
    SDL_setenv("SDL_DISKAUDIODELAY", "1", 1);
    // The clips are told apart by level and length: 100 frames at 1000 and 50 frames at 500. They
    // are declared outside the block below, so they outlive the output that plays them.
    engine::AudioClip low("low", 44100, 1, std::vector<int16_t>(100, 1000));
    engine::AudioClip high("high", 44100, 1, std::vector<int16_t>(50, 500));
    {
        // The block ends the output, and with it the writing, before the file is read.
        engine::SdlAudioOutput output;
        if (!output.HasDevice()) {
            unsetenv("SDL_AUDIODRIVER");
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
        ASSERT_EQ(output.SampleRate(), 44100);
        // Started while paused, so both begin in the same buffer.
        output.SetPaused(true);
        output.Start(low, {});
        output.Start(high, {});
        EXPECT_EQ(output.ClipNames(), (std::vector<std::string>{"low", "high"}));
        output.SetPaused(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    if (driver.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        SDL_setenv("SDL_AUDIODRIVER", driver.c_str(), 1);

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes a sample; a trailing odd byte is dropped.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // The file may begin with silence from before the voices started, so the comparison counts
    // from the first sample that is not zero.
    auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(first, samples.end()) << "nothing was heard";
    auto at = static_cast<size_t>(first - samples.begin());
    // Each frame holds a left and a right sample, so 110 frames need 220 samples.
    ASSERT_GE(samples.size(), at + 2 * 110);
    for (size_t frame = 0; frame < 110; ++frame) {
        SCOPED_TRACE(frame);
        // Both clips sound for frames 0 to 49, 1000 + 500 = 1500; the low one goes on alone to
        // frame 99; then silence shows that neither loops.
        int expected = frame < 50 ? 1500 : frame < 100 ? 1000 : 0;
        EXPECT_EQ(samples[at + 2 * frame], expected);
        EXPECT_EQ(samples[at + 2 * frame + 1], expected) << "both sides";
    }
}

}  // namespace
