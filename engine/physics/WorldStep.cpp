// One fixed step of a physics world, in this order:
//   1. pending structural changes, then transforms moved by behaviours (teleports), then the
//      changes those imply;
//   2. drag, kinematic targets, carried triggers, wheel inputs and the vehicles' suspension;
//   3. one Bullet step of exactly `seconds` (no substeps, no interpolation); Bullet detects
//      collisions on the poses at the start of the step, so events describe those poses;
//   4. dynamic bodies (and kinematic targets) written back to their transforms, wheel poses read,
//      and interpolated bodies handed their poses at the step's start and end for drawing;
//   5. events collected from Bullet and copied out, then delivered (WorldEvents.cpp).
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

void WorldImpl::Step(float seconds) {
    if (!(seconds > 0)) return;
    stepping = true;
    Prepare();
    if (scene.ListenersAttached() != listenersSeen) ListenAgain();
    BeforeStep(seconds);
    world.stepSimulation(seconds, 0, seconds);
    ++stepsSinceAdded;
    OptimizeBroadphase();
    AfterStep();
    CollectEvents();
    stepping = false;
    DeliverAll(events);
}

void WorldImpl::BeforeStep(float seconds) {
    for (auto& binding : bodies) {
        if (!binding->inWorld) continue;
        btRigidBody& rigid = *binding->rigid;
        const Rigidbody& body = *binding->body;
        if (binding->dynamic) {
            float linear = std::max(0.0f, 1 - body.drag * seconds);
            float angular = std::max(0.0f, 1 - body.angularDrag * seconds);
            if (linear != 1) rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
            if (angular != 1) rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
        } else if (binding->hasMoveTarget) {
            PlaceAtTarget(*binding);
        }
        PlaceCarriedTriggers(*binding, false);
        if (binding->vehicle) {
            ApplyWheels(*binding, seconds);
            // Run before the step rather than as Bullet's action after it: the suspension's
            // impulses then meet gravity inside the same step, and a car at rest reads a
            // velocity of zero (not the g × step the action leaves behind).
            binding->vehicle->updateVehicle(seconds);
        }
        binding->prePose = rigid.getWorldTransform();
        binding->preVelocity = ToVec(rigid.getLinearVelocity());
    }
    carriedTriggersStale = false;
}

void WorldImpl::PlaceAtTarget(BodyBinding& binding) {
    // Bullet derives the kinematic velocity from the last pose to this one. A mover that only
    // slides keeps the basis its last target built: the origin alone changes.
    btRigidBody& rigid = *binding.rigid;
    if (binding.basisFromTarget && binding.comIsIdentity && binding.targetRotation == binding.basisRotation) {
        btTransform pose = rigid.getWorldTransform();
        pose.setOrigin(ToBt(Bounded(binding.targetPosition)));
        rigid.setWorldTransform(pose);
        return;
    }
    rigid.setWorldTransform(binding.ToBody(Pose(binding.targetPosition, binding.targetRotation)));
    binding.basisRotation = binding.targetRotation;
    binding.basisFromTarget = true;
}

void WorldImpl::AfterStep() {
    anyAsleep = false;
    for (auto& binding : bodies) {
        if (!binding->inWorld) continue;
        // Asleep, it stands where it stood: nothing to write back.
        bool asleep = binding->rigid->getActivationState() == ISLAND_SLEEPING;
        anyAsleep = anyAsleep || asleep;
        if ((binding->dynamic && !asleep) || binding->hasMoveTarget) {
            WriteBack(*binding);
            if (binding->dynamic && binding->body->Interpolate()) RecordStepPoses(*binding);
            if (!binding->triggers.empty()) carriedTriggersStale = true;
        }
        if (binding->vehicle) ReadWheels(*binding);
    }
}

void WorldImpl::WriteBack(BodyBinding& binding) {
    Transform& transform = binding.body->Object().transform;
    if (binding.dynamic) {
        btTransform pose = binding.ObjectPose();
        transform.SetPosition(ToVec(pose.getOrigin()));
        transform.SetRotation(ToQuat(pose.getRotation()));
    } else {
        // A kinematic body ends the step exactly at its target: the caller's own values go back.
        // Movers mostly slide without turning, so an unchanged rotation skips its renormalising.
        transform.SetPose(binding.targetPosition, binding.targetRotation);
    }
    // Where the step left it is where Bullet has it already.
    scene.Unlist(binding.body->Object());
    binding.stamp = ChainStamp(&binding.body->Object(), nullptr);
    binding.hasMoveTarget = false;
}

void WorldImpl::RecordStepPoses(BodyBinding& binding) {
    btTransform start = binding.ToObject(binding.prePose);
    binding.body->RecordStepPoses(ToVec(start.getOrigin()), ToQuat(start.getRotation()));
}

}  // namespace engine::physics_detail
