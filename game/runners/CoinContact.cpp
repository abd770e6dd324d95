#include "game/runners/CoinContact.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

void CoinContact::TriggerEntered(engine::Collider& other) {
    if (other.Object().HasTag("Player")) engine::LogDebug("999999");
}

}  // namespace game
