/*
 * Passes the registry on to the shell, assembly and runner registration functions in turn and
 * keeps no state.
 */
#include "game/Registration.h"

#include "game/assembly/RegisterAssembly.h"
#include "game/runners/RunnerTypes.h"
#include "game/shell/RegisterShell.h"

namespace game {

void RegisterGame(engine::Registry& registry) {
    RegisterShell(registry);
    RegisterAssembly(registry);
    RegisterRunners(registry);
}

}  // namespace game
