#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the runner games' behaviours: showrooms, tracks, hazards, the boat, run managers,
/// progress bars and cameras.
void RegisterRunnerTypes(engine::Registry& registry);

}  // namespace game
