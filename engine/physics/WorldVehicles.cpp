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

enum class BoxCrossing { Miss, Hit, Inside };

// Where the segment `from`-`to` (in the box's own frame) first enters the box of half size
// `half`: the fraction along it and the outward normal of the face it enters by.
BoxCrossing EnterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
                     btVector3& normal) {
    btVector3 along = to - from;
    btScalar enter = 0, leave = 1;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) {
            if (from[axis] < -half[axis] || from[axis] > half[axis]) return BoxCrossing::Miss;
            continue;
        }
        btScalar near = (-half[axis] - from[axis]) / along[axis];
        btScalar far = (half[axis] - from[axis]) / along[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
        if (enter > leave) return BoxCrossing::Miss;
    }
    if (enterAxis < 0) return BoxCrossing::Inside;
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[enterAxis] = along[enterAxis] > 0 ? -1 : 1;
    return BoxCrossing::Hit;
}

/// Finds the ground under a wheel: the nearest solid, never the car itself nor a trigger, and any
/// kind of collision object (the vehicle treats what it stands on as fixed). Boxes, what tracks
/// are laid of, are crossed exactly; other shapes, and a ray starting inside a box, go to Bullet.
/// The vehicle casts its wheels one after another, first to last: at the first, one look into the
/// broadphase gathers what lies around all of their rays, and each ray then tests only that.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world_, int bodyId_, int group_, int mask_)
        : world(world_), bodyId(bodyId_), group(group_), mask(mask_) {}

    const btRaycastVehicle* vehicle = nullptr;

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback callback(from, to, bodyId);
        callback.m_collisionFilterGroup = group;
        callback.m_collisionFilterMask = mask;
        Walk walk(callback, from, to);
        int wheels = vehicle ? vehicle->getNumWheels() : 0;
        if (wheels > 0 && from == vehicle->getWheelInfo(0).m_raycastInfo.m_hardPointWS) GatherAroundWheels();
        if (Around(from) && Around(to)) {
            btVector3 low = from, high = from;
            low.setMin(to);
            high.setMax(to);
            for (const btBroadphaseProxy* proxy : nearby)
                if (TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax) &&
                    !walk.process(proxy))
                    break;
        } else {
            world.getBroadphase()->rayTest(from, to, walk);
        }
        // What was gathered serves this round of wheels only: the world may change before the next.
        if (wheels > 0 && from == vehicle->getWheelInfo(wheels - 1).m_raycastInfo.m_hardPointWS) {
            nearbyMin = btVector3(1, 1, 1);
            nearbyMax = btVector3(0, 0, 0);
        }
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

    // Visits what the broadphase finds along the ray, as btCollisionWorld::rayTest does.
    struct Walk : btBroadphaseRayCallback {
        Walk(Callback& closest_, const btVector3& from_, const btVector3& to_)
            : closest(closest_), from(from_), to(to_) {
            btVector3 direction = (to - from).normalized();
            for (int axis = 0; axis < 3; ++axis) {
                m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
                m_signs[axis] = m_rayDirectionInverse[axis] < 0;
            }
            m_lambda_max = direction.dot(to - from);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            if (closest.m_closestHitFraction == 0) return false;
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!closest.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
            const btCollisionShape* shape = object->getCollisionShape();
            const btTransform& frame = object->getWorldTransform();
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                const btVector3& half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                btScalar fraction = 1;
                btVector3 normal;
                BoxCrossing crossing =
                    EnterBox(frame.invXform(from), frame.invXform(to), half, fraction, normal);
                if (crossing == BoxCrossing::Miss) return true;
                if (crossing == BoxCrossing::Hit) {
                    if (fraction < closest.m_closestHitFraction) {
                        closest.m_closestHitFraction = fraction;
                        closest.m_collisionObject = object;
                        closest.m_hitNormalWorld = frame.getBasis() * normal;
                        closest.m_hitPointWorld.setInterpolate3(from, to, fraction);
                    }
                    return true;
                }
            }
            btTransform start(btMatrix3x3::getIdentity(), from), end(btMatrix3x3::getIdentity(), to);
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object), shape, frame,
                                            closest);
            return true;
        }
        Callback& closest;
        btVector3 from, to;
    };

    // Everything whose box meets the box around every wheel's ray, as the vehicle stands now.
    void GatherAroundWheels() {
        nearbyMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        nearbyMax = -nearbyMin;
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const btWheelInfo& wheel = vehicle->getWheelInfo(i);
            const btVector3& start = wheel.m_raycastInfo.m_hardPointWS;
            btVector3 end = start + wheel.m_raycastInfo.m_wheelDirectionWS *
                                        (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
            for (const btVector3& p : {start, end}) {
                nearbyMin.setMin(p);
                nearbyMax.setMax(p);
            }
        }
        nearby.clear();
        Gather gather(nearby);
        world.getBroadphase()->aabbTest(nearbyMin, nearbyMax, gather);
    }
    bool Around(const btVector3& p) const {
        return p.x() >= nearbyMin.x() && p.y() >= nearbyMin.y() && p.z() >= nearbyMin.z() &&
               p.x() <= nearbyMax.x() && p.y() <= nearbyMax.y() && p.z() <= nearbyMax.z();
    }
    struct Gather : btBroadphaseAabbCallback {
        explicit Gather(std::vector<const btBroadphaseProxy*>& found_) : found(found_) {}
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(proxy);
            return true;
        }
        std::vector<const btBroadphaseProxy*>& found;
    };

    btCollisionWorld& world;
    int bodyId, group, mask;
    std::vector<const btBroadphaseProxy*> nearby;
    // An empty box until the first gathering: every ray walks the broadphase itself.
    btVector3 nearbyMin{1, 1, 1}, nearbyMax{0, 0, 0};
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
    // Its wheels drive it whenever they are told to: a car never sleeps.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    // A car body without solid colliders still looks for ground as layer 0 would.
    btBroadphaseProxy* proxy = rigid.getBroadphaseHandle();
    bool detect = binding.body->detectCollisions;
    int group = proxy->m_collisionFilterGroup ? proxy->m_collisionFilterGroup : GroupOf(0, detect);
    int mask = proxy->m_collisionFilterMask ? proxy->m_collisionFilterMask : MaskOf(0, detect);
    binding.raycaster = std::make_unique<WheelRaycaster>(world, static_cast<int>(binding.id), group, mask);
    btRaycastVehicle::btVehicleTuning tuning;
    binding.vehicle = std::make_unique<btRaycastVehicle>(tuning, &rigid, binding.raycaster.get());
    static_cast<WheelRaycaster&>(*binding.raycaster).vehicle = binding.vehicle.get();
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
