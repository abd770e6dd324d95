/*
 * Enters the obstacle-course runner and the nine props around it in the engine's registry. The
 * runner is listed first, and several props look for it by type on the object that touches them.
 */
#include "game/props/PropsTypes.h"

#include "engine/scene/Registry.h"
#include "game/props/Bounce.h"
#include "game/props/Checkpoint.h"
#include "game/props/CourseCharacter.h"
#include "game/props/CourseGoal.h"
#include "game/props/FallPlat.h"
#include "game/props/KillZone.h"
#include "game/props/Pendulum.h"
#include "game/props/RandomAniStart.h"
#include "game/props/Rotator.h"
#include "game/props/ZarnRotator.h"

namespace game {

// A new prop needs both its include above and a line here, with the string spelled like the class.
void RegisterPropsTypes(engine::Registry& registry) {
    registry.Register<CourseCharacter>("CourseCharacter");
    registry.Register<Checkpoint>("Checkpoint");
    registry.Register<CourseGoal>("CourseGoal");
    registry.Register<Bounce>("Bounce");
    registry.Register<FallPlat>("FallPlat");
    registry.Register<KillZone>("KillZone");
    registry.Register<Pendulum>("Pendulum");
    registry.Register<Rotator>("Rotator");
    registry.Register<ZarnRotator>("ZarnRotator");
    registry.Register<RandomAniStart>("RandomAniStart");
}

}  // namespace game
