#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the top-down shooter sandbox: the character, bullets, mobs and portals.
void RegisterShooterTypes(engine::Registry& registry);

}  // namespace game
