/*
 * Finds the scene's physics world at creation and turns enabling, disabling and destruction into
 * Join() and Leave() calls, doing nothing while world is null.
 */
#include "engine/physics/PhysicsBehaviour.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsBehaviour::Created() {
    world = &GetScene().GetSystem<PhysicsWorld>();
}

void PhysicsBehaviour::Enabled() {
    if (world) Join(world->Impl());
}

void PhysicsBehaviour::Disabled() {
    if (world) Leave(world->Impl(), false);
}

void PhysicsBehaviour::LeaveOnDestruction() {
    if (world) Leave(world->Impl(), true);
}

}  // namespace engine
