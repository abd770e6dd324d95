#include "game/runners/ItemBigAreaSpawner.h"

#include "engine/core/Random.h"

namespace game {

using engine::Random;

void ItemBigAreaSpawner::Started() {
    for (int i = 0; i < numItemsToSpawn; ++i)
        SpreadItem();
}

void ItemBigAreaSpawner::SpreadItem() {
    // The offsets are drawn before the template, x then y then z, so seeded scenes scatter alike.
    engine::Vec3 offset;
    offset.x = Random::Range(-itemXSpread, itemXSpread);
    offset.y = Random::Range(-itemYSpread, itemYSpread);
    offset.z = Random::Range(-itemZSpread, itemZSpread);
    engine::Vec3 origin = GetTransform().Position();
    if (itemToSpread.empty()) return;
    const engine::Template* item =
        itemToSpread[static_cast<size_t>(Random::Range(0, static_cast<int>(itemToSpread.size())))];
    if (item) Instantiate(*item, origin + offset, item->RootRotation());
}

}  // namespace game
