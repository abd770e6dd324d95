/*
 * Mixes voices by stepping through each clip at its own rate, adding the interpolated samples into
 * a float buffer and converting the total to int16 once at the end. Position and the finished flag
 * live in the voice, so successive calls continue where the last one stopped. The clips must stay
 * alive during the call, and removing finished voices is left to the caller.
 */
#include "engine/backend/Mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The clip's sample at fractional frame `at` on output channel `channel`, linearly interpolated.
float SampleAt(const AudioClip& clip, double at, int channel, size_t frames, bool loop) {
    // Needs `at` in [0, frames) and at least one frame; MixVoices checks both before it calls.
    const std::vector<int16_t>& samples = clip.Samples();
    int clipChannels = clip.Channels();
    int source = std::min(channel, clipChannels - 1);  // mono clips feed both sides
    auto index = static_cast<size_t>(at);
    // The last frame has no successor: a loop blends into frame 0 so that the seam is smooth, a
    // one-shot holds its last value.
    size_t next = index + 1 < frames ? index + 1 : (loop ? 0 : index);
    // At 2.25, with samples 100 and 200 in frames 2 and 3, t is 0.25 and the result 125.
    float t = static_cast<float>(at - static_cast<double>(index));
    float a = samples[index * static_cast<size_t>(clipChannels) + static_cast<size_t>(source)];
    float b = samples[next * static_cast<size_t>(clipChannels) + static_cast<size_t>(source)];
    return a + (b - a) * t;
}

}  // namespace

void MixVoices(std::span<MixVoice> voices, std::span<int16_t> out, int channels, int sampleRate) {
    if (channels < 1 || sampleRate <= 0) return;
    size_t outFrames = out.size() / static_cast<size_t>(channels);
    // Called from the audio thread many times a second: keep its buffer instead of allocating.
    thread_local std::vector<float> sum;
    // Clears what the previous call left in the kept buffer.
    sum.assign(outFrames * static_cast<size_t>(channels), 0.0f);
    for (MixVoice& voice : voices) {
        if (voice.finished || !voice.clip || voice.clip->Channels() < 1) {
            voice.finished = true;
            continue;
        }
        const AudioClip& clip = *voice.clip;
        size_t frames = clip.Samples().size() / static_cast<size_t>(clip.Channels());
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 steps by
        // 0.5. The floor of 0.01 keeps a zero or negative pitch from stalling the voice or running
        // it backwards.
        double step = static_cast<double>(clip.SampleRate()) / sampleRate * std::max(0.01f, voice.pitch);
        if (frames == 0) {
            voice.finished = true;
            continue;
        }
        for (size_t frame = 0; frame < outFrames; ++frame) {
            if (voice.position >= static_cast<double>(frames)) {
                if (!voice.loop) {
                    voice.finished = true;
                    break;
                }
                // The remainder keeps the fractional overshoot, and copes with a step longer than
                // the whole clip.
                voice.position = std::fmod(voice.position, static_cast<double>(frames));
            }
            for (int channel = 0; channel < channels; ++channel)
                sum[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)] +=
                    SampleAt(clip, voice.position, channel, frames, voice.loop) * voice.volume;
            voice.position += step;
        }
        // A clip that ends exactly with the buffer is marked now rather than on the next call.
        if (!voice.loop && voice.position >= static_cast<double>(frames)) voice.finished = true;
    }
    // Clamping the total instead of each voice lets opposite peaks cancel first; two peaks of
    // 30000 add up to 60000 and become 32767.
    for (size_t i = 0; i < sum.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(sum[i]), -32768L, 32767L));
    // Samples beyond the last whole frame get silence, as `out` may hold old data.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(sum.size()), out.end(), int16_t{0});
}

}  // namespace engine
