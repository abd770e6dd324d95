/*
 * Ties the content name "AudioSource" to its component class in the given registry.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"

namespace engine {

void RegisterAudioTypes(Registry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace engine
