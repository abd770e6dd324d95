#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the wheel-collider car drivers and the axis-driven mover of their sandbox.
void RegisterCarsTypes(engine::Registry& registry);

}  // namespace game
