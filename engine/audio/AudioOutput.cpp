/*
 * Logs voices instead of sounding them. A voice id is its place in plays plus one, so Stop only
 * marks an entry; erasing it would shift the later ids. Whether a voice still sounds is worked out
 * from the clock that Advance moves.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioClip.h"

namespace engine {

AudioOutput::VoiceId RecordingAudioOutput::Start(const AudioClip& clip, const VoiceSettings& settings) {
    // A 3 second clip at pitch 2 lasts 1.5 seconds; zero or negative pitch counts as 1.
    double pitch = settings.pitch > 0 ? settings.pitch : 1;
    plays.push_back({clip.Name(), now, settings, clip.Duration() / pitch, false, muted});
    return plays.size();  // ids count from 1 so that 0 stays "no voice"
}

void RecordingAudioOutput::Stop(VoiceId voice) {
    if (voice >= 1 && voice <= plays.size()) plays[voice - 1].stopped = true;
}

void RecordingAudioOutput::SetPitch(VoiceId voice, float pitch) {
    if (voice >= 1 && voice <= plays.size()) plays[voice - 1].settings.pitch = pitch;
}

bool RecordingAudioOutput::IsPlaying(VoiceId voice) const {
    if (voice < 1 || voice > plays.size()) return false;
    const Play& play = plays[voice - 1];
    // A looping voice sounds until stopped; others end exactly at startedAt + length.
    return !play.stopped && (play.settings.loop || now < play.startedAt + play.length);
}

std::vector<std::string> RecordingAudioOutput::ClipNames() const {
    std::vector<std::string> names;
    for (const Play& play : plays)
        names.push_back(play.clip);
    return names;
}

int RecordingAudioOutput::Sounding() const {
    int count = 0;
    for (size_t i = 1; i <= plays.size(); ++i)
        count += IsPlaying(i) ? 1 : 0;
    return count;
}

}  // namespace engine
