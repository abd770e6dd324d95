#include "game/scenery/ItemAreaSpawner.h"

#include "engine/core/Random.h"

namespace game {

using engine::Random;

void ItemAreaSpawner::Started() {
    for (int32_t i = 0; i < numItemsToSpawn; ++i)
        SpreadItem();
}

void ItemAreaSpawner::SpreadItem() {
    // x, then y, then z: the draw order a seeded layout depends on.
    engine::Vec3 offset;
    offset.x = Random::Range(-itemXSpread, itemXSpread);
    offset.y = Random::Range(-itemYSpread, itemYSpread);
    offset.z = Random::Range(-itemZSpread, itemZSpread);
    if (itemToSpread)
        Instantiate(*itemToSpread, GetTransform().Position() + offset, itemToSpread->RootRotation());
}

}  // namespace game
