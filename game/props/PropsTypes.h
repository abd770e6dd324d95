#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the obstacle-course props and the runner they act on.
void RegisterPropsTypes(engine::Registry& registry);

}  // namespace game
