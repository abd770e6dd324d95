/*
 * Voices and noise bursts are computed sample by sample and added into a float buffer, so layers
 * overlap by plain addition and nothing limits their sum along the way. Tones and noise share the
 * sweep and envelope helpers, but each call starts with its own phase or its own filter and
 * generator state, so a layer does not depend on the calls before it. Finish belongs after the
 * last layer, because it fades the tail and derives one gain from the whole buffer.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Harmonics fade out between these frequencies: bright, but never folded back.
constexpr double kHarmonicsFadeFrom = 14000;
constexpr double kHarmonicsGone = 17000;
constexpr double kEndFadeSeconds = 0.004;
constexpr double kLoudnessWindow = 0.05;

// Rounds to the nearest sample, so 0.05 s gives 2205 even if the product lands a hair below it.
// Times must not be negative, since the result is unsigned.
size_t SampleAt(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

// The attack, decay and release factors multiply, so they may overlap in a short sound. With
// length 0.1 and release 0.01, t = 0.095 leaves 0.005 s and halves the level.
double Envelope(double t, double length, double attack, double decay, double release) {
    double level = attack > 0 && t < attack ? t / attack : 1;
    if (decay > 0 && t > attack) level *= std::exp(-(t - attack) / decay);
    double left = length - t;
    if (release > 0 && left < release) level *= std::max(0.0, left / release);
    return level;
}

// An exponential sweep: pitch and cutoff glide evenly to the ear.
double Sweep(double from, double to, double fraction) {
    // A target of 0 means no glide; without this test the power would pull the frequency to 0.
    // Otherwise 440 to 880 passes about 622 at the halfway point.
    if (to <= 0 || to == from) return from;
    return from * std::pow(to / from, fraction);
}

double HarmonicAmplitude(Wave wave, int k) {
    switch (wave) {
        case Wave::Sine:
            return k == 1 ? 1 : 0;
        case Wave::Triangle:
            // Odd harmonics alternate in sign: 1, -1/9, 1/25 for k = 1, 3, 5.
            return k % 2 == 0 ? 0 : ((k / 2) % 2 == 0 ? 1.0 : -1.0) / (k * k);
        case Wave::Square:
            return k % 2 == 0 ? 0 : 1.0 / k;
        case Wave::Saw:
            return 1.0 / k;
    }
    return 0;
}

double WaveSample(Wave wave, int harmonics, double phase, double hz) {
    double sum = 0;
    for (int k = 1; k <= harmonics; ++k) {
        double amplitude = HarmonicAmplitude(wave, k);
        double overtone = hz * k;
        // Overtones rise with k, so the first one past the limit ends the sum.
        if (overtone >= kHarmonicsGone) break;
        if (amplitude == 0) continue;
        // An overtone at 15500 Hz is halfway through the fade and keeps half its amplitude.
        double fade =
            std::clamp((kHarmonicsGone - overtone) / (kHarmonicsGone - kHarmonicsFadeFrom), 0.0, 1.0);
        sum += amplitude * fade * std::sin(phase * k);
    }
    return sum;
}

// The RMS of the loudest stretch of kLoudnessWindow seconds (the whole sound when it is shorter).
double LoudestWindowRms(const Samples& sound) {
    size_t window = std::min(sound.size(), SampleAt(kLoudnessWindow));
    if (window == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < window; ++i)
        sum += static_cast<double>(sound[i]) * sound[i];
    double loudest = sum;
    for (size_t i = window; i < sound.size(); ++i) {
        // Slides the window by one sample, adding the newest square and dropping the oldest,
        // instead of summing each window afresh.
        sum += static_cast<double>(sound[i]) * sound[i] -
               static_cast<double>(sound[i - window]) * sound[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

float& SampleRef(Samples& sound, size_t index) {
    if (index >= sound.size()) sound.resize(index + 1, 0.0f);
    return sound[index];
}

// A deterministic generator of our own, so that every build writes the same files.
class NoiseSource {
public:
    // State 0 would stay 0 through every shift and xor, so seed 0 gives the same noise as seed 1.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 1) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state;
};

// A state-variable filter in its trapezoidal form: stable for any cutoff below Nyquist.
class StateVariableFilter {
public:
    double Process(double input, double cutoff, double resonance, Filter kind) {
        // The tangent grows without bound towards half the sample rate, so the cutoff is held at
        // 19845 Hz or less.
        double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * kSampleRate) / kSampleRate);
        double k = 1 / std::max(resonance, 0.1);
        double a1 = 1 / (1 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = input - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        // Both outputs must be computed from the old state before it is advanced here.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case Filter::Low:
                return v2;
            case Filter::Band:
                return v1;
            case Filter::High:
                return input - k * v1 - v2;
        }
        return v2;
    }

private:
    double ic1 = 0;
    double ic2 = 0;
};

}  // namespace

Samples Silence(double seconds) {
    return Samples(SampleAt(seconds), 0.0f);
}

void AddTone(Samples& sound, const Tone& tone) {
    size_t first = SampleAt(tone.start);
    size_t count = SampleAt(tone.length);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double hz = Sweep(tone.fromHz, tone.toHz, t / tone.length);
        if (tone.vibratoDepth > 0) hz *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        double level = tone.gain * Envelope(t, tone.length, tone.attack, tone.decay, tone.release);
        SampleRef(sound, first + i) +=
            static_cast<float>(level * WaveSample(tone.wave, tone.harmonics, phase, hz));
        // Adding up each sample's own step keeps the wave continuous while glide and vibrato
        // change the pitch. Wrapping by a full turn is harmless because harmonics are whole
        // multiples of the phase.
        phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
    }
}

void AddNoise(Samples& sound, const Noise& noise) {
    size_t first = SampleAt(noise.start);
    size_t count = SampleAt(noise.length);
    NoiseSource source(noise.seed);
    StateVariableFilter filter;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double cutoff = Sweep(noise.fromHz, noise.toHz, t / noise.length);
        double filtered = filter.Process(source.Next(), cutoff, noise.resonance, noise.filter);
        double level = noise.gain * Envelope(t, noise.length, noise.attack, noise.decay, noise.release);
        SampleRef(sound, first + i) += static_cast<float>(level * filtered);
    }
}

void Finish(Samples& sound, float loudness, float peak) {
    size_t fade = std::min(sound.size(), SampleAt(kEndFadeSeconds));
    // Counts back from the end: the last sample is multiplied by 0, the one before it by 1/176 for
    // a full 4 ms fade.
    for (size_t i = 0; i < fade; ++i)
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    double loudest = 0;
    for (float sample : sound)
        loudest = std::max(loudest, static_cast<double>(std::fabs(sample)));
    double loudestWindow = LoudestWindowRms(sound);
    // Empty or silent sounds stay as they are, which also avoids dividing by zero.
    if (loudest <= 0 || loudestWindow <= 0) return;
    // The smaller gain wins, so a sound with sharp peaks can stay below the requested loudness.
    // With peak 0.9 over 0.5 and loudness 0.2 over 0.1, the gain is 1.8, not 2.
    auto gain = static_cast<float>(std::min(peak / loudest, loudness / loudestWindow));
    for (float& sample : sound)
        sample *= gain;
}

}  // namespace sfx
