/*
 * Decodes WAV bytes into 16-bit samples. LoadWav reads the whole file and passes it to ParseWav,
 * which walks the chunks, remembers the format and the data, and converts only after the walk, so
 * the chunks may come in either order. A failure returns null with the reason in error.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Reads the lowest byte first: 44 AC 00 00 in hex is 44100. The caller must make sure that four
// bytes are there.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

AudioClip::AudioClip(std::string name_, int sampleRate_, int channels_, std::vector<int16_t> samples_)
    : name(std::move(name_)), sampleRate(sampleRate_), channels(channels_), samples(std::move(samples_)) {}

double AudioClip::Duration() const {
    if (sampleRate <= 0 || channels <= 0) return 0;
    // 88200 samples in 2 channels at 44100 Hz last 1 second.
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    // Stream buffer iterators keep whitespace bytes, which formatted reading would skip.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(file.stem().string(), bytes, error);
}

std::unique_ptr<AudioClip> AudioClip::ParseWav(std::string name, std::span<const uint8_t> bytes,
                                               std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, sampleRate = 0, bits = 0;
    std::span<const uint8_t> data;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // Subtracting instead of adding keeps a huge size from overflowing the check.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return nullptr;
        }
        // The fields read here reach 16 bytes into the chunk. A shorter one is passed over,
        // leaving format 0, which is rejected below.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            data = bytes.subspan(body, size);
        }
        // A body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || sampleRate <= 0) {
        error = "only 8- or 16-bit PCM, mono or stereo, is supported";
        return nullptr;
    }
    std::vector<int16_t> samples;
    if (bits == 16) {
        // An odd last byte is dropped.
        samples.resize(data.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(ReadU16(data, i * 2));
    } else {
        samples.reserve(data.size());
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (uint8_t byte : data)
            samples.push_back(static_cast<int16_t>((byte - 128) * 256));
    }
    return std::make_unique<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace engine
