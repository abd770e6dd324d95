#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the truck assembly puzzle (Game 1): its menu, level manager, parts and shared data.
void RegisterAssemblyTypes(engine::Registry& registry);

}  // namespace game
