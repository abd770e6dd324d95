#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the app shell's behaviours: navigation, restarts and sound effects.
void RegisterShellTypes(engine::Registry& registry);

}  // namespace game
