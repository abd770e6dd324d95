/*
 * Keeps a collider's settings in step with the physics world: setters store the value and, while a
 * binding exists, only mark it dirty, so the work is put off.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

Collider::~Collider() {
    // Called here because from the base destructor a virtual call would no longer reach
    // Collider::Leave.
    LeaveOnDestruction();
}

void Collider::Join(physics_detail::WorldImpl& impl) {
    impl.AddCollider(*this);
}

void Collider::Leave(physics_detail::WorldImpl& impl, bool onDestruction) {
    impl.RemoveCollider(*this, onDestruction);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    if (binding) world->Impl().MarkCollider(*binding, physics_detail::kDirtyAttach);
}

void Collider::SetCenter(Vec3 offset) {
    center = offset;
    if (binding) world->Impl().MarkCollider(*binding, physics_detail::kDirtyAttach);
}

void Collider::SetLayer(int32_t newLayer) {
    layer = newLayer < 0 ? 0 : (newLayer > 31 ? 31 : newLayer);
    if (binding) world->Impl().MarkCollider(*binding, physics_detail::kDirtyAttach);
}

void Collider::SetFriction(float value) {
    // Negative values and NaN both fail the test and become 0.
    friction = value > 0 ? value : 0;
    if (binding) world->Impl().MarkCollider(*binding, physics_detail::kDirtyAttach);
}

void Collider::ShapeChanged() {
    if (binding)
        world->Impl().MarkCollider(*binding, physics_detail::kDirtyShape | physics_detail::kDirtyAttach);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!binding) return nullptr;
    // Pending marks can still affect which body this collider belongs to, so they are applied
    // first; binding is tested again afterwards in case Flush changed it.
    world->Impl().Flush();
    return binding && binding->body ? binding->body->body : nullptr;
}

SceneObject& Collider::BodyObject() const {
    Rigidbody* body = AttachedRigidbody();
    return body ? body->Object() : Object();
}

}  // namespace engine
