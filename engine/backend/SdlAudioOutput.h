#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/backend/Mixer.h"

namespace engine {

/// Sound through SDL2: voices mixed by MixVoices in SDL's audio callback. Every play is also
/// recorded, and whether a voice still sounds is judged on the game clock, so game code reads the
/// same in a headless run as in a window. With no sound device it stays silent and keeps
/// recording (one log line says so).
class SdlAudioOutput : public RecordingAudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPaused(bool paused) override;
    void SetMuted(bool on) override;

    /// Whether a device was opened (false: silent).
    bool HasDevice() const { return device != 0; }
    int SampleRate() const { return sampleRate; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    /// Removes the voices i for which drop(i, *this) holds; the device lock must be held.
    template <class Predicate>
    void Drop(Predicate drop);

    uint32_t device = 0;
    int sampleRate = 44100;
    int channels = 2;
    // Guarded by the device lock; mixVoices[i] sounds for voiceIds[i].
    std::vector<MixVoice> mixVoices;
    std::vector<VoiceId> voiceIds;
};

}  // namespace engine
