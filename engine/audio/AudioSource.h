#pragma once

#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

class AudioClip;

/// Plays clips from a scene object: one-shots that overlap and never cut each other, and one
/// looping voice with a pitch. Its voices end when it is disabled or destroyed (so with its scene).
class AudioSource : public Behaviour {
public:
    const AudioClip* clip = nullptr;  ///< the looping (or Play()ed) clip
    bool loop = false;
    float pitch = 1;
    float volume = 1;
    bool playOnAwake = false;

    static void Describe(Schema<AudioSource>& schema);

    /// Plays `oneShot` once, over whatever already sounds. Nothing while disabled.
    void PlayOnce(const AudioClip* oneShot);
    /// (Re)starts `clip` as the source's own voice.
    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetPitch(float newPitch);

protected:
    void Enabled() override;
    void Disabled() override;

private:
    AudioOutput::VoiceId main = 0;
    std::vector<AudioOutput::VoiceId> oneShots;
};

}  // namespace engine
