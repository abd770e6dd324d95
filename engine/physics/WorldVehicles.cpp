// Cars: wheels find the body above them, and each body with wheels gets a Bullet raycast vehicle,
// rebuilt with the body. The step feeds the wheels' torques and steering in and reads their
// poses and ground contact back out.
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {
namespace {

// Wheels lean the car less than a real suspension would, so casual cars do not roll over.
constexpr float kRollInfluence = 0.1f;
constexpr float kMaxSuspensionForce = 1e6f;

/// Finds the ground under a wheel: the nearest solid, never the car itself nor a trigger, and any
/// kind of collision object (the vehicle treats what it stands on as fixed).
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world_, int bodyId_, int group_, int mask_)
        : world(world_), bodyId(bodyId_), group(group_), mask(mask_) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback callback(from, to, bodyId);
        callback.m_collisionFilterGroup = group;
        callback.m_collisionFilterMask = mask;
        world.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, int bodyId_)
            : ClosestRayResultCallback(from, to), bodyId(bodyId_) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex2() == bodyId || !object->hasContactResponse()) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
        int bodyId;
    };

    btCollisionWorld& world;
    int bodyId, group, mask;
};

}  // namespace

void WorldImpl::AddWheel(WheelCollider& wheel) {
    if (wheel.binding) return;
    auto binding = std::make_unique<WheelBinding>();
    binding->wheel = &wheel;
    binding->id = nextId++;
    wheel.binding = binding.get();
    MarkWheel(*binding);
    wheels.push_back(std::move(binding));
}

void WorldImpl::RemoveWheel(WheelCollider& wheel) {
    WheelBinding* binding = wheel.binding;
    if (!binding) return;
    if (BodyBinding* body = binding->body) {
        std::erase(body->wheels, binding);
        MarkBody(*body, kDirtyBody);
    }
    std::erase(dirtyWheels, binding);
    wheel.binding = nullptr;
    std::erase_if(wheels, [&](const auto& owned) { return owned.get() == binding; });
}

void WorldImpl::MarkWheel(WheelBinding& binding) {
    if (binding.queued) return;
    binding.queued = true;
    dirtyWheels.push_back(&binding);
}

void WorldImpl::ResolveWheel(WheelBinding& binding) {
    BodyBinding* body = FindBody(binding.wheel->Object());
    if (binding.body && binding.body != body) {
        std::erase(binding.body->wheels, &binding);
        MarkBody(*binding.body, kDirtyBody);
    }
    binding.body = body;
    if (!body) return;
    if (std::find(body->wheels.begin(), body->wheels.end(), &binding) == body->wheels.end())
        InsertById(body->wheels, &binding);
    MarkBody(*body, kDirtyBody);
}

void WorldImpl::RebuildVehicle(BodyBinding& binding) {
    binding.vehicle.reset();
    binding.raycaster.reset();
    if (binding.wheels.empty()) return;
    btRigidBody& rigid = *binding.rigid;
    // A car body without solid colliders still looks for ground as layer 0 would.
    btBroadphaseProxy* proxy = rigid.getBroadphaseHandle();
    bool detect = binding.body->detectCollisions;
    int group = proxy->m_collisionFilterGroup ? proxy->m_collisionFilterGroup : GroupOf(0, detect);
    int mask = proxy->m_collisionFilterMask ? proxy->m_collisionFilterMask : MaskOf(0, detect);
    binding.raycaster = std::make_unique<WheelRaycaster>(world, static_cast<int>(binding.id), group, mask);
    btRaycastVehicle::btVehicleTuning tuning;
    binding.vehicle = std::make_unique<btRaycastVehicle>(tuning, &rigid, binding.raycaster.get());
    // Right x, up y, forward z (Bullet's vehicle defaults to z up).
    binding.vehicle->setCoordinateSystem(0, 1, 2);
    btTransform toBody = rigid.getWorldTransform().inverse();
    float chassisMass = std::max(binding.body->mass, kMinMass);
    for (size_t i = 0; i < binding.wheels.size(); ++i) {
        WheelBinding& wheelBinding = *binding.wheels[i];
        const WheelCollider& wheel = *wheelBinding.wheel;
        const Transform& t = wheel.GetTransform();
        btVector3 connection = toBody * ToBt(t.TransformPoint(wheel.center));
        // Axle −x makes positive engine force roll the car toward +z.
        btWheelInfo& info =
            binding.vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                      Extent(wheel.suspensionDistance), Extent(wheel.radius), tuning, i < 2);
        // Bullet's spring and damper are per unit of chassis mass.
        info.m_suspensionStiffness = wheel.suspensionSpring / chassisMass;
        info.m_wheelsDampingCompression = wheel.suspensionDamper / chassisMass;
        info.m_wheelsDampingRelaxation = wheel.suspensionDamper / chassisMass;
        info.m_frictionSlip = wheel.friction;
        info.m_rollInfluence = kRollInfluence;
        info.m_maxSuspensionTravelCm = Extent(wheel.suspensionDistance) * 100;
        info.m_maxSuspensionForce = kMaxSuspensionForce;
        wheelBinding.index = static_cast<int>(i);
    }
}

void WorldImpl::ApplyWheels(BodyBinding& binding, float seconds) {
    btRaycastVehicle& vehicle = *binding.vehicle;
    for (WheelBinding* wheelBinding : binding.wheels) {
        int i = wheelBinding->index;
        if (i < 0 || i >= vehicle.getNumWheels()) continue;
        const WheelCollider& wheel = *wheelBinding->wheel;
        float radius = Extent(wheel.radius);
        // Torques and angles are set by behaviours: one that is not finite counts as none.
        auto usable = [](float value) { return std::isfinite(value) ? value : 0.0f; };
        // Bullet ignores a wheel's brake while its engine force is not zero: braking wins.
        if (usable(wheel.brakeTorque) > 0) {
            vehicle.applyEngineForce(0, i);
            vehicle.setBrake(wheel.brakeTorque / radius * seconds, i);
        } else {
            vehicle.applyEngineForce(usable(wheel.motorTorque) / radius, i);
            vehicle.setBrake(0, i);
        }
        vehicle.setSteeringValue(usable(wheel.steerAngle) * kDegToRad, i);
    }
}

void WorldImpl::ReadWheels(BodyBinding& binding) {
    btRaycastVehicle& vehicle = *binding.vehicle;
    for (WheelBinding* wheelBinding : binding.wheels) {
        int i = wheelBinding->index;
        if (i < 0 || i >= vehicle.getNumWheels()) continue;
        WheelCollider& wheel = *wheelBinding->wheel;
        // Read before the transform update, which clears the contact flag.
        wheel.grounded = vehicle.getWheelInfo(i).m_raycastInfo.m_isInContact;
        vehicle.updateWheelTransform(i, true);
        const btTransform& pose = vehicle.getWheelInfo(i).m_worldTransform;
        wheel.posePosition = ToVec(pose.getOrigin());
        wheel.poseRotation = ToQuat(pose.getRotation());
        wheel.hasPose = true;
    }
}

}  // namespace engine::physics_detail
