/*
 * Hands one registry to each subsystem's own registration function, so the lists of types stay in
 * the subsystem folders.
 */
#include "game/GameTypes.h"

#include "game/assembly/AssemblyTypes.h"
#include "game/parking/ParkingTypes.h"
#include "game/playground/PlaygroundTypes.h"
#include "game/props/PropsTypes.h"
#include "game/runners/RunnerTypes.h"
#include "game/runners/cars/CarsTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/shooter/ShooterTypes.h"

namespace game {

void RegisterGameTypes(engine::Registry& registry) {
    RegisterShellTypes(registry);
    RegisterAssemblyTypes(registry);
    RegisterRunnerTypes(registry);
    RegisterShooterTypes(registry);
    // The cars are registered by a call of their own, although their header lies under the runners
    // folder.
    RegisterCarsTypes(registry);
    RegisterPropsTypes(registry);
    RegisterPlaygroundTypes(registry);
    RegisterSceneryTypes(registry);
    RegisterParkingTypes(registry);
}

}  // namespace game
