/*
 * Draws a random index and instantiates that template at this object's own position and rotation;
 * a null entry spawns nothing.
 */
#include "game/scenery/PickItem.h"

#include "game/scenery/RandomIndex.h"

namespace game {

void PickItem::Pick() {
    if (itemsToPickFrom.empty()) return;
    const engine::Template* item = itemsToPickFrom[RandomIndex(itemsToPickFrom.size())];
    if (item) Instantiate(*item, GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace game
