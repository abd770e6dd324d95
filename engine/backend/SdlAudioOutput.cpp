/*
 * Mixes playing voices inside SDL's audio callback, while the base class keeps the record of
 * plays. Start, Stop and SetPitch call the base first and then, if a device opened, edit the two
 * parallel voice lists under the device lock. SDL holds that lock while the callback runs, so the
 * callback mixes and drops finished voices without locking.
 */
#include "engine/backend/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("audio: no sound system (") + SDL_GetError() + "); playing silent");
        // The device stays 0, which the other methods test before they touch SDL audio or the
        // voice lists.
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // SDL's dummy driver (headless runs) sleeps a buffer's length between callbacks, and closing
    // the device waits out that sleep: a short buffer keeps the exit of a scripted run quick.
    bool dummy = SDL_strcmp(SDL_GetCurrentAudioDriver(), "dummy") == 0;
    want.samples = dummy ? 64 : 512;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log(std::string("audio: no sound device (") + SDL_GetError() + "); playing silent");
        return;
    }
    // SDL converts format and channel count itself, but the rate may differ from the request, so
    // the mixer needs the real one.
    sampleRate = have.freq;
    channels = have.channels;
    // SDL opens devices paused; the callback starts here, once the rate and channel count it reads
    // are set.
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callback before the voice lists it uses are destroyed.
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // The mixer's length counts samples over both channels: 512 stereo frames are 2048 bytes, so
    // 1024 samples.
    MixVoices(output.mixVoices,
              {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)},
              output.channels, output.sampleRate);
    // Muted, the voices still advance (and end) as they would sounding.
    if (output.IsMuted()) std::fill_n(stream, bytes, uint8_t{0});
    output.Drop([](size_t i, const SdlAudioOutput& o) { return o.mixVoices[i].finished; });
}

AudioOutput::VoiceId SdlAudioOutput::Start(const AudioClip& clip, const VoiceSettings& settings) {
    VoiceId id = RecordingAudioOutput::Start(clip, settings);
    if (!device) return id;
    SDL_LockAudioDevice(device);
    // The voice holds the clip's address, so the clip must outlive it.
    mixVoices.push_back(MixVoice{&clip, 0, settings.pitch, settings.volume, settings.loop, false});
    voiceIds.push_back(id);
    SDL_UnlockAudioDevice(device);
    return id;
}

void SdlAudioOutput::Stop(VoiceId voice) {
    RecordingAudioOutput::Stop(voice);
    if (!device) return;
    SDL_LockAudioDevice(device);
    Drop([voice](size_t i, const SdlAudioOutput& o) { return o.voiceIds[i] == voice; });
    SDL_UnlockAudioDevice(device);
}

void SdlAudioOutput::SetPitch(VoiceId voice, float pitch) {
    RecordingAudioOutput::SetPitch(voice, pitch);
    if (!device) return;
    SDL_LockAudioDevice(device);
    for (size_t i = 0; i < voiceIds.size(); ++i)
        if (voiceIds[i] == voice) mixVoices[i].pitch = pitch;
    SDL_UnlockAudioDevice(device);
}

template <class Predicate>
void SdlAudioOutput::Drop(Predicate drop) {
    // Compacts both lists in step, keeping their order: dropping id 5 from 4, 5, 6 moves 6 to
    // index 1 and cuts the size to 2.
    size_t kept = 0;
    for (size_t i = 0; i < mixVoices.size(); ++i) {
        if (drop(i, *this)) continue;
        mixVoices[kept] = mixVoices[i];
        voiceIds[kept] = voiceIds[i];
        ++kept;
    }
    mixVoices.resize(kept);
    voiceIds.resize(kept);
}

void SdlAudioOutput::SetMuted(bool on) {
    // The callback reads the flag under the same lock.
    if (device) SDL_LockAudioDevice(device);
    RecordingAudioOutput::SetMuted(on);
    if (device) SDL_UnlockAudioDevice(device);
}

void SdlAudioOutput::SetPaused(bool paused) {
    RecordingAudioOutput::SetPaused(paused);
    if (device) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

}  // namespace engine
