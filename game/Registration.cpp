#include "game/Registration.h"

#include "game/shell/RegisterShell.h"

namespace game {

void RegisterGame(engine::Registry& registry) {
    RegisterShell(registry);
}

}  // namespace game
