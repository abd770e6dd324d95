// Clips read from WAV bytes, and sources whose one-shots overlap and whose voices end with them.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// A mono 16-bit WAV of `samples` samples at 1000 Hz, so its length in seconds is samples / 1000.
std::string Wav(uint32_t samples, uint16_t bits = 16, uint16_t format = 1) {
    // Writes the low byte first, as WAV requires, on any host: 1000 is 0x3E8 and becomes E8 03 00
    // 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 500 samples of 16 bits make 1000 bytes; 300 samples of 8 bits make 300.
    uint32_t dataSize = samples * (bits / 8);
    std::string fmt = u16(format) + u16(1) + u32(1000) + u32(1000u * bits / 8) + u16(bits / 8) + u16(bits);
    // The RIFF size counts all that follows it: "WAVE", the 16-byte fmt chunk and the data chunk,
    // each chunk with its 8-byte header. For 500 samples that is 36 + 1000 = 1036.
    return "RIFF" + u32(4 + 8 + 16 + 8 + dataSize) + "WAVE" + "fmt " + u32(16) + fmt + "data" +
           u32(dataSize) + std::string(dataSize, '\x10');
}

// The span only borrows `bytes`. In a call such as Parse(Wav(500), error) they are gone when the
// statement ends, so the clip must not point into them.
std::unique_ptr<engine::AudioClip> Parse(const std::string& bytes, std::string& error) {
    return engine::AudioClip::ParseWav("clip", {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                       error);
}

TEST(AudioClip, ReadsPcmAndRefusesWhatItCannotPlay) {
    std::string error;
    auto clip = Parse(Wav(500), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip->Duration(), 0.5);
    EXPECT_TRUE(Parse(Wav(300, 8), error));

    // The header still promises 1000 bytes of data, but only 900 follow.
    std::string truncated = Wav(500);
    truncated.resize(truncated.size() - 100);
    for (const std::string& bad :
         {std::string("RIFF"), std::string(64, '\0'), truncated, Wav(10, 16, 3), Wav(10, 24)}) {
        // Cleared for each input, so a message left by the previous one cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(Parse(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

// The coin lasts 0.4 s and the motor loops. Coins start at 0 s and 0.1 s, so at 0.1 s three voices
// sound. At 0.45 s the first coin has ended at 0.4 s and the second runs until 0.5 s, leaving it
// and the motor.
TEST(AudioSource, OneShotsOverlapAndEndWhenTheSourceIsDisabled) {
    ScratchContent content;
    content.Write("sounds/Coin.wav", Wav(400));
    content.Write("sounds/Motor.wav", Wav(1000));
    content.Write("scenes/A.json", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Motor", "loop": true, "pitch": 1.5, "playOnAwake": true}]}]})");
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("A"));
    auto* source = test.Object("Speaker")->GetComponent<engine::AudioSource>();
    const engine::AudioClip& coin = test.Get().GetContent().GetClip("Coin");
    ASSERT_EQ(test.Audio().Plays().size(), 1u);
    EXPECT_TRUE(test.Audio().Plays()[0].settings.loop);
    EXPECT_FLOAT_EQ(test.Audio().Plays()[0].settings.pitch, 1.5f);

    source->PlayOnce(&coin);
    test.Frames(6);  // 0.1 s: the first coin is still sounding
    source->PlayOnce(&coin);
    EXPECT_EQ(test.Audio().Sounding(), 3);
    test.Seconds(0.35);  // the first coin has ended, the second not yet
    EXPECT_EQ(test.Audio().Sounding(), 2);

    source->SetEnabled(false);
    EXPECT_EQ(test.Audio().Sounding(), 0);
    source->PlayOnce(&coin);
    // Plays lists every start and keeps ended ones: the motor and two coins make 3, and the
    // refused coin adds none.
    EXPECT_EQ(test.Audio().Plays().size(), 3u);  // a disabled source plays nothing
}

}  // namespace
