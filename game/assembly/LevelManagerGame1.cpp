/*
 * Copies the length of _partTop into the shared asset when the template is created; an empty
 * reference in the list counts too.
 */
#include "game/assembly/LevelManagerGame1.h"

namespace game {

void LevelManagerGame1::Describe(engine::Schema<LevelManagerGame1>& schema) {
    schema.Field("_partTop", &LevelManagerGame1::_partTop).Field("partSum", &LevelManagerGame1::partSum);
}

void LevelManagerGame1::Created() {
    if (partSum) partSum->sumValue = static_cast<int32_t>(_partTop.size());
}

}  // namespace game
