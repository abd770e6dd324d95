/*
 * Switches one rigidbody between two states: `Started` finds it on the object and holds it
 * kinematic, and a player-tagged collider entering the trigger releases it.
 */
#include "game/runners/TrekObstrContakt.h"

#include "engine/physics/Collider.h"
#include "game/shell/Tags.h"

namespace game {

void TrekObstrContakt::Started() {
    _rigidbodyTrek = Object().GetComponent<engine::Rigidbody>();
    EnableRagdoll();
}

void TrekObstrContakt::TriggerEntered(engine::Collider& other) {
    if (other.Object().HasTag(tags::kPlayer)) DisableRagdoll();
}

void TrekObstrContakt::EnableRagdoll() {
    if (engine::Rigidbody* body = _rigidbodyTrek.Get()) {
        body->SetKinematic(true);
        body->SetDetectCollisions(true);
    }
}

void TrekObstrContakt::DisableRagdoll() {
    if (engine::Rigidbody* body = _rigidbodyTrek.Get()) {
        // Ending the kinematic state hands the body to the physics simulation, while collision
        // detection goes off in the same call.
        body->SetKinematic(false);
        body->SetDetectCollisions(false);
    }
}

}  // namespace game
