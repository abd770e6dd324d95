#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the helpers that make the playground's sandbox scenes playable on a phone.
void RegisterPlaygroundTypes(engine::Registry& registry);

}  // namespace game
