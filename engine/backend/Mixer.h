#pragma once

#include <cstdint>
#include <span>

namespace engine {

class AudioClip;

/// One clip sounding on the output, as the mixer sees it.
struct MixVoice {
    const AudioClip* clip = nullptr;
    double position = 0;  ///< in the clip's frames, fractional
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    bool finished = false;
};

/// Adds every unfinished voice into `out` (interleaved int16, `channels` of 1 or 2, at
/// `sampleRate`), resampling each clip to the output rate times its pitch, and clamping the sum.
/// `out` is overwritten. Voices that run out are marked finished (looping ones wrap). A plain
/// function of its arguments, so it is tested without a sound card.
void MixVoices(std::span<MixVoice> voices, std::span<int16_t> out, int channels, int sampleRate);

}  // namespace engine
