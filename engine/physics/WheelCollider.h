#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsBehaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct WheelBinding;
}  // namespace physics_detail

/// One wheel of a car body: a suspension ray cast down from the wheel object's position (plus
/// `center`) that holds up the nearest rigid body above it. Motor torque drives the wheel
/// forward (negative: backward), brake torque slows it; while a brake torque is set the motor
/// torque of the wheel is not applied. Positive steer angles turn right. The wheel has no
/// collider of its own: it only touches the ground under it.
class WheelCollider : public PhysicsBehaviour {
public:
    ~WheelCollider() override;
    static void Describe(Schema<WheelCollider>& schema);

    float Radius() const { return radius; }
    void SetRadius(float metres);
    /// How far the wheel may travel down from its rest point.
    float SuspensionDistance() const { return suspensionDistance; }
    void SetSuspensionDistance(float metres);
    /// Spring in newtons per metre and damper in newton-seconds per metre.
    void SetSuspension(float spring, float damper);
    void SetFriction(float slip);

    float MotorTorque() const { return motorTorque; }
    void SetMotorTorque(float newtonMetres) { motorTorque = newtonMetres; }
    float BrakeTorque() const { return brakeTorque; }
    void SetBrakeTorque(float newtonMetres) { brakeTorque = newtonMetres < 0 ? 0 : newtonMetres; }
    /// Degrees about the body's up axis.
    float SteerAngle() const { return steerAngle; }
    void SetSteerAngle(float degrees) { steerAngle = degrees; }

    /// Where the visible wheel goes after the last step: its centre and rotation (steering and
    /// spin included). Before the first step, the wheel object's own pose.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// Whether the suspension ray found ground in the last step.
    bool IsGrounded() const { return grounded; }
    /// The body the wheel holds up, or null.
    Rigidbody* AttachedRigidbody() const;

private:
    friend class physics_detail::WorldImpl;
    void Join(physics_detail::WorldImpl& impl) override;
    void Leave(physics_detail::WorldImpl& impl, bool onDestruction) override;
    void Changed();

    Vec3 center;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float suspensionSpring = 35000;
    float suspensionDamper = 4500;
    float friction = 2;
    float motorTorque = 0, brakeTorque = 0, steerAngle = 0;

    bool hasPose = false, grounded = false;
    Vec3 posePosition;
    Quat poseRotation;
    physics_detail::WheelBinding* binding = nullptr;
};

}  // namespace engine
