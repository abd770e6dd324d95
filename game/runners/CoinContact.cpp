/*
 * Writes one debug line per entry of a player-tagged collider and changes no game state.
 */
#include "game/runners/CoinContact.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/shell/Tags.h"

namespace game {

void CoinContact::TriggerEntered(engine::Collider& other) {
    if (other.Object().HasTag(tags::kPlayer)) engine::LogDebug("999999");
}

}  // namespace game
