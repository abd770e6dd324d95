#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<Camera>("Camera");
    RegisterUiTypes(registry);
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
}

}  // namespace engine
