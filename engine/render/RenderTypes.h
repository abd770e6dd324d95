#pragma once

namespace engine {

class Registry;

/// Registers the rendering and animation components and assets under their content names:
/// MeshRenderer, SpriteRenderer, DirectionalLight, RenderSettings, ParticleSystem, Animator,
/// and the assets Material and AnimationClip.
void RegisterRenderTypes(Registry& registry);

}  // namespace engine
