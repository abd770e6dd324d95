#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Tracked.h"

namespace engine {

/// A sound: 16-bit PCM samples, interleaved by channel. Loaded once by the content library and
/// shared by every source that plays it.
class AudioClip : public Tracked {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    /// Reads a RIFF/WAVE file of 8- or 16-bit PCM; null (and `error` set) when it is not one.
    static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);
    /// The same from bytes in memory.
    static std::unique_ptr<AudioClip> ParseWav(std::string name, std::span<const uint8_t> bytes,
                                               std::string& error);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<int16_t>& Samples() const { return samples; }
    /// Length in seconds at pitch 1.
    double Duration() const;

private:
    std::string name;
    int sampleRate;
    int channels;
    std::vector<int16_t> samples;
};

}  // namespace engine
