/*
 * Exposes the shared outline count as a schema field.
 */
#include "game/assembly/LevelVariableGame1.h"

namespace game {

void LevelVariableGame1::Describe(engine::Schema<LevelVariableGame1>& schema) {
    schema.Field("sumValue", &LevelVariableGame1::sumValue);
}

}  // namespace game
