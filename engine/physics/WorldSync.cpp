// Transforms moved by behaviours reach Bullet here: bodies teleport to their objects, moved static
// colliders follow theirs, and colliders moved within their body re-attach. The scene lists the
// watched objects that may have moved (those with a body or collider on them); each is compared
// by a stamp of its transform chain, so one whose parent only carried it along its body costs a
// comparison, and objects that stayed where they were cost nothing.
#include <algorithm>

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
    // Queries come many to a frame: when no watched object has moved since the last sync there is
    // nothing to look at.
    if (scene.AnyMoved()) SyncTransforms();
    Flush();
    // A step places them itself, before Bullet refreshes every active box.
    if (!carriedTriggersStale || stepping) return;
    for (auto& body : bodies)
        PlaceCarriedTriggers(*body, true);
    carriedTriggersStale = false;
}

void WorldImpl::Watch(const SceneObject& object, BodyBinding* body, ColliderBinding* collider) {
    scene.Watch(const_cast<SceneObject&>(object));
    Mirrors& on = mirrors[&object];
    if (body) on.bodies.push_back(body);
    if (collider) on.colliders.push_back(collider);
}

void WorldImpl::Unwatch(const SceneObject& object, BodyBinding* body, ColliderBinding* collider) {
    auto found = mirrors.find(&object);
    if (found == mirrors.end()) return;
    std::erase(found->second.bodies, body);
    std::erase(found->second.colliders, collider);
    if (found->second.bodies.empty() && found->second.colliders.empty()) mirrors.erase(found);
    scene.Unwatch(const_cast<SceneObject&>(object));
}

void WorldImpl::SyncTransforms() {
    scene.TakeMoved(movedObjects);
    movedBodies.clear();
    movedColliders.clear();
    for (const SceneObject* object : movedObjects) {
        auto found = mirrors.find(object);
        if (found == mirrors.end()) continue;
        const Mirrors& on = found->second;
        movedBodies.insert(movedBodies.end(), on.bodies.begin(), on.bodies.end());
        movedColliders.insert(movedColliders.end(), on.colliders.begin(), on.colliders.end());
    }
    // In id order, whatever moved first: Bullet's trees and pairs then come out the same.
    auto byId = [](const auto* a, const auto* b) { return a->id < b->id; };
    std::sort(movedBodies.begin(), movedBodies.end(), byId);
    std::sort(movedColliders.begin(), movedColliders.end(), byId);
    for (BodyBinding* body : movedBodies)
        FollowMovedBody(*body);
    for (ColliderBinding* collider : movedColliders)
        FollowMovedCollider(*collider);
}

void WorldImpl::FollowMovedBody(BodyBinding& binding) {
    if (!binding.inWorld) return;
    const SceneObject& object = binding.body->Object();
    uint64_t stamp = ChainStamp(&object, nullptr);
    if (stamp == binding.stamp) return;
    binding.stamp = stamp;
    if (!(object.transform.LossyScale() == binding.builtScale)) {
        for (auto& collider : colliders)
            if (collider->body == &binding) MarkCollider(*collider, kDirtyShape);
        MarkBody(binding, kDirtyBody);
        return;
    }
    TeleportToObject(binding);
}

void WorldImpl::FollowMovedCollider(ColliderBinding& binding) {
    const SceneObject* object = &binding.collider->Object();
    const SceneObject* stop = binding.body ? &binding.body->body->Object() : nullptr;
    // On its body's object it moves with the body; a static one with no shape is not in Bullet.
    if (stop ? object == stop : !binding.object) return;
    uint64_t stamp = ChainStamp(object, stop);
    if (stamp == binding.stamp) return;
    binding.stamp = stamp;
    // Moved within its body: its place in the body's shape changes.
    if (stop) {
        MarkCollider(binding, kDirtyAttach);
        return;
    }
    if (!(object->transform.LossyScale() == binding.builtScale)) {
        MarkCollider(binding, kDirtyShape);
        return;
    }
    MoveStatic(binding);
}

void WorldImpl::MoveStatic(ColliderBinding& binding) {
    btCollisionObject& object = *binding.object;
    // What slept on it or against it, where it was and where it goes, is woken.
    WakeBodiesOn(object);
    object.setWorldTransform(ColliderFrame(*binding.collider));
    if (anyAsleep) {
        btVector3 min, max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        WakeBodiesOn(min, max);
    }
    if (!binding.awake) {
        binding.awake = true;
        binding.object->forceActivationState(DISABLE_DEACTIVATION);
        world.List(*binding.object);
    }
    // Awake, its box is refreshed by the step itself; queries need it now.
    if (!stepping) world.updateSingleAabb(binding.object.get());
}

void WorldImpl::WakeBodiesOn(const btCollisionObject& object) {
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        WakeBodiesOn(proxy->m_aabbMin, proxy->m_aabbMax);
}

void WorldImpl::WakeBodiesOn(const btVector3& min, const btVector3& max) {
    if (!anyAsleep) return;
    for (auto& body : bodies) {
        btRigidBody& rigid = *body->rigid;
        const btBroadphaseProxy* proxy = rigid.getBroadphaseHandle();
        if (body->inWorld && rigid.getActivationState() == ISLAND_SLEEPING && proxy &&
            TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax))
            rigid.activate(true);
    }
}

void WorldImpl::TeleportToObject(BodyBinding& binding) {
    const SceneObject& object = binding.body->Object();
    // Woken, and so is what slept on it where it stood.
    binding.rigid->activate(true);
    WakeBodiesOn(*binding.rigid);
    btTransform pose = binding.ToBody(ObjectPose(object));
    if (!binding.teleported) {
        binding.motionEnd = binding.rigid->getWorldTransform();
        binding.teleported = true;
    }
    binding.rigid->setWorldTransform(pose);
    binding.basisFromTarget = false;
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
