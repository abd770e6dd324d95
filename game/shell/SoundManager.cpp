/*
 * Plays sound effects by name through one manager per scene. Created claims the shared `instance`
 * or removes the duplicate, and the static Play forwards to whichever manager holds it. PlayFx
 * then maps the effect to a clip field and hands it to the audio source, and a missing manager,
 * clip or source simply means silence.
 */
#include "game/shell/SoundManager.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/shell/SoundSwitch.h"

namespace game {

void SoundManager::Describe(engine::Schema<SoundManager>& schema) {
    schema.Field("fxSource", &SoundManager::fxSource)
        .Field("buttonPress", &SoundManager::buttonPress)
        .Field("gameOverFx", &SoundManager::gameOverFx)
        .Field("gameWinFx", &SoundManager::gameWinFx)
        .Field("placePart", &SoundManager::placePart)
        .Field("motorFx", &SoundManager::motorFx)
        .Field("signalFx", &SoundManager::signalFx)
        .Field("coinFx", &SoundManager::coinFx)
        .Field("truckcrashFX", &SoundManager::truckcrashFX)
        .Field("boxFx", &SoundManager::boxFx)
        .Field("carbreakFx", &SoundManager::carbreakFx)
        .Field("cubefinishFX", &SoundManager::cubefinishFX);
}

// Only the manager that keeps its place goes on to apply the stored sound switch; a duplicate
// returns before touching `instance` or the audio output.
void SoundManager::Created() {
    // A manager whose object awaits removal is as good as gone: this one takes over.
    if (SoundManager* current = instance.Get(); current && current != this && !current->IsDestroyed()) {
        Destroy(&Object());
        return;
    }
    instance = this;
    ApplyStoredSoundSwitch(Settings(), Audio());
    if (!fxSource)
        engine::Log("SoundManager on '" + Object().Path() + "' has no fxSource: effects stay silent.");
}

// The table holds pointers to members, so each manager yields its own clips: COIN is 6 and picks
// `coinFx`. Its order must follow the FxTypes values, and a new effect needs an entry here and a
// higher kFxTypesCount.
const engine::AudioClip* SoundManager::ClipOf(FxTypes fxType) const {
    // Indexed by the FxTypes value.
    static constexpr std::array<const engine::AudioClip * SoundManager::*, kFxTypesCount> clips = {
        &SoundManager::buttonPress, &SoundManager::gameOverFx,   &SoundManager::gameWinFx,
        &SoundManager::placePart,   &SoundManager::motorFx,      &SoundManager::signalFx,
        &SoundManager::coinFx,      &SoundManager::truckcrashFX, &SoundManager::boxFx,
        &SoundManager::carbreakFx,  &SoundManager::cubefinishFX};
    auto index = static_cast<int32_t>(fxType);
    // An enum can carry any int32_t through a cast, so the range is checked before indexing; 11
    // gives null.
    if (index < 0 || index >= kFxTypesCount) return nullptr;
    return this->*clips[static_cast<size_t>(index)];
}

void SoundManager::PlayFx(FxTypes fxType) {
    const engine::AudioClip* clip = ClipOf(fxType);
    if (!clip) return;
    if (engine::AudioSource* source = fxSource.Get()) source->PlayOnce(clip);
}

void SoundManager::Play(FxTypes fxType) {
    // The reference can still reach a manager that is awaiting removal, hence the second test.
    if (SoundManager* manager = instance.Get(); manager && !manager->IsDestroyed()) manager->PlayFx(fxType);
}

}  // namespace game
