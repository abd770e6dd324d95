#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {
class AudioOutput;
class SettingsStore;
class TextLabel;
}  // namespace engine

namespace game {

/// The main menu's sound on/off button. The choice is stored (keys::soundMuted) and honoured by
/// every sound of the game: the output is silenced as a whole. `caption` shows the state.
class SoundSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> caption;

    static void Describe(engine::Schema<SoundSwitch>& schema);

    void Toggle();

protected:
    void Created() override;

private:
    void Show();
};

/// Silences or restores the game's sound as the stored switch says; every scene does it at
/// creation (through its SoundManager), so the choice holds wherever the game starts.
void ApplyStoredSoundSwitch(const engine::SettingsStore& settings, engine::AudioOutput& audio);

}  // namespace game
