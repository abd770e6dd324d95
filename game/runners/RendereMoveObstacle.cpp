/*
 * Activates one randomly drawn variant at scene start and hides none, so the variants must begin
 * inactive.
 */
#include "game/runners/RendereMoveObstacle.h"

#include "engine/core/Random.h"

namespace game {

void RendereMoveObstacle::Started() {
    if (outputObject.empty()) return;
    randObject = engine::Random::Range(0, static_cast<int>(outputObject.size()));
    if (engine::SceneObject* variant = outputObject[static_cast<size_t>(randObject)].Get())
        variant->SetActive(true);
}

}  // namespace game
