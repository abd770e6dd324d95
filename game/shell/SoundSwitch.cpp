/*
 * Keeps the stored mute setting, the audio output and the caption in step. Toggle writes the
 * setting, applies it to the output and then refreshes the caption; since the caption is read from
 * the output and not from the store, it must come last.
 */
#include "game/shell/SoundSwitch.h"

#include "engine/audio/AudioOutput.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiRefs.h"

namespace game {

void SoundSwitch::Describe(engine::Schema<SoundSwitch>& schema) {
    schema.Field("caption", &SoundSwitch::caption).Operation("Toggle", &SoundSwitch::Toggle);
}

void SoundSwitch::Created() {
    ApplyStoredSoundSwitch(Settings(), Audio());
    Show();
}

void SoundSwitch::Toggle() {
    // Nonzero counts as muted, so a missing key, read as 0, makes the first press store 1.
    bool muted = Settings().GetInt(keys::soundMuted) != 0;
    Settings().SetInt(keys::soundMuted, muted ? 0 : 1);
    ApplyStoredSoundSwitch(Settings(), Audio());
    // Heard only when the sound has just come back on.
    SoundManager::Play(FxTypes::BUTTONPRESS);
    Show();
}

void SoundSwitch::Show() {
    SetText(caption, Audio().IsMuted() ? "Sound: off" : "Sound: on");
}

void ApplyStoredSoundSwitch(const engine::SettingsStore& settings, engine::AudioOutput& audio) {
    audio.SetMuted(settings.GetInt(keys::soundMuted) != 0);
}

}  // namespace game
