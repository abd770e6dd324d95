#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Engine.h"

namespace engine {

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

AudioOutput& AudioSource::Output() const {
    return GetEngine().Audio();
}

void AudioSource::PlayOneShot(const AudioClip* oneShot) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    AudioOutput& output = Output();
    std::erase_if(oneShots, [&](AudioOutput::VoiceId voice) { return !output.IsPlaying(voice); });
    oneShots.push_back(output.Start(*oneShot, {false, 1, volume}));
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    Stop();
    main = Output().Start(*clip, {loop, pitch, volume});
}

void AudioSource::Stop() {
    if (main) Output().Stop(main);
    main = 0;
}

bool AudioSource::IsPlaying() const {
    return main && Output().IsPlaying(main);
}

void AudioSource::SetPitch(float newPitch) {
    pitch = newPitch;
    if (main) Output().SetPitch(main, pitch);
}

void AudioSource::Enabled() {
    if (playOnAwake) Play();
}

void AudioSource::Disabled() {
    Stop();
    for (AudioOutput::VoiceId voice : oneShots)
        Output().Stop(voice);
    oneShots.clear();
}

}  // namespace engine
