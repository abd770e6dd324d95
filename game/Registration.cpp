#include "game/Registration.h"

namespace game {

void RegisterGame(engine::Registry&) {}

}  // namespace game
