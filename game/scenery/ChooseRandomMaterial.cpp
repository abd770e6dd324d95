/*
 * Draws one index from the list and applies that entry; drawing an empty slot leaves the renderer
 * as it was.
 */
#include "game/scenery/ChooseRandomMaterial.h"

#include "game/scenery/RandomIndex.h"

namespace game {

void ChooseRandomMaterial::Started() {
    if (materialsToChooseFrom.empty() || !thisRenderer) return;
    size_t k = RandomIndex(materialsToChooseFrom.size());
    if (engine::Material* material = materialsToChooseFrom[k].Get()) thisRenderer->SetMaterial(material);
}

}  // namespace game
