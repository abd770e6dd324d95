/*
 * Holds one wheel's settings and hands them to the physics world. Changes to radius, suspension or
 * friction mark the attached body for a rebuild, which rebuilds its vehicle too, while torques and
 * steering are plain stored values. Pose queries fall back to the scene object until a pose
 * exists.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

void WheelCollider::Describe(Schema<WheelCollider>& schema) {
    schema.Field("center", &WheelCollider::center)
        .Range(kPositionRange)
        .Field("radius", &WheelCollider::radius)
        .Range(kSizeRange)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Range(0, kSizeRange.high)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("suspensionDamper", &WheelCollider::suspensionDamper)
        .Field("friction", &WheelCollider::friction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle);
}

WheelCollider::~WheelCollider() {
    // Has to run here: in the base destructor, virtual calls no longer reach this class's Leave.
    LeaveOnDestruction();
}

void WheelCollider::Join(physics_detail::WorldImpl& impl) {
    impl.AddWheel(*this);
}

void WheelCollider::Leave(physics_detail::WorldImpl& impl, bool) {
    impl.RemoveWheel(*this);
    // Without this, a wheel that has left would keep reporting its last pose and ground contact.
    hasPose = grounded = false;
}

void WheelCollider::Changed() {
    // With no body there is nothing to rebuild and the new value just stays in its field. Several
    // changes before a flush queue the body once.
    if (binding && binding->body) world->Impl().MarkBody(*binding->body, physics_detail::kDirtyBody);
}

void WheelCollider::SetRadius(float metres) {
    radius = metres;
    Changed();
}

void WheelCollider::SetSuspensionDistance(float metres) {
    suspensionDistance = metres;
    Changed();
}

void WheelCollider::SetSuspension(float spring, float damper) {
    suspensionSpring = spring;
    suspensionDamper = damper;
    Changed();
}

void WheelCollider::SetFriction(float slip) {
    friction = slip;
    Changed();
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    if (hasPose) {
        position = posePosition;
        rotation = poseRotation;
        return;
    }
    const Transform& t = GetTransform();
    // This fallback includes `center` but no steering or spin.
    position = t.TransformPoint(center);
    rotation = t.Rotation();
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    if (!binding) return nullptr;
    // Pending changes may give the wheel another body or none, so they are applied first and the
    // binding is checked again afterwards.
    world->Impl().Flush();
    return binding && binding->body ? binding->body->body : nullptr;
}

}  // namespace engine
