/*
 * Answers a solid contact with the player by swapping the obstacle for an optional effect.
 */
#include "game/runners/DeleteObstacles.h"

#include "engine/physics/Contact.h"
#include "game/shell/Tags.h"

namespace game {

void DeleteObstacles::ContactBegan(const engine::Contact& contact) {
    if (!contact.OtherObject().HasTag(tags::kPlayer)) return;
    if (_victoriEffect)
        pufEffect = Instantiate(*_victoriEffect, GetTransform().Position(), engine::Quat::Identity());
    // Without an effect template the obstacle still goes.
    Destroy(&Object());
}

}  // namespace game
