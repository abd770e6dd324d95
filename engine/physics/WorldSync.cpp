// Transforms moved by behaviours reach Bullet here: bodies teleport to their objects, moved static
// colliders follow theirs, and colliders moved within their body re-attach. Each object is
// compared by a stamp of its transform chain, so objects that did not move cost one comparison.
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

uint64_t ChainStamp(const SceneObject* object, const SceneObject* stop) {
    // The object's own count alone for the common case of no parent; a parent chain is hashed
    // with each parent's address, so that a change of parents changes the stamp too.
    uint64_t stamp = object->transform.Version();
    for (const SceneObject* up = object->Parent(); up && up != stop; up = up->Parent())
        stamp = (stamp ^ (up->transform.Version() + reinterpret_cast<uintptr_t>(up))) * 1099511628211ull;
    return stamp;
}

btTransform ObjectPose(const SceneObject& object) {
    return Pose(object.transform.Position(), object.transform.Rotation());
}

void WorldImpl::Prepare() {
    Flush();
    // Queries come many to a frame; when nothing in the scene has moved since the last sync, every
    // stamp still matches and the walk over all bodies and watches can be skipped.
    if (scene.TransformChanges() != syncedTransformChanges || watchesDirty) {
        SyncTransforms();
        syncedTransformChanges = scene.TransformChanges();
    }
    Flush();
    // A step places them itself, before Bullet refreshes every active box.
    if (!carriedTriggersStale || stepping) return;
    for (auto& body : bodies)
        PlaceCarriedTriggers(*body, true);
    carriedTriggersStale = false;
}

void WorldImpl::SyncTransforms() {
    for (auto& body : bodies) {
        if (!body->inWorld) continue;
        const SceneObject& object = body->body->Object();
        uint64_t stamp = ChainStamp(&object, nullptr);
        if (stamp == body->stamp) continue;
        body->stamp = stamp;
        if (!(object.transform.LossyScale() == body->builtScale)) {
            for (auto& collider : colliders)
                if (collider->body == body.get()) MarkCollider(*collider, kDirtyShape);
            MarkBody(*body, kDirtyBody);
            continue;
        }
        TeleportToObject(*body);
    }
    if (watchesDirty) RebuildWatches();
    for (Watch& watch : watches) {
        uint64_t stamp = ChainStamp(watch.object, watch.stop);
        if (stamp == watch.stamp) continue;
        watch.stamp = stamp;
        ColliderBinding& binding = *watch.binding;
        binding.stamp = stamp;
        // Moved within its body: its place in the body's shape changes.
        if (watch.stop) {
            MarkCollider(binding, kDirtyAttach);
            continue;
        }
        if (!(watch.object->transform.LossyScale() == binding.builtScale)) {
            MarkCollider(binding, kDirtyShape);
            continue;
        }
        MoveStatic(binding);
    }
}

void WorldImpl::MoveStatic(ColliderBinding& binding) {
    binding.object->setWorldTransform(ColliderFrame(*binding.collider));
    if (!binding.awake) {
        binding.awake = true;
        binding.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    // Awake, its box is refreshed by the step itself; queries need it now.
    if (!stepping) world.updateSingleAabb(binding.object.get());
}

void WorldImpl::RebuildWatches() {
    watches.clear();
    for (auto& binding : colliders) {
        const SceneObject* object = &binding->collider->Object();
        const SceneObject* stop = binding->body ? &binding->body->body->Object() : nullptr;
        if (stop ? object == stop : !binding->object) continue;
        watches.push_back({object, stop, binding.get(), binding->stamp});
    }
    watchesDirty = false;
}

void WorldImpl::TeleportToObject(BodyBinding& binding) {
    const SceneObject& object = binding.body->Object();
    btTransform pose = binding.ToBody(ObjectPose(object));
    if (!binding.teleported) {
        binding.motionEnd = binding.rigid->getWorldTransform();
        binding.teleported = true;
    }
    binding.rigid->setWorldTransform(pose);
    // Without this a kinematic body would take the jump for a velocity.
    binding.rigid->setInterpolationWorldTransform(pose);
    if (binding.inWorld) world.updateSingleAabb(binding.rigid.get());
    binding.stamp = ChainStamp(&object, nullptr);
    binding.hasMoveTarget = false;
    PlaceCarriedTriggers(binding, true);
}

void WorldImpl::MoveKinematic(BodyBinding& binding, Vec3 position, Quat rotation) {
    binding.targetPosition = position;
    binding.targetRotation = rotation;
    binding.hasMoveTarget = true;
}

void WorldImpl::PlaceCarriedTriggers(BodyBinding& binding, bool refreshBoxes) {
    if (binding.triggers.empty()) return;
    btTransform objectPose = binding.ObjectPose();
    for (ColliderBinding* trigger : binding.triggers) {
        trigger->object->setWorldTransform(objectPose * trigger->offset);
        if (refreshBoxes) world.updateSingleAabb(trigger->object.get());
    }
}

}  // namespace engine::physics_detail
