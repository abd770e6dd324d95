#include "game/Registration.h"

#include "game/runners/RunnerTypes.h"
#include "game/shell/RegisterShell.h"

namespace game {

void RegisterGame(engine::Registry& registry) {
    RegisterShell(registry);
    RegisterRunners(registry);
}

}  // namespace game
