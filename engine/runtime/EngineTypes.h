#pragma once

namespace engine {

class Registry;

/// Registers the engine's own components (audio, UI, rendering, physics) under their names.
void RegisterEngineTypes(Registry& registry);

}  // namespace engine
