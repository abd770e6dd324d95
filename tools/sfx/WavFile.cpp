/*
 * Assembles the whole WAV image in memory, header first and samples after, then writes it in one
 * go; the Put helpers emit the low byte first whatever the byte order of the host.
 */
#include "tools/sfx/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace sfx {
namespace {

void PutU16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void PutU32(std::string& out, uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Samples& sound) {
    constexpr uint32_t kChannels = 1, kBytesPerSample = 2;
    auto dataBytes = static_cast<uint32_t>(sound.size() * kBytesPerSample);
    std::string bytes = "RIFF";
    // The size counts what follows this field: 36 more header bytes plus the samples.
    PutU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, kChannels);
    PutU32(bytes, kSampleRate);
    PutU32(bytes, kSampleRate * kChannels * kBytesPerSample);
    PutU16(bytes, kChannels * kBytesPerSample);
    PutU16(bytes, 8 * kBytesPerSample);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (float sample : sound) {
        // Clamping first keeps an overshoot from wrapping to the opposite sign; -1 becomes -32767.
        long quantized = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(quantized))));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too, since the stream stays in its failed state.
    return static_cast<bool>(out);
}

}  // namespace sfx
