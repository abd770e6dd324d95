#include "engine/physics/internal/WorldImpl.h"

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
// Casual scenes fit these pools; bigger ones spill over to the heap. Bullet's default of 4096
// entries costs milliseconds and megabytes at start-up for nothing.
constexpr int kPoolSize = 128;
// After this many new broadphase proxies, the fixed tree is rebuilt top-down, once the objects
// that stay put have passed into it from the dynamic tree (Bullet moves them one insertion at a
// time over its first steps).
constexpr size_t kOptimizeAfter = 64;
constexpr int kSettleSteps = 3;
// Bullet's default hands subtrees of up to 128 leaves to a bottom-up pass that costs the cube of
// their size (tens of milliseconds on a long level); small ones cost little.
constexpr int kBottomUpLeaves = 8;
constexpr float kLeafLookAhead = 0.5f;
// A dynamic body slower than this (units and radians a second) for two seconds, with all it
// touches, goes to sleep: well below anything a player sees move.
constexpr float kSleepBelowSpeed = 0.01f;
constexpr float kSleepBelowTurn = 0.01f;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
}

// A bijection of ids that scatters neighbours (Knuth's multiplicative hash).
uint32_t Scrambled(uint32_t id) {
    return id * 2654435761u;
}

bool IsIdentity(const btTransform& t) {
    const float tolerance = 1e-5f;
    btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < tolerance * tolerance && std::fabs(std::fabs(q.w()) - 1) < tolerance;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->getUserIndex2() != 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
    int flags = a->getUserIndex() | b->getUserIndex();
    // A trigger pushes nothing: its pair is worth finding only when a behaviour of either side
    // hears of it. Static and kinematic solids never push each other either.
    if (flags & kTriggerObject) return (flags & kHeardObject) != 0;
    return (flags & kDynamicObject) != 0;
}

void DynamicsWorld::AddUnlisted(btCollisionObject& object, int group, int mask) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    object.setBroadphaseHandle(getBroadphase()->createProxy(
        min, max, object.getCollisionShape()->getShapeType(), &object, group, mask, m_dispatcher1));
}

void DynamicsWorld::List(btCollisionObject& object) {
    if (object.getWorldArrayIndex() >= 0) return;
    object.setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(&object);
}

void DynamicsWorld::Remove(btCollisionObject& object) {
    if (object.getWorldArrayIndex() >= 0) {
        removeCollisionObject(&object);
        return;
    }
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher1);
        getBroadphase()->destroyProxy(proxy, m_dispatcher1);
        object.setBroadphaseHandle(nullptr);
    }
}

WorldImpl::WorldImpl(Scene& scene_)
    : scene(scene_),
      configuration(PoolSizes()),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, kDefaultGravity, 0));
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxPairs);
    // Static objects keep their boxes; moved ones are refreshed by hand (see SyncTransforms).
    world.setForceUpdateAllAabbs(false);
    // A moving object's tree leaf reaches a quarter of its size ahead of it (half of its half
    // size), so a mover re-fits its leaf and looks for new pairs every few steps instead of every
    // step. Pairs start a little early; contacts are still worked out on the true shapes.
    broadphase.setVelocityPrediction(kLeafLookAhead);
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    std::fill(std::begin(layerMasks), std::end(layerMasks), -1);
}

WorldImpl::~WorldImpl() {
    for (auto& body : bodies)
        RemoveFromWorld(*body);
    for (auto& collider : colliders)
        if (collider->object) world.Remove(*collider->object);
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
    Watch(collider.Object(), nullptr, binding.get());
    colliders.push_back(std::move(binding));
}

void WorldImpl::RemoveCollider(Collider& collider, bool silent) {
    ColliderBinding* binding = collider.binding;
    if (!binding) return;
    std::vector<PendingEvent> lefts;
    EndPairsOf(*binding, lefts);
    Detach(*binding);
    std::erase(dirtyColliders, binding);
    Unwatch(collider.Object(), nullptr, binding);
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
    Watch(body.Object(), binding.get(), nullptr);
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
    Unwatch(body.Object(), binding, nullptr);
    body.binding = nullptr;
    std::erase_if(bodies, [&](const auto& owned) { return owned.get() == binding; });
}

void WorldImpl::MarkBody(BodyBinding& binding, uint32_t flags) {
    binding.dirty |= flags;
    if (binding.queued) return;
    binding.queued = true;
    dirtyBodies.push_back(&binding);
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
    heardTriggersKnown = false;
    // Colliders attach to the bodies that exist now; bodies then build their shapes from what
    // is attached. Each pass may mark more, so repeat until nothing is left.
    while (!dirtyColliders.empty() || !dirtyWheels.empty() || !dirtyBodies.empty()) {
        std::vector<ColliderBinding*> batch = std::exchange(dirtyColliders, {});
        // Bullet's tree puts each new object beside the nearest one it finds: a level laid
        // along its length, in that order, would grow a tree as deep as the level is long.
        // In a scrambled (but fixed) order the tree comes out shallow.
        std::sort(batch.begin(), batch.end(), [](const ColliderBinding* a, const ColliderBinding* b) {
            return Scrambled(a->id) < Scrambled(b->id);
        });
        for (ColliderBinding* binding : batch) {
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
    if (binding.object) {
        WakeBodiesOn(*binding.object);
        world.Remove(*binding.object);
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
        object->setUserIndex(kTriggerObject | (body.dynamic ? kDynamicObject : 0) | HeardFlag(binding));
        object->setUserIndex2(static_cast<int>(body.id));
        object->forceActivationState(DISABLE_DEACTIVATION);
        bool detect = body.body->detectCollisions;
        world.addCollisionObject(object.get(), GroupOf(binding.collider->layer, detect),
                                 MaskOf(binding.collider->layer, detect));
        binding.object = std::move(object);
        InsertById(body.triggers, &binding);
        body.sweepBelow = std::min(body.sweepBelow, 2 * binding.shape.innerRadius);
        NoteAdded();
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
    object->setFriction(collider.Friction());
    object->setUserIndex((binding.builtTrigger ? kTriggerObject : 0) | HeardFlag(binding));
    object->setUserIndex2(0);
    // A static collider that never moved sleeps out of Bullet's list of objects: no step looks at
    // it, and it has no pairs with other sleeping statics. Once moved it stays awake and listed,
    // so that its box is refreshed and it meets static triggers.
    object->forceActivationState(binding.awake ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    int32_t group = GroupOf(collider.layer, true), mask = MaskOf(collider.layer, true);
    if (binding.awake)
        world.addCollisionObject(object.get(), group, mask);
    else
        world.AddUnlisted(*object, group, mask);
    binding.object = std::move(object);
    binding.stamp = ChainStamp(&collider.Object(), nullptr);
    NoteAdded();
}

void WorldImpl::RemoveFromWorld(BodyBinding& binding) {
    if (!binding.inWorld) return;
    WakeBodiesOn(*binding.rigid);
    world.removeRigidBody(binding.rigid.get());
    binding.inWorld = false;
}

void WorldImpl::RebuildBody(BodyBinding& binding) {
    RemoveFromWorld(binding);
    binding.dynamic = !binding.body->isKinematic;
    binding.dirty = 0;
    bool direct = BuildBodyShape(binding);
    SetMassAndFlags(binding, direct);
    InsertBody(binding);
    RebuildVehicle(binding);
}

bool WorldImpl::BuildBodyShape(BodyBinding& binding) {
    const Rigidbody& body = *binding.body;
    binding.com = btTransform(btQuaternion::getIdentity(), ToBt(body.centerOfMass));
    binding.comIsIdentity = body.centerOfMass == Vec3{};
    binding.sweepBelow = std::numeric_limits<float>::infinity();
    for (const auto* list : {&binding.solids, &binding.triggers})
        for (const ColliderBinding* collider : *list)
            binding.sweepBelow = std::min(binding.sweepBelow, 2 * collider->shape.innerRadius);
    binding.builtScale = body.Object().transform.LossyScale();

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
    binding.rigid->setCollisionShape(shape);
    binding.compound = std::move(compound);
    return direct;
}

void WorldImpl::SetMassAndFlags(BodyBinding& binding, bool directShape) {
    const Rigidbody& body = *binding.body;
    btRigidBody& rigid = *binding.rigid;
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (binding.dynamic) {
        btScalar mass = std::max(body.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (binding.solids.empty())
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5
        else
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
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
    // A dynamic body at rest sleeps (Bullet skips its contacts until something wakes it: a touch
    // of a moving body or mover, anything a behaviour does to it, what it lies on going away).
    // Kinematic bodies are movers: they never sleep.
    if (binding.dynamic) {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
        rigid.setSleepingThresholds(kSleepBelowSpeed, kSleepBelowTurn);
    } else {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Bullet keeps one friction per object: a compound takes its first solid's.
    rigid.setFriction(binding.solids.empty() ? Collider::kDefaultFriction
                                             : binding.solids[0]->collider->Friction());
    if (directShape && binding.dynamic && body.continuousCollision) {
        float innerRadius = binding.solids[0]->shape.innerRadius;
        rigid.setCcdMotionThreshold(innerRadius);
        rigid.setCcdSweptSphereRadius(innerRadius * 0.9f);
    } else {
        rigid.setCcdMotionThreshold(0);
    }
}

void WorldImpl::InsertBody(BodyBinding& binding) {
    const Rigidbody& body = *binding.body;
    const SceneObject& object = body.Object();
    btRigidBody& rigid = *binding.rigid;
    btTransform pose = binding.ToBody(ObjectPose(object));
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    binding.basisFromTarget = false;
    rigid.setUserPointer(&binding);
    rigid.setUserIndex(kBodyObject | (binding.dynamic ? kDynamicObject : 0) | HeardFlag(binding));
    rigid.setUserIndex2(static_cast<int>(binding.id));
    binding.stamp = ChainStamp(&object, nullptr);
    binding.hasDetectPose = false;
    binding.teleported = false;
    binding.hasMoveTarget = false;

    bool detect = body.detectCollisions;
    int32_t group = 0, mask = 0;
    for (ColliderBinding* solid : binding.solids) {
        group |= GroupOf(solid->collider->layer, detect);
        mask |= MaskOf(solid->collider->layer, detect);
    }
    world.addRigidBody(&rigid, group, mask);
    binding.inWorld = true;
    NoteAdded();

    // Carried triggers take the body's new flags.
    for (ColliderBinding* trigger : binding.triggers) {
        world.removeCollisionObject(trigger->object.get());
        trigger->object->setUserIndex(kTriggerObject | (binding.dynamic ? kDynamicObject : 0) |
                                      HeardFlag(*trigger));
        world.addCollisionObject(trigger->object.get(), GroupOf(trigger->collider->layer, detect),
                                 MaskOf(trigger->collider->layer, detect));
    }
    PlaceCarriedTriggers(binding, true);
}

namespace {

bool Heard(const SceneObject& object) {
    for (const auto& component : object.Components())
        if (component->HearsPhysicsEvents()) return true;
    return false;
}

}  // namespace

int WorldImpl::HeardFlag(const ColliderBinding& binding) {
    bool heard = Heard(binding.collider->Object()) || (binding.body && Heard(binding.body->body->Object()));
    return heard ? kHeardObject : 0;
}

int WorldImpl::HeardFlag(const BodyBinding& binding) {
    bool heard = Heard(binding.body->Object());
    for (const ColliderBinding* solid : binding.solids)
        heard = heard || Heard(solid->collider->Object());
    return heard ? kHeardObject : 0;
}

void WorldImpl::ListenAgain() {
    listenersSeen = scene.ListenersAttached();
    heardTriggersKnown = false;
    for (auto& collider : colliders)
        if (collider->object) HearNow(*collider->object, HeardFlag(*collider));
    for (auto& body : bodies)
        if (body->inWorld) HearNow(*body->rigid, HeardFlag(*body));
}

namespace {

// Hands the pair cache every overlap of one proxy; the pair filter picks what it keeps.
struct PairWithOverlaps : btBroadphaseAabbCallback {
    PairWithOverlaps(btBroadphaseProxy* proxy_, btOverlappingPairCache& pairs_)
        : proxy(proxy_), pairs(pairs_) {}
    bool process(const btBroadphaseProxy* other) override {
        if (other != proxy) pairs.addOverlappingPair(proxy, const_cast<btBroadphaseProxy*>(other));
        return true;
    }
    btBroadphaseProxy* proxy;
    btOverlappingPairCache& pairs;
};

}  // namespace

void WorldImpl::HearNow(btCollisionObject& object, int flag) {
    if (!flag || (object.getUserIndex() & kHeardObject)) return;
    object.setUserIndex(object.getUserIndex() | flag);
    // Its overlaps with unheard triggers were never paired: pair them now.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    PairWithOverlaps callback(proxy, *broadphase.getOverlappingPairCache());
    broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, callback);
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

void WorldImpl::NoteAdded() {
    stepsSinceAdded = 0;
    ++addedSinceOptimize;
}

void WorldImpl::OptimizeBroadphase() {
    if (addedSinceOptimize < kOptimizeAfter || stepsSinceAdded < kSettleSteps) return;
    // Built one insertion at a time, the tree of objects that stay put is good but not the best
    // split; every moving object walks it. The tree of movers is kept in shape by Bullet itself.
    broadphase.m_sets[1].optimizeTopDown(kBottomUpLeaves);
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

}  // namespace engine::physics_detail
