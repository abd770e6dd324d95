#pragma once

#include <cstdint>

#include "engine/math/Affine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsBehaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

namespace physics_detail {
struct BodyBinding;
}  // namespace physics_detail

/// How AddForce and AddTorque treat their argument.
enum class ForceMode : int32_t {
    Force = 0,         ///< newtons over the next step; depends on mass
    Impulse = 1,       ///< an instant change of momentum; depends on mass
    AddVelocity = 2,   ///< an instant change of velocity; ignores mass
    Acceleration = 3,  ///< over the next step; ignores mass
};

/// Axes a body may not move along or turn about, in world axes; combine with |.
enum RigidbodyConstraints : int32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

/// Puts its object under physics: the colliders on the object and below it (down to the next
/// body) move with it. A dynamic body is moved by the world and writes its pose to the transform
/// after each step; a kinematic body follows its transform (a teleport) or MovePosition/
/// MoveRotation (a driven motion that pushes what it meets). Bodies never fall asleep.
class Rigidbody : public PhysicsBehaviour {
public:
    ~Rigidbody() override;
    static void Describe(Schema<Rigidbody>& schema);

    float Mass() const { return mass; }
    void SetMass(float kilograms);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    /// Linear drag: each step the velocity shrinks by the factor max(0, 1 − drag × step).
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    /// The centre of mass as an offset from the object's origin, in the object's axes.
    Vec3 CenterOfMass() const { return centerOfMass; }
    void SetCenterOfMass(Vec3 offset);
    /// Off: the body and its colliders take part in no contact, trigger overlap or query; it
    /// still moves under gravity and its velocity.
    bool DetectCollisions() const { return detectCollisions; }
    void SetDetectCollisions(bool on);
    /// On (the default): a dynamic body with one convex collider at its origin is swept along
    /// each step it moves further than half its thickness, so it cannot pass through what it
    /// meets. Off: contacts are found at the step's end only, which costs less.
    bool ContinuousCollision() const { return continuousCollision; }
    void SetContinuousCollision(bool on);
    int32_t Constraints() const;
    void SetConstraints(int32_t frozen);

    /// World units per second.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians per second about the world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    /// The object's world position and rotation; setting them teleports the body and its object.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    /// Both at once: one teleport where SetPosition then SetRotation make two.
    void SetPose(Vec3 position, Quat rotation);
    Vec3 WorldCenterOfMass() const;
    /// At rest long enough (a dynamic body, slower than a hundredth of a unit a second for two
    /// seconds with all it touches), the body sleeps: the world skips it until a touch, a change
    /// made here, or what it lies on moving or going, wakes it.
    bool IsSleeping() const;
    /// Kinematic bodies: where the next step takes the body, with the velocity that gets it there.
    /// Dynamic bodies: the same as SetPosition/SetRotation.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    /// Applied at the next step (forces) or at once (impulses, velocity changes). Kinematic bodies
    /// ignore them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// `force` at a world `position`: also turns the body about its centre of mass.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// On: the body is drawn between its poses before and after the last physics step, by the
    /// part of a step that the clock has run past it, so that it glides on frames without a step.
    /// Only the drawing changes: the simulation and the transform keep the stepped pose.
    bool Interpolate() const { return interpolate; }
    void SetInterpolate(bool on) { interpolate = on; }
    /// Where the body is drawn: the transform's pose, or with Interpolate on and nothing having
    /// moved the object since the last step, the pose between that step's start and end.
    Vec3 DrawnPosition() const;
    Quat DrawnRotation() const;
    /// Takes the object's world placement to the drawn one; for the objects the body carries.
    Affine DrawnCorrection() const;

private:
    friend class physics_detail::WorldImpl;

    void Join(physics_detail::WorldImpl& impl) override;
    void Leave(physics_detail::WorldImpl& impl, bool onDestruction) override;

    /// The binding, with pending world changes applied; null while the body is out of the world.
    physics_detail::BodyBinding* Ready() const;
    void Changed();
    /// Called by the world after each step with the object's pose at the step's start.
    void RecordStepPoses(Vec3 startPosition, Quat startRotation);
    /// Whether the drawn pose lies between the recorded ones: on, and unmoved since the step.
    bool DrawsBetweenSteps() const;
    /// Whether `value` may reach Bullet: finite. The first one that is not is one log line.
    bool Usable(Vec3 value, const char* what);
    bool Usable(Quat value, const char* what);

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    bool continuousCollision = true;
    Vec3 centerOfMass;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    // Kept while the body is out of the world, and handed to it when it joins.
    Vec3 velocity, angularVelocity;
    bool interpolate = false;
    bool toldNotFinite = false;
    // The object's world pose at the start and the end of the last step, for the drawn pose.
    bool hasStepPoses = false;
    Vec3 stepStartPosition, stepEndPosition;
    Quat stepStartRotation, stepEndRotation;

    physics_detail::BodyBinding* binding = nullptr;
};

}  // namespace engine
