/*
 * Limits how often one sound effect is started, using play times shared by all instances.
 */
#include "game/shooter/SoundOnCreated.h"

#include "engine/core/Log.h"

namespace game {

namespace {
constexpr float kLongAgo = -1e9f;
}

std::array<float, kFxTypesCount> SoundOnCreated::lastPlayed{};
engine::Ref<SoundManager> SoundOnCreated::playedThrough;

void SoundOnCreated::Created() {
    if (fx < 0 || fx >= kFxTypesCount) {
        engine::Log("There is no sound effect " + std::to_string(fx) + ".");
        return;
    }
    // Another scene's plays are long gone, whatever its clock said.
    if (playedThrough.Get() != SoundManager::instance.Get()) {
        lastPlayed.fill(kLongAgo);
        playedThrough = SoundManager::instance;
    }
    const float now = ElapsedTime();
    float& last = lastPlayed[static_cast<size_t>(fx)];
    if (now - last < minGap) return;
    // Only a sound that is played moves the time on. With `minGap` 0.1, shots at 2.00, 2.06 and
    // 2.12 sound at 2.00 and 2.12.
    last = now;
    SoundManager::Play(static_cast<FxTypes>(fx));
}

}  // namespace game
