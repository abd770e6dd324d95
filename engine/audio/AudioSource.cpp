/*
 * Turns a source's settings into voices on the audio output: one main voice, where id 0 means
 * none, and a list of one-shots that may overlap. Enabling can start the main voice, and disabling
 * stops both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::PlayOnce(const AudioClip* oneShot) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    AudioOutput& output = Audio();
    // Finished one-shots are dropped only here, on the next call, so the list doesn't grow with
    // every sound played.
    std::erase_if(oneShots, [&](AudioOutput::VoiceId voice) { return !output.IsPlaying(voice); });
    oneShots.push_back(output.Start(*oneShot, {false, 1, volume}));
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // The old voice must stop before its id is overwritten, or a looping one could no longer be
    // reached.
    Stop();
    main = Audio().Start(*clip, {loop, pitch, volume});
}

void AudioSource::Stop() {
    if (main) Audio().Stop(main);
    main = 0;
}

bool AudioSource::IsPlaying() const {
    return main && Audio().IsPlaying(main);
}

void AudioSource::SetPitch(float newPitch) {
    pitch = newPitch;
    if (main) Audio().SetPitch(main, pitch);
}

void AudioSource::Enabled() {
    if (playOnAwake) Play();
}

void AudioSource::Disabled() {
    Stop();
    for (AudioOutput::VoiceId voice : oneShots)
        Audio().Stop(voice);
    oneShots.clear();
}

}  // namespace engine
