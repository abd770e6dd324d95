/*
 * Fills a spawn point with one randomly drawn obstacle, placed without rotation.
 */
#include "game/runners/ObstacleRendering.h"

#include "engine/core/Random.h"

namespace game {

void ObstacleRendering::Started() {
    if (_obstacle.empty()) return;
    const engine::Template* chosen =
        _obstacle[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_obstacle.size())))];
    // A null entry can be drawn like any other and leaves the point empty.
    if (!chosen) return;
    _obstacleObject = Instantiate(*chosen, GetTransform().Position(), engine::Quat::Identity());
}

}  // namespace game
