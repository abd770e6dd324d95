/*
 * Keeps a body's settings in fields and passes them to Bullet through a binding that is null while
 * the body is out of the world. Setters that alter the body's setup store the value and mark the
 * body dirty; calls that need live Bullet state go through Ready, which flushes those marks first.
 * Velocities and pushes wake the Bullet body and act on it directly, whereas a new pose goes to
 * the transform first and the world then teleports the Bullet body to it.
 */
#include "engine/physics/Rigidbody.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletCommon.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToVec;

namespace {

// The body's Bullet object, woken if it slept: asleep, it would keep a velocity or a push until
// something else woke it.
btRigidBody& Wake(physics_detail::BodyBinding& b) {
    // The argument forces activation; without it Bullet skips static and kinematic bodies.
    b.rigid->activate(true);
    return *b.rigid;
}

}  // namespace

void Rigidbody::Describe(Schema<Rigidbody>& schema) {
    // Each Range limits the field named just before it, so a new field must not be put between the
    // two.
    schema.Field("mass", &Rigidbody::mass)
        .Range(kSizeRange)
        .Field("drag", &Rigidbody::drag)
        .Range(0, kContentFloatRange.high)  // a negative drag would grow speeds past any bound
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Range(0, kContentFloatRange.high)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("detectCollisions", &Rigidbody::detectCollisions)
        .Field("continuousCollision", &Rigidbody::continuousCollision)
        .Field("centerOfMass", &Rigidbody::centerOfMass)
        .Range(kPositionRange)
        .Field("freezePositionX", &Rigidbody::freezePositionX)
        .Field("freezePositionY", &Rigidbody::freezePositionY)
        .Field("freezePositionZ", &Rigidbody::freezePositionZ)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("interpolate", &Rigidbody::interpolate);
}

Rigidbody::~Rigidbody() {
    LeaveOnDestruction();
}

void Rigidbody::Join(physics_detail::WorldImpl& impl) {
    impl.AddBody(*this);
}

// Disabling and destruction remove the body in the same way, so the flag goes unused.
void Rigidbody::Leave(physics_detail::WorldImpl& impl, bool) {
    impl.RemoveBody(*this);
}

// Flushing first means callers see earlier setter calls: after SetMass(5), an AddForce in the same
// step already works with the new mass. Callers must handle null, usually by falling back to the
// stored field or doing nothing.
physics_detail::BodyBinding* Rigidbody::Ready() const {
    if (!binding) return nullptr;
    world->Impl().Flush();
    return binding;
}

// Only marks the body; the work waits for a flush, so several setters in a row can share one
// update. Out of the world there is nothing to mark and the field alone carries the value.
void Rigidbody::Changed() {
    if (binding) world->Impl().MarkBody(*binding, physics_detail::kDirtyBody);
}

void Rigidbody::SetMass(float kilograms) {
    mass = kilograms;
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity == on) return;
    useGravity = on;
    Changed();
}

// Negative values become 0, the same lower limit as in Describe. Nothing is marked dirty here,
// unlike in the setters for mass or centre of mass.
void Rigidbody::SetDrag(float value) {
    drag = value < 0 ? 0 : value;
}
void Rigidbody::SetAngularDrag(float value) {
    angularDrag = value < 0 ? 0 : value;
}

void Rigidbody::SetCenterOfMass(Vec3 offset) {
    centerOfMass = offset;
    Changed();
}

void Rigidbody::SetDetectCollisions(bool on) {
    if (detectCollisions == on) return;
    detectCollisions = on;
    Changed();
}

void Rigidbody::SetContinuousCollision(bool on) {
    if (continuousCollision == on) return;
    continuousCollision = on;
    Changed();
}

// Packs the six flags into RigidbodyConstraints bits: position X and rotation Y frozen give 1 | 16
// = 17.
int32_t Rigidbody::Constraints() const {
    return (freezePositionX ? kFreezePositionX : 0) | (freezePositionY ? kFreezePositionY : 0) |
           (freezePositionZ ? kFreezePositionZ : 0) | (freezeRotationX ? kFreezeRotationX : 0) |
           (freezeRotationY ? kFreezeRotationY : 0) | (freezeRotationZ ? kFreezeRotationZ : 0);
}

// Replaces the whole set rather than adding to it: 17 freezes position X and rotation Y and frees
// the other four axes.
void Rigidbody::SetConstraints(int32_t frozen) {
    freezePositionX = frozen & kFreezePositionX;
    freezePositionY = frozen & kFreezePositionY;
    freezePositionZ = frozen & kFreezePositionZ;
    freezeRotationX = frozen & kFreezeRotationX;
    freezeRotationY = frozen & kFreezeRotationY;
    freezeRotationZ = frozen & kFreezeRotationZ;
    Changed();
}

// Bullet holds the current value while the body is in the world; the field is only what was last
// stored, so it serves as the answer outside it.
Vec3 Rigidbody::Velocity() const {
    auto* b = Ready();
    return b ? ToVec(b->rigid->getLinearVelocity()) : velocity;
}

bool Rigidbody::Usable(Vec3 value, const char* what) {
    // Times zero, a number stays zero and infinity or not-a-number becomes not-a-number: one
    // comparison for the three, on the path every move takes.
    if (value.x * 0 + value.y * 0 + value.z * 0 == 0) return true;
    // One flag serves all kinds of value, so after a bad force is logged, a later bad velocity on
    // this body is dropped silently.
    if (!std::exchange(toldNotFinite, true))
        Log("Rigidbody on '" + Object().Path() + "': " + what + " that is not finite is ignored");
    return false;
}

bool Rigidbody::Usable(Quat value, const char* what) {
    // Folds w into z so that the vector test covers four numbers: a finite w adds zero, an
    // infinite one adds not-a-number and fails the test.
    return Usable(Vec3{value.x, value.y, value.z + value.w * 0}, what);
}

void Rigidbody::SetVelocity(Vec3 value) {
    // A behaviour's arithmetic gone wrong (a division by zero) must not reach Bullet's solver.
    if (!Usable(value, "a velocity")) return;
    // Stored even when the body is out of the world, where Ready gives null and the field is all
    // that remembers it.
    velocity = value;
    if (auto* b = Ready()) Wake(*b).setLinearVelocity(ToBt(value));
}

Vec3 Rigidbody::AngularVelocity() const {
    auto* b = Ready();
    return b ? ToVec(b->rigid->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    if (!Usable(value, "an angular velocity")) return;
    angularVelocity = value;
    if (auto* b = Ready()) Wake(*b).setAngularVelocity(ToBt(value));
}

Vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}
Quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vec3 position) {
    // The transform must change first, since the teleport below brings the Bullet body to the
    // object's pose. A body with a binding but not inWorld gets only the transform change.
    GetTransform().SetPosition(position);
    // Queries and the next step see the new place at once.
    if (auto* b = Ready(); b && b->inWorld) world->Impl().TeleportToObject(*b);
}

void Rigidbody::SetRotation(Quat rotation) {
    GetTransform().SetRotation(rotation);
    if (auto* b = Ready(); b && b->inWorld) world->Impl().TeleportToObject(*b);
}

void Rigidbody::SetPose(Vec3 position, Quat rotation) {
    GetTransform().SetPose(position, rotation);
    if (auto* b = Ready(); b && b->inWorld) world->Impl().TeleportToObject(*b);
}

bool Rigidbody::IsSleeping() const {
    auto* b = Ready();
    return b && b->inWorld && b->rigid->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    // The offset is in the object's axes, so it is turned before being added: at (5, 0, 0), turned
    // 180 degrees about X, an offset of (0, 1, 0) gives (5, -1, 0).
    return Position() + Rotation() * centerOfMass;
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!Usable(position, "a position")) return;
    auto* b = Ready();
    // A body outside the world has no coming step to drive it, so it is placed at once, as a
    // dynamic one is.
    if (!b || !b->inWorld || !isKinematic) {
        SetPosition(position);
        return;
    }
    // A MoveRotation earlier in the same step keeps its rotation.
    world->Impl().MoveKinematic(*b, position, b->hasMoveTarget ? b->targetRotation : Rotation());
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!Usable(rotation, "a rotation")) return;
    auto* b = Ready();
    if (!b || !b->inWorld || !isKinematic) {
        SetRotation(rotation);
        return;
    }
    // Mirrors MovePosition: a position target set earlier in the step is kept, so the two calls
    // combine in either order.
    world->Impl().MoveKinematic(*b, b->hasMoveTarget ? b->targetPosition : Position(), rotation.Normalized());
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Usable(force, "a force")) return;
    auto* b = Ready();
    // Besides ignoring kinematic bodies, this matters for the division by getInvMass() below:
    // Bullet gives an immovable body an inverse mass of zero.
    if (!b || !b->inWorld || isKinematic) return;
    btRigidBody& rigid = Wake(*b);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's later division by it: with an inverse mass
            // of 0.5, an acceleration of 3 becomes a force of 6.
            rigid.applyCentralForce(ToBt(force) * (1 / rigid.getInvMass()));
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::AddVelocity:
            // Setting the velocity bypasses the linear factor that Bullet applies to forces and
            // impulses, so it is applied here; otherwise a push could move the body along a locked
            // axis.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force) * rigid.getLinearFactor());
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!Usable(force, "a force") || !Usable(position, "a force's point")) return;
    auto* b = Ready();
    if (!b || !b->inWorld || isKinematic) return;
    btRigidBody& rigid = Wake(*b);
    // Bullet wants the offset from the centre of mass in world axes, not a world point.
    btVector3 offset = ToBt(position) - rigid.getCenterOfMassPosition();
    btScalar bodyMass = 1 / rigid.getInvMass();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(ToBt(force), offset);
            break;
        case ForceMode::Acceleration:
            rigid.applyForce(ToBt(force) * bodyMass, offset);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(ToBt(force), offset);
            break;
        case ForceMode::AddVelocity:
            // Scaled by mass so that the centre's speed changes by exactly `force`: at mass 2, a
            // change of 3 is an impulse of 6, and 6 / 2 = 3. The spin it adds still depends on the
            // inertia.
            rigid.applyImpulse(ToBt(force) * bodyMass, offset);
            break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Usable(torque, "a torque")) return;
    auto* b = Ready();
    if (!b || !b->inWorld || isKinematic) return;
    btRigidBody& rigid = Wake(*b);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::AddVelocity:
            // Ignores inertia, and applies the angular factor by hand for the same reason as the
            // linear case in AddForce.
            rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBt(torque) * rigid.getAngularFactor());
            break;
        case ForceMode::Acceleration: {
            // An angular acceleration held for one step, whatever the inertia.
            float step = PhysicsStepTime();
            // Takes effect at once as a change of spin, not as a stored torque: 10 with a step of
            // 0.02 seconds adds 0.2 radians per second.
            rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                     ToBt(torque) * step * rigid.getAngularFactor());
            break;
        }
    }
}

}  // namespace engine
