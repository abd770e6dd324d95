/*
 * Ties each type to a name in the registry it is given and keeps no state itself.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Registry.h"

namespace engine {

void RegisterAnimationTypes(Registry& registry) {
    registry.Register<AnimationClip>("AnimationClip");
    registry.Register<Animator>("Animator");
}

}  // namespace engine
