/*
 * Handles the pickup in one call: it places a copy of the effect where the gem stands, starts its
 * particles and removes the gem.
 */
#include "game/runners/truck/DownhillGem.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void DownhillGem::TriggerEntered(engine::Collider&) {
    // Already taken this step by another collider.
    if (!effPrefab || Object().IsDestroyed()) return;
    engine::SceneObject* burst = Instantiate(*effPrefab, GetTransform().Position(), engine::Quat::Identity());
    if (burst)
        if (auto* effect = burst->GetComponentInChildren<engine::ParticleSystem>()) effect->Play();
    // Reached even when the copy holds no particle system.
    Destroy(&Object());
}

}  // namespace game
