#include "game/GameTypes.h"

#include "game/assembly/AssemblyTypes.h"
#include "game/parking/ParkingTypes.h"
#include "game/runners/RunnerTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/shooter/ShooterTypes.h"

namespace game {

void RegisterGameTypes(engine::Registry& registry) {
    RegisterShellTypes(registry);
    RegisterAssemblyTypes(registry);
    RegisterRunnerTypes(registry);
    RegisterShooterTypes(registry);
    RegisterParkingTypes(registry);
}

}  // namespace game
