/*
 * Two button operations, each passing one effect to the static SoundManager::Play, which does
 * nothing when no live manager exists.
 */
#include "game/shell/SoundButton.h"

#include "game/shell/SoundManager.h"

namespace game {

void SoundButton::Describe(engine::Schema<SoundButton>& schema) {
    schema.Operation("MotorPlay", &SoundButton::MotorPlay).Operation("SignalPlay", &SoundButton::SignalPlay);
}

void SoundButton::MotorPlay() {
    SoundManager::Play(FxTypes::MOTOR);
}

void SoundButton::SignalPlay() {
    SoundManager::Play(FxTypes::SIGNAL);
}

}  // namespace game
