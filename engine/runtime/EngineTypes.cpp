/*
 * Gathers the modules' registration functions into a single call, which the Engine constructor
 * makes before the game registers its own types.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    RegisterAudioTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterUiTypes(registry);
    RegisterPhysicsTypes(registry);
}

}  // namespace engine
