#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {
namespace {

constexpr float kDefaultGravity = -9.81f;
constexpr float kMinMass = 1e-4f;
// Casual scenes fit these pools; bigger ones spill over to the heap. Bullet's default of 4096
// entries costs milliseconds and megabytes at start-up for nothing.
constexpr int kPoolSize = 128;
// After this many new broadphase proxies, the broadphase trees are rebuilt top-down, once the
// objects that stay put have passed from the dynamic tree into the fixed one (Bullet moves them
// one insertion at a time over its first steps, which leaves that tree deep and lopsided).
constexpr size_t kOptimizeAfter = 64;
constexpr int kSettleSteps = 3;
// Wheels lean the car less than a real suspension would, so casual cars do not roll over.
constexpr float kRollInfluence = 0.1f;
constexpr float kMaxSuspensionForce = 1e6f;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
}

btTransform ObjectPose(const SceneObject& object) {
    return Pose(object.transform.Position(), object.transform.Rotation());
}

bool IsIdentity(const btTransform& t) {
    const float tolerance = 1e-5f;
    btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < tolerance * tolerance && std::fabs(std::fabs(q.w()) - 1) < tolerance;
}

template <class Binding>
void InsertById(std::vector<Binding*>& list, Binding* binding) {
    auto at = std::lower_bound(list.begin(), list.end(), binding,
                               [](const Binding* a, const Binding* b) { return a->id < b->id; });
    list.insert(at, binding);
}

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

uint64_t ChainStamp(const SceneObject* object, const SceneObject* stop) {
    // The object's own count alone for the common case of no parent; a parent chain is hashed
    // with each parent's address, so that a change of parents changes the stamp too.
    uint64_t stamp = object->transform.Version();
    for (const SceneObject* up = object->Parent(); up && up != stop; up = up->Parent())
        stamp = (stamp ^ (up->transform.Version() + reinterpret_cast<uintptr_t>(up))) * 1099511628211ull;
    return stamp;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->getUserIndex2() != 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
    // Static and kinematic solids never push each other: only triggers and dynamic bodies pair.
    return ((a->getUserIndex() | b->getUserIndex()) & (kTriggerObject | kDynamicObject)) != 0;
}

WorldImpl::WorldImpl(Scene& scene_)
    : scene(scene_),
      configuration(PoolSizes()),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, kDefaultGravity, 0));
    // Static objects keep their boxes; moved ones are refreshed by hand (see SyncTransforms).
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    std::fill(std::begin(layerMasks), std::end(layerMasks), -1);
}

WorldImpl::~WorldImpl() {
    for (auto& body : bodies)
        RemoveFromWorld(*body);
    for (auto& collider : colliders)
        if (collider->object) world.removeCollisionObject(collider->object.get());
}

btTransform WorldImpl::ColliderFrame(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    Quat rotation = t.Rotation();
    return Pose(t.Position() + rotation * collider.ShapeCenter().Scaled(t.LossyScale()), rotation);
}

void WorldImpl::AddCollider(Collider& collider) {
    if (collider.binding) return;
    auto binding = std::make_unique<ColliderBinding>();
    binding->collider = &collider;
    binding->id = nextId++;
    collider.binding = binding.get();
    MarkCollider(*binding, kDirtyShape | kDirtyAttach);
    colliders.push_back(std::move(binding));
}

void WorldImpl::RemoveCollider(Collider& collider, bool silent) {
    ColliderBinding* binding = collider.binding;
    if (!binding) return;
    std::vector<PendingEvent> lefts;
    EndPairsOf(*binding, lefts);
    Detach(*binding);
    std::erase(dirtyColliders, binding);
    std::erase_if(watches, [&](const Watch& watch) { return watch.binding == binding; });
    collider.binding = nullptr;
    std::erase_if(colliders, [&](const auto& owned) { return owned.get() == binding; });
    if (silent || lefts.empty() || scene.IsUnloading()) return;
    // Handlers running now see the world as it was; they hear of the end after the pass.
    if (delivering)
        followUps.insert(followUps.end(), lefts.begin(), lefts.end());
    else
        DeliverAll(lefts);
}

void WorldImpl::MarkCollider(ColliderBinding& binding, uint32_t flags) {
    binding.dirty |= flags;
    if (binding.queued) return;
    binding.queued = true;
    dirtyColliders.push_back(&binding);
}

void WorldImpl::AddBody(Rigidbody& body) {
    if (body.binding) return;
    auto binding = std::make_unique<BodyBinding>();
    binding->body = &body;
    binding->id = nextId++;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape);
    binding->rigid = std::make_unique<btRigidBody>(info);
    binding->rigid->setLinearVelocity(ToBt(body.velocity));
    binding->rigid->setAngularVelocity(ToBt(body.angularVelocity));
    body.binding = binding.get();
    MarkBody(*binding, kDirtyBody);
    bodies.push_back(std::move(binding));
    // Colliders and wheels below it now belong to it.
    MarkSubtree(body.Object());
}

void WorldImpl::RemoveBody(Rigidbody& body) {
    BodyBinding* binding = body.binding;
    if (!binding) return;
    // Kept for a return to the world.
    body.velocity = ToVec(binding->rigid->getLinearVelocity());
    body.angularVelocity = ToVec(binding->rigid->getAngularVelocity());
    RemoveFromWorld(*binding);
    binding->vehicle.reset();
    binding->raycaster.reset();
    for (auto& collider : colliders)
        if (collider->body == binding) {
            Detach(*collider);
            MarkCollider(*collider, kDirtyAttach);
        }
    for (auto& wheel : wheels)
        if (wheel->body == binding) {
            wheel->body = nullptr;
            wheel->index = -1;
            MarkWheel(*wheel);
        }
    std::erase(dirtyBodies, binding);
    body.binding = nullptr;
    std::erase_if(bodies, [&](const auto& owned) { return owned.get() == binding; });
}

void WorldImpl::MarkBody(BodyBinding& binding, uint32_t flags) {
    binding.dirty |= flags;
    if (binding.queued) return;
    binding.queued = true;
    dirtyBodies.push_back(&binding);
}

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

void WorldImpl::MarkSubtree(SceneObject& root) {
    for (const auto& component : root.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->binding)
            MarkCollider(*collider->binding, kDirtyAttach);
        if (auto* wheel = dynamic_cast<WheelCollider*>(component.get()); wheel && wheel->binding)
            MarkWheel(*wheel->binding);
    }
    for (SceneObject* child : root.Children())
        MarkSubtree(*child);
}

void WorldImpl::FlushPending() {
    // Colliders attach to the bodies that exist now; bodies then build their shapes from what
    // is attached. Each pass may mark more, so repeat until nothing is left.
    while (!dirtyColliders.empty() || !dirtyWheels.empty() || !dirtyBodies.empty()) {
        for (ColliderBinding* binding : std::exchange(dirtyColliders, {})) {
            binding->queued = false;
            RebuildCollider(*binding);
        }
        for (WheelBinding* binding : std::exchange(dirtyWheels, {})) {
            binding->queued = false;
            ResolveWheel(*binding);
        }
        for (BodyBinding* binding : std::exchange(dirtyBodies, {})) {
            binding->queued = false;
            RebuildBody(*binding);
        }
    }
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

BodyBinding* WorldImpl::FindBody(const SceneObject& object) const {
    for (const SceneObject* at = &object; at; at = at->Parent())
        for (const auto& component : at->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get());
                body && body->binding && !body->IsDestroyed())
                return body->binding;
    return nullptr;
}

void WorldImpl::RebuildCollider(ColliderBinding& binding) {
    Collider& collider = *binding.collider;
    Vec3 scale = collider.GetTransform().LossyScale();
    bool rebuildShape =
        (binding.dirty & kDirtyShape) || !binding.shape.shape || !(scale == binding.builtScale);
    // Out of Bullet before its shape goes.
    Detach(binding);
    if (rebuildShape) {
        binding.shape.Reset();
        collider.BuildShape(binding.shape, Abs(scale));
        binding.builtScale = scale;
    }
    binding.builtTrigger = collider.IsTrigger();
    binding.dirty = 0;
    if (BodyBinding* body = FindBody(collider.Object()))
        AttachToBody(binding, *body);
    else
        AddStandalone(binding);
}

void WorldImpl::Detach(ColliderBinding& binding) {
    watchesDirty = true;
    if (binding.object) {
        world.removeCollisionObject(binding.object.get());
        binding.object.reset();
    }
    BodyBinding* body = binding.body;
    if (!body) return;
    binding.body = nullptr;
    std::erase(body->triggers, &binding);
    auto solid = std::find(body->solids.begin(), body->solids.end(), &binding);
    if (solid == body->solids.end()) return;
    body->solids.erase(solid);
    // The body's shape points into this collider's: it leaves the world until rebuilt.
    RemoveFromWorld(*body);
    MarkBody(*body, kDirtyBody);
}

void WorldImpl::AttachToBody(ColliderBinding& binding, BodyBinding& body) {
    const SceneObject& bodyObject = body.body->Object();
    watchesDirty = true;
    binding.body = &body;
    binding.offset = ObjectPose(bodyObject).inverse() * ColliderFrame(*binding.collider);
    binding.stamp = ChainStamp(&binding.collider->Object(), &bodyObject);
    if (!binding.shape.shape) return;
    if (binding.builtTrigger) {
        // A trigger never joins the body's shape (Bullet has no per-child response switch): it
        // is an object of its own, carried along with the body.
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(binding.shape.shape.get());
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setWorldTransform(ObjectPose(bodyObject) * binding.offset);
        object->setUserPointer(&binding);
        object->setUserIndex(kTriggerObject | (body.dynamic ? kDynamicObject : 0));
        object->setUserIndex2(static_cast<int>(body.id));
        object->forceActivationState(DISABLE_DEACTIVATION);
        bool detect = body.body->detectCollisions;
        world.addCollisionObject(object.get(), GroupOf(binding.collider->layer, detect),
                                 MaskOf(binding.collider->layer, detect));
        binding.object = std::move(object);
        InsertById(body.triggers, &binding);
        body.sweepBelow = std::min(body.sweepBelow, 2 * binding.shape.innerRadius);
        ++addedSinceOptimize;
        stepsSinceAdded = 0;
        return;
    }
    if (binding.shape.concave && !body.body->isKinematic) {
        Log("The mesh collider of '" + binding.collider->Object().Path() +
            "' is left out: a dynamic rigid body needs convex colliders");
        return;
    }
    InsertById(body.solids, &binding);
    RemoveFromWorld(body);
    MarkBody(body, kDirtyBody);
}

void WorldImpl::AddStandalone(ColliderBinding& binding) {
    if (!binding.shape.shape) return;
    const Collider& collider = *binding.collider;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(binding.shape.shape.get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (binding.builtTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setWorldTransform(ColliderFrame(collider));
    object->setUserPointer(&binding);
    object->setUserIndex(binding.builtTrigger ? kTriggerObject : 0);
    object->setUserIndex2(0);
    // A static collider that never moved sleeps: Bullet then skips its box refresh and its pairs
    // with other sleeping statics. Once moved it stays awake, so it meets static triggers.
    object->forceActivationState(binding.awake ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), GroupOf(collider.layer, true), MaskOf(collider.layer, true));
    binding.object = std::move(object);
    binding.stamp = ChainStamp(&collider.Object(), nullptr);
    watchesDirty = true;
    ++addedSinceOptimize;
    stepsSinceAdded = 0;
}

void WorldImpl::RemoveFromWorld(BodyBinding& binding) {
    if (!binding.inWorld) return;
    world.removeRigidBody(binding.rigid.get());
    binding.inWorld = false;
}

void WorldImpl::RebuildBody(BodyBinding& binding) {
    RemoveFromWorld(binding);
    Rigidbody& body = *binding.body;
    const SceneObject& object = body.Object();
    btRigidBody& rigid = *binding.rigid;
    binding.dynamic = !body.isKinematic;
    binding.com = btTransform(btQuaternion::getIdentity(), ToBt(body.centerOfMass));
    binding.comIsIdentity = body.centerOfMass == Vec3{};
    binding.sweepBelow = std::numeric_limits<float>::infinity();
    for (const auto* list : {&binding.solids, &binding.triggers})
        for (const ColliderBinding* collider : *list)
            binding.sweepBelow = std::min(binding.sweepBelow, 2 * collider->shape.innerRadius);
    binding.builtScale = object.transform.LossyScale();
    binding.dirty = 0;

    // One convex collider at the origin is used as it is, which keeps Bullet's continuous
    // collision; anything else goes into a compound shifted by the centre of mass.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &emptyShape;
    const auto& solids = binding.solids;
    bool direct = solids.size() == 1 && !solids[0]->shape.concave && IsIdentity(solids[0]->offset) &&
                  binding.comIsIdentity;
    if (direct) {
        shape = solids[0]->shape.shape.get();
    } else if (!solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (ColliderBinding* solid : solids)
            compound->addChildShape(binding.com.inverse() * solid->offset, solid->shape.shape.get());
        shape = compound.get();
    }
    rigid.setCollisionShape(shape);
    binding.compound = std::move(compound);

    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (binding.dynamic) {
        btScalar mass = std::max(body.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (solids.empty())
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5
        else
            shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
    } else {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rigid.updateInertiaTensor();
    // The world's gravity would be written over a gravity-off body on every re-add.
    if (body.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(world.getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    rigid.setLinearFactor(
        btVector3(body.freezePositionX ? 0 : 1, body.freezePositionY ? 0 : 1, body.freezePositionZ ? 0 : 1));
    rigid.setAngularFactor(
        btVector3(body.freezeRotationX ? 0 : 1, body.freezeRotationY ? 0 : 1, body.freezeRotationZ ? 0 : 1));
    // Drag is the engine's own (Bullet's damping is another formula, clamped to 1).
    rigid.setDamping(0, 0);
    // A body a behaviour drives must never freeze under it.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    if (direct && binding.dynamic) {
        rigid.setCcdMotionThreshold(solids[0]->shape.innerRadius);
        rigid.setCcdSweptSphereRadius(solids[0]->shape.innerRadius * 0.9f);
    } else {
        rigid.setCcdMotionThreshold(0);
    }
    btTransform pose = binding.ToBody(ObjectPose(object));
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setUserPointer(&binding);
    rigid.setUserIndex(kBodyObject | (binding.dynamic ? kDynamicObject : 0));
    rigid.setUserIndex2(static_cast<int>(binding.id));
    binding.stamp = ChainStamp(&object, nullptr);
    binding.hasDetectPose = false;
    binding.teleported = false;
    binding.hasMoveTarget = false;

    bool detect = body.detectCollisions;
    int32_t group = 0, mask = 0;
    for (ColliderBinding* solid : solids) {
        group |= GroupOf(solid->collider->layer, detect);
        mask |= MaskOf(solid->collider->layer, detect);
    }
    world.addRigidBody(&rigid, group, mask);
    binding.inWorld = true;
    ++addedSinceOptimize;
    stepsSinceAdded = 0;

    // Carried triggers take the body's new flags.
    for (ColliderBinding* trigger : binding.triggers) {
        world.removeCollisionObject(trigger->object.get());
        trigger->object->setUserIndex(kTriggerObject | (binding.dynamic ? kDynamicObject : 0));
        world.addCollisionObject(trigger->object.get(), GroupOf(trigger->collider->layer, detect),
                                 MaskOf(trigger->collider->layer, detect));
    }
    PlaceCarriedTriggers(binding, true);
    RebuildVehicle(binding);
}

void WorldImpl::PlaceCarriedTriggers(BodyBinding& binding, bool refreshBoxes) {
    if (binding.triggers.empty()) return;
    btTransform objectPose = binding.ObjectPose();
    for (ColliderBinding* trigger : binding.triggers) {
        trigger->object->setWorldTransform(objectPose * trigger->offset);
        if (refreshBoxes) world.updateSingleAabb(trigger->object.get());
    }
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
        btWheelInfo& info = binding.vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                      std::max(wheel.suspensionDistance, kMinExtent),
                                                      std::max(wheel.radius, kMinExtent), tuning, i < 2);
        // Bullet's spring and damper are per unit of chassis mass.
        info.m_suspensionStiffness = wheel.suspensionSpring / chassisMass;
        info.m_wheelsDampingCompression = wheel.suspensionDamper / chassisMass;
        info.m_wheelsDampingRelaxation = wheel.suspensionDamper / chassisMass;
        info.m_frictionSlip = wheel.friction;
        info.m_rollInfluence = kRollInfluence;
        info.m_maxSuspensionTravelCm = std::max(wheel.suspensionDistance, kMinExtent) * 100;
        info.m_maxSuspensionForce = kMaxSuspensionForce;
        wheelBinding.index = static_cast<int>(i);
    }
}

int32_t WorldImpl::GroupOf(int32_t layer, bool detect) const {
    return detect ? static_cast<int32_t>(1u << static_cast<uint32_t>(layer & 31)) : 0;
}

int32_t WorldImpl::MaskOf(int32_t layer, bool detect) const {
    return detect ? layerMasks[layer & 31] : 0;
}

bool WorldImpl::LayersCollide(int32_t a, int32_t b) const {
    return (static_cast<uint32_t>(layerMasks[a & 31]) >> static_cast<uint32_t>(b & 31)) & 1u;
}

void WorldImpl::IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) {
    a &= 31;
    b &= 31;
    auto set = [&](int32_t row, int32_t column) {
        auto bit = static_cast<int32_t>(1u << static_cast<uint32_t>(column));
        layerMasks[row] = ignore ? (layerMasks[row] & ~bit) : (layerMasks[row] | bit);
    };
    set(a, b);
    set(b, a);
    RefreshFilters();
}

void WorldImpl::RefreshFilters() {
    // Filters only apply to new pairs: everything re-joins the world.
    for (auto& collider : colliders)
        MarkCollider(*collider, kDirtyAttach);
    for (auto& body : bodies)
        MarkBody(*body, kDirtyBody);
}

void WorldImpl::SetGravity(Vec3 gravity) {
    world.setGravity(ToBt(gravity));
    for (auto& body : bodies)
        if (body->inWorld && body->dynamic) body->rigid->activate(true);
}

void WorldImpl::OptimizeBroadphase() {
    if (addedSinceOptimize < kOptimizeAfter || stepsSinceAdded < kSettleSteps) return;
    // Built one insertion at a time the trees grow deep; every moving object then walks them.
    broadphase.m_sets[0].optimizeTopDown();
    broadphase.m_sets[1].optimizeTopDown();
    addedSinceOptimize = 0;
}

ColliderBinding* WorldImpl::Resolve(const btCollisionObject* object, int child) {
    if (!object || !object->getUserPointer()) return nullptr;
    if (!(object->getUserIndex() & kBodyObject))
        return static_cast<ColliderBinding*>(object->getUserPointer());
    auto* body = static_cast<BodyBinding*>(object->getUserPointer());
    if (body->solids.empty()) return nullptr;
    if (!body->compound || child < 0 || static_cast<size_t>(child) >= body->solids.size())
        return body->solids[0];
    return body->solids[static_cast<size_t>(child)];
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

}  // namespace engine::physics_detail
