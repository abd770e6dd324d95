#pragma once

namespace engine {

class Registry;

/// Registers the animation component and asset under their content names: Animator and
/// AnimationClip.
void RegisterAnimationTypes(Registry& registry);

}  // namespace engine
