#pragma once

#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;

/// Mono samples in [-1, 1] at kSampleRate.
using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

/// A pitched voice: a waveform built from its harmonics (so nothing aliases), an exponential glide
/// from `fromHz` to `toHz`, and an envelope of attack, exponential decay and release.
struct Tone {
    double start = 0;  ///< seconds into the sound
    double length = 0.1;
    double fromHz = 440;
    double toHz = 0;  ///< 0: no glide
    Wave wave = Wave::Sine;
    int harmonics = 12;
    float gain = 1;
    double attack = 0.004;
    double decay = 0;  ///< time constant of the fall after the attack; 0 holds the level
    double release = 0.01;
    double vibratoHz = 0;
    double vibratoDepth = 0;  ///< a fraction of the frequency
};

enum class Filter { Low, Band, High };

/// Filtered white noise whose cutoff sweeps exponentially from `fromHz` to `toHz`.
struct Noise {
    double start = 0;
    double length = 0.1;
    Filter filter = Filter::Low;
    double fromHz = 4000;
    double toHz = 0;  ///< 0: no sweep
    double resonance = 0.7;
    float gain = 1;
    double attack = 0.002;
    double decay = 0;
    double release = 0.01;
    uint32_t seed = 1;
};

/// `seconds` of silence.
Samples Silence(double seconds);
/// Mixes the voice in; the buffer grows when the voice runs past its end.
void AddTone(Samples& sound, const Tone& tone);
void AddNoise(Samples& sound, const Noise& noise);
/// Fades the sound's last milliseconds so that it never ends on a click, and scales it so that its
/// loudest 50 ms reach the RMS level `loudness`, with no sample beyond `peak`: effects played one
/// after another then sound equally loud.
void Finish(Samples& sound, float loudness, float peak);

}  // namespace sfx
