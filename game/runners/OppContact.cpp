/*
 * Plays a sound, spawns a short-lived explosion if a template is set, and removes the obstacle.
 */
#include "game/runners/OppContact.h"

#include "game/shell/SoundManager.h"

namespace game {

namespace {
constexpr engine::Vec3 kExplosionRise{0, 8, 0};
constexpr float kExplosionSeconds = 1.5f;
}  // namespace

void OppContact::ExplosionShot() {
    SoundManager::Play(FxTypes::BOX);
    if (explosionShot) {
        cloneexplosionShot =
            Instantiate(*explosionShot, GetTransform().Position() + kExplosionRise, engine::Quat::Identity());
        // The delayed destroy is queued here because this object is itself destroyed just below.
        Destroy(cloneexplosionShot.Get(), kExplosionSeconds);
    }
    Destroy(&Object());
}

}  // namespace game
