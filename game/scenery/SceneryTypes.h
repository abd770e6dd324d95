#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the procedural scenery toolkit: palettes, tinting, spawners, the seed and the
/// sandbox's seed controls.
void RegisterSceneryTypes(engine::Registry& registry);

}  // namespace game
