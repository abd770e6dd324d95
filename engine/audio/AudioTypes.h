#pragma once

namespace engine {

class Registry;

/// Registers the sound component under its content name: AudioSource.
void RegisterAudioTypes(Registry& registry);

}  // namespace engine
