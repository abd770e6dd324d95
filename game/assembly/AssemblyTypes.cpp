/*
 * Makes the truck puzzle's classes known to the registry under fixed names, which here equal the
 * class names.
 */
#include "game/assembly/AssemblyTypes.h"

#include "engine/scene/Registry.h"
#include "game/assembly/ButtonManagerMenu.h"
#include "game/assembly/GameManagerGame1.h"
#include "game/assembly/LevelManagerGame1.h"
#include "game/assembly/LevelMarks.h"
#include "game/assembly/LevelVariableGame1.h"
#include "game/assembly/PartBottom.h"
#include "game/assembly/WheelRotate.h"

namespace game {

void RegisterAssemblyTypes(engine::Registry& registry) {
    // This one is an Asset holding shared data, whereas the types below are behaviours that sit on
    // scene objects; both kinds go through the same call.
    registry.Register<LevelVariableGame1>("LevelVariableGame1");
    registry.Register<ButtonManagerMenu>("ButtonManagerMenu");
    registry.Register<LevelMarks>("LevelMarks");
    registry.Register<GameManagerGame1>("GameManagerGame1");
    registry.Register<LevelManagerGame1>("LevelManagerGame1");
    registry.Register<PartBottom>("PartBottom");
    registry.Register<WheelRotate>("WheelRotate");
}

}  // namespace game
