/*
 * Ties the sandbox's component classes to the names the registry knows them by. The names are
 * strings written out apart from the class names, so renaming a class in C++ leaves its registered
 * name as it was. A new component needs its header and a line in `RegisterShooterTypes`, or this
 * function leaves it unknown to the registry.
 */
#include "game/shooter/ShooterTypes.h"

#include "engine/scene/Registry.h"
#include "game/shooter/AnimationController.h"
#include "game/shooter/ArenaCamera.h"
#include "game/shooter/Bullet.h"
#include "game/shooter/CharacterHits.h"
#include "game/shooter/CharacterMove.h"
#include "game/shooter/DestroyAfter.h"
#include "game/shooter/KnockOver.h"
#include "game/shooter/Mob.h"
#include "game/shooter/Potal.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/SoundOnCreated.h"
#include "game/shooter/WeaponToggle.h"

namespace game {

void RegisterShooterTypes(engine::Registry& registry) {
    registry.Register<Shooter>("Shooter");
    registry.Register<Bullet>("Bullet");
    registry.Register<AnimationController>("AnimationController");
    registry.Register<Mob>("Mob");
    registry.Register<Potal>("Potal");
    registry.Register<CharacterMove>("CharacterMove");
    registry.Register<CharacterHits>("CharacterHits");
    registry.Register<WeaponToggle>("WeaponToggle");
    registry.Register<ArenaCamera>("ArenaCamera");
    registry.Register<DestroyAfter>("DestroyAfter");
    registry.Register<KnockOver>("KnockOver");
    registry.Register<SoundOnCreated>("SoundOnCreated");
}

}  // namespace game
