#pragma once

namespace engine {

class Registry;

/// Registers the engine's own components, module by module, under their content names.
void RegisterEngineTypes(Registry& registry);

}  // namespace engine
