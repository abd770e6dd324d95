// The mixer is a plain function: voices in, samples out.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/backend/Mixer.h"

namespace {

using engine::AudioClip;
using engine::MixVoice;

// Makes a clip with the same value in each sample, so expected sums can be worked out by hand.
AudioClip Constant(int16_t value, int frames, int rate = 100, int channels = 1) {
    return AudioClip("c", rate, channels,
                     std::vector<int16_t>(static_cast<size_t>(frames * channels), value));
}

TEST(Mixer, OverlappingVoicesAddAndTheSumIsClamped) {
    AudioClip a = Constant(1000, 9), b = Constant(-300, 4), loud = Constant(30000, 8);
    std::vector<MixVoice> voices{{&a}, {&b}};
    // Filled with 7 beforehand: a result of 700, not 707, shows that the mixer overwrites the
    // buffer.
    std::vector<int16_t> out(2 * 8, 7);
    engine::MixVoices(voices, out, 2, 100);
    EXPECT_EQ(out[0], 700);
    EXPECT_EQ(out[1], 700) << "a mono clip feeds both sides";
    // Index 10 is the left sample of frame 5, past the 4 frames of `b`. Clip `a` has 9 frames for
    // 8 output frames, so it is not finished.
    EXPECT_EQ(out[2 * 5], 1000) << "the short voice has ended";
    EXPECT_FALSE(voices[0].finished);
    EXPECT_TRUE(voices[1].finished);

    std::vector<MixVoice> two{{&loud}, {&loud}};
    engine::MixVoices(two, out, 2, 100);
    // 30000 + 30000 is 60000, which would wrap to a negative number in 16 bits without the clamp.
    EXPECT_EQ(out[0], 32767);
}

TEST(Mixer, PitchResampleLoopAndVolume) {
    // Four frames against six of output. At twice the output rate each step is half a frame, so
    // the last position is 2.5 and the clip is still unfinished.
    AudioClip ramp("ramp", 100, 1, {0, 100, 200, 300});
    struct Case {
        const char* name;
        MixVoice voice;
        int outRate;
        std::vector<int16_t> expected;
        bool finished;
    } cases[] = {
        {"same rate", {&ramp}, 100, {0, 100, 200, 300, 0, 0}, true},
        {"double pitch skips samples", {&ramp, 0, 2}, 100, {0, 200, 0, 0, 0, 0}, true},
        {"twice the output rate interpolates", {&ramp}, 200, {0, 50, 100, 150, 200, 250}, false},
        {"looping wraps", {&ramp, 0, 1, 1, true}, 100, {0, 100, 200, 300, 0, 100}, false},
        {"half volume", {&ramp, 0, 1, 0.5f}, 100, {0, 50, 100, 150, 0, 0}, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> out(6);
        std::vector<MixVoice> voices{c.voice};
        engine::MixVoices(voices, out, 1, c.outRate);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(voices[0].finished, c.finished);
    }
}

TEST(Mixer, StereoClipsKeepTheirSidesAndEmptyClipsEnd) {
    // Samples alternate left and right, so these four make two frames.
    AudioClip stereo("s", 100, 2, {10, -10, 20, -20});
    AudioClip empty("e", 100, 1, {});
    std::vector<MixVoice> voices{{&stereo}, {&empty}};
    std::vector<int16_t> out(4);
    engine::MixVoices(voices, out, 2, 100);
    EXPECT_EQ(out, (std::vector<int16_t>{10, -10, 20, -20}));
    // A clip without frames must finish at once and leave the other voice's samples unchanged.
    EXPECT_TRUE(voices[1].finished);
}

}  // namespace
