#pragma once

namespace engine {

class Registry;

/// Registers the rendering components and assets under their content names: Camera,
/// MeshRenderer, SpriteRenderer, DirectionalLight, RenderSettings, ParticleSystem, and the asset
/// Material.
void RegisterRenderTypes(Registry& registry);

}  // namespace engine
