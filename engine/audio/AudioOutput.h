#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

/// One sounding clip on the output.
struct VoiceSettings {
    bool loop = false;
    float pitch = 1;
    float volume = 1;
};

/// Where sources send their voices: the SDL mixer in the app, a recorder in tests. Voices are
/// independent: starting one never stops another. Main thread only.
class AudioOutput {
public:
    using VoiceId = uint64_t;
    virtual ~AudioOutput() = default;

    virtual VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Advances the output's clock by one frame (the recorder ends voices by it).
    virtual void Advance(double /*seconds*/) {}
    /// Pauses or resumes everything (the window lost or regained focus, the player paused).
    virtual void SetPaused(bool /*paused*/) {}
    /// Silences or restores everything, voices already sounding included (the player's sound
    /// switch); voices go on in silence, so nothing else changes.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
};

/// Plays nothing and remembers everything: what started, when, and whether it is still sounding.
class RecordingAudioOutput : public AudioOutput {
public:
    struct Play {
        std::string clip;
        double startedAt;
        VoiceSettings settings;
        double length;  // seconds of sound at its pitch
        bool stopped = false;
        bool muted = false;  // started while the output was muted
    };

    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double seconds) override { now += seconds; }
    void SetMuted(bool on) override { muted = on; }
    bool IsMuted() const override { return muted; }
    void SetPaused(bool on) override { outputPaused = on; }
    /// Whether the output is paused now: nothing would be heard.
    bool IsPaused() const { return outputPaused; }

    /// Every voice started, in order.
    const std::vector<Play>& Plays() const { return plays; }
    /// The clip names, in order.
    std::vector<std::string> ClipNames() const;
    /// How many voices sound at this moment.
    int Sounding() const;
    void Clear() { plays.clear(); }

private:
    std::vector<Play> plays;
    double now = 0;
    bool muted = false;
    bool outputPaused = false;
};

}  // namespace engine
