#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers every behaviour of the game with the engine, subsystem by subsystem.
void RegisterGameTypes(engine::Registry& registry);

}  // namespace game
