#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/shell/FxTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// The scene's one sound-effect player: callers name an effect, never a clip. The first manager
/// created while no live one exists becomes `instance`; a second one in the same scene removes
/// its whole object. It ends with its scene, and the next scene's manager takes over.
class SoundManager : public engine::Behaviour {
public:
    /// The live manager of the running scene; unset once that manager's object is destroyed.
    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> fxSource;
    const engine::AudioClip* buttonPress = nullptr;
    const engine::AudioClip* gameOverFx = nullptr;
    const engine::AudioClip* gameWinFx = nullptr;
    const engine::AudioClip* placePart = nullptr;
    const engine::AudioClip* motorFx = nullptr;
    const engine::AudioClip* signalFx = nullptr;
    const engine::AudioClip* coinFx = nullptr;
    const engine::AudioClip* truckcrashFX = nullptr;
    const engine::AudioClip* boxFx = nullptr;
    const engine::AudioClip* carbreakFx = nullptr;
    const engine::AudioClip* cubefinishFX = nullptr;

    static void Describe(engine::Schema<SoundManager>& schema);

    /// Plays the effect once over whatever still sounds. Values outside FxTypes play nothing.
    void PlayFx(FxTypes fxType);
    /// PlayFx through `instance`; skipped when the scene has no live manager. What callers use.
    static void Play(FxTypes fxType);

protected:
    void Created() override;

private:
    const engine::AudioClip* ClipOf(FxTypes fxType) const;
};

}  // namespace game
