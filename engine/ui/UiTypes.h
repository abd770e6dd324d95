#pragma once

namespace engine {

class Registry;

/// Registers the UI components under their content names.
void RegisterUiTypes(Registry& registry);

}  // namespace engine
