/*
 * Ties each rendering class to the string key it is registered under. The type and its key are
 * given separately, so renaming a class in code leaves the key, and the content that uses it,
 * unchanged.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace engine {

void RegisterRenderTypes(Registry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Material>("Material");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
