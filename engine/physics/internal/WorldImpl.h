#pragma once

// Private to engine/physics: the Bullet side of one scene's physics world. Components hold a
// binding each (a raw pointer owned here, cleared when they leave the world); Bullet objects
// point back at their binding through their user pointer, and say what they are through their
// user index (ObjectFlag bits) and user index 2 (the id of the body they belong to, 0 if none).

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BulletCommon.h"
#include "engine/physics/internal/TriggerBoxes.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Collider;
class Rigidbody;
class Scene;
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace engine::physics_detail {

/// Changes whenever the local placement of `object`, or of a parent below `stop`, changes (or
/// the object gets other parents).
uint64_t ChainStamp(const SceneObject* object, const SceneObject* stop);
/// The object's world position and rotation as a Bullet pose.
btTransform ObjectPose(const SceneObject& object);

/// Keeps `list` in id order, the order every pass over it relies on for determinism.
template <class Binding>
void InsertById(std::vector<Binding*>& list, Binding* binding) {
    auto at = std::lower_bound(list.begin(), list.end(), binding,
                               [](const Binding* a, const Binding* b) { return a->id < b->id; });
    list.insert(at, binding);
}

/// The lightest mass a body is given, so that a mass of zero stays dynamic.
constexpr float kMinMass = 1e-4f;

/// kHeardObject: a behaviour on its object (or its body's) hears contacts or triggers.
enum ObjectFlag : int { kTriggerObject = 1, kDynamicObject = 2, kBodyObject = 4, kHeardObject = 8 };

/// What a binding must redo at the next flush.
enum DirtyFlag : uint32_t { kDirtyShape = 1, kDirtyAttach = 2, kDirtyBody = 4, kDirtyWheels = 8 };

struct BodyBinding;

struct ColliderBinding {
    Collider* collider = nullptr;
    uint32_t id = 0;
    ShapeHolder shape;
    Vec3 builtScale;
    bool builtTrigger = false;
    /// The body it moves with, and its frame within the body object's frame.
    BodyBinding* body = nullptr;
    btTransform offset = btTransform::getIdentity();
    /// Its own Bullet object: a static collider, or a trigger carried by a body. Solid colliders
    /// of a body live in the body's shape instead.
    std::unique_ptr<btCollisionObject> object;
    /// A static collider that has been moved: it stays active, so it meets other statics.
    bool awake = false;
    uint64_t stamp = 0;
    uint32_t dirty = 0;
    bool queued = false;
};

struct WheelBinding {
    WheelCollider* wheel = nullptr;
    uint32_t id = 0;
    BodyBinding* body = nullptr;
    int index = -1;  // in the body's vehicle
    bool queued = false;
};

struct BodyBinding {
    Rigidbody* body = nullptr;
    uint32_t id = 0;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    /// Solid colliders in the order of the compound's children (by id), and carried triggers.
    std::vector<ColliderBinding*> solids;
    std::vector<ColliderBinding*> triggers;
    std::vector<WheelBinding*> wheels;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool inWorld = false;
    bool dynamic = false;
    /// Object frame → body (centre of mass) frame.
    btTransform com = btTransform::getIdentity();
    Vec3 builtScale;
    uint64_t stamp = 0;
    uint32_t dirty = 0;
    bool queued = false;

    // Motion between two collision detections, for the trigger sweep.
    btTransform detectPose = btTransform::getIdentity();  // pose at the last detection
    btTransform prePose = btTransform::getIdentity();     // pose at this step's detection
    btTransform motionEnd = btTransform::getIdentity();   // pose before a teleport
    bool hasDetectPose = false;
    bool teleported = false;
    Vec3 preVelocity;
    // Kinematic MovePosition/MoveRotation, in the object's frame: kept as the caller's values, so
    // that the write-back after the step needs no matrix-to-quaternion round trip.
    bool hasMoveTarget = false;
    Vec3 targetPosition;
    Quat targetRotation;
    /// The target rotation Bullet's basis was last built from, until something else places it.
    bool basisFromTarget = false;
    Quat basisRotation;

    bool comIsIdentity = true;
    /// The smallest inner radius of its colliders: a step shorter than twice it needs no sweep.
    float sweepBelow = 0;

    /// Between the object's frame and the body's (centre-of-mass) frame.
    btTransform ToObject(const btTransform& bodyPose) const {
        return comIsIdentity ? bodyPose : bodyPose * com.inverse();
    }
    btTransform ToBody(const btTransform& objectPose) const {
        return comIsIdentity ? objectPose : objectPose * com;
    }
    btTransform ObjectPose() const { return ToObject(rigid->getWorldTransform()); }
};

/// Bullet's world, able to hold a collision object in its broadphase but out of its list of
/// objects: each step walks that list several times (box refresh, islands, activation), and a
/// static collider that never moves needs none of it. Its pairs are found all the same.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    /// Into the broadphase only, at its present pose.
    void AddUnlisted(btCollisionObject& object, int group, int mask);
    /// An unlisted object joins the list, keeping its broadphase proxy and so its pairs.
    void List(btCollisionObject& object);
    /// Out of the world, listed or not.
    void Remove(btCollisionObject& object);
};

/// Keeps pairs that the engine reports or the solver needs: a trigger on either side with a
/// listener on either side, or a dynamic body on either side; never two colliders of one body,
/// and the layer filter both ways.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

enum class EventKind : uint8_t { Entered, Stayed, Left, ContactBegan };

/// One event of a step, copied out of Bullet before any behaviour runs.
struct PendingEvent {
    uint32_t receiverId = 0, otherId = 0;
    EventKind kind = EventKind::Entered;
    Collider* receiver = nullptr;
    Collider* other = nullptr;
    /// The receiver's body object when it is not the receiver's own object.
    SceneObject* receiverBody = nullptr;
    uint32_t firstPoint = 0, pointCount = 0;
    bool flipNormals = false;
    Vec3 relativeVelocity;
};

struct TriggerPair {
    uint64_t key = 0;
    ColliderBinding* a = nullptr;  // the lower id
    ColliderBinding* b = nullptr;
};

class WorldImpl {
public:
    explicit WorldImpl(Scene& scene);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // Components joining, leaving and changing. Changes are applied at the next flush.
    void AddCollider(Collider& collider);
    /// Leaves the world; pairs it was in end with a "left" to both sides unless `silent`.
    void RemoveCollider(Collider& collider, bool silent);
    void MarkCollider(ColliderBinding& binding, uint32_t flags);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkBody(BodyBinding& binding, uint32_t flags);
    // Wheels (WorldVehicles.cpp).
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void MarkWheel(WheelBinding& binding);

    /// Applies pending structural changes (new, changed and re-attached colliders and bodies).
    void Flush() {
        if (!dirtyColliders.empty() || !dirtyWheels.empty() || !dirtyBodies.empty()) FlushPending();
    }

    // Transform sync (WorldSync.cpp).
    /// Moves the Bullet objects of watched objects that moved since the last look.
    void SyncTransforms();
    /// Flush and sync: what every query does first.
    void Prepare();
    /// Puts the body where its object is now (velocity kept).
    void TeleportToObject(BodyBinding& binding);
    void MoveKinematic(BodyBinding& binding, Vec3 position, Quat rotation);

    void Step(float seconds);
    void RoutePointer();
    Collider* PressTarget(Vec2 screenPoint);

    bool Raycast(const Ray& ray, RayHit& hit, float maxDistance, int32_t layerMask, Triggers triggers);
    int OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, std::span<Collider*> results,
                   int32_t layerMask, Triggers triggers);

    Vec3 Gravity() const { return ToVec(world.getGravity()); }
    void SetGravity(Vec3 gravity);
    bool LayersCollide(int32_t a, int32_t b) const;
    void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore);

    /// The collider a Bullet object stands for; `child` picks a child of a body's compound.
    static ColliderBinding* Resolve(const btCollisionObject* object, int child);
    /// Where a collider's shape sits in the world: its object's pose moved by its centre.
    static btTransform ColliderFrame(const Collider& collider);
    btDiscreteDynamicsWorld& Bt() { return world; }

private:
    // Structure (WorldImpl.cpp).
    void FlushPending();
    void RebuildCollider(ColliderBinding& binding);
    void Detach(ColliderBinding& binding);
    void AttachToBody(ColliderBinding& binding, BodyBinding& body);
    void AddStandalone(ColliderBinding& binding);
    void RebuildBody(BodyBinding& binding);
    /// The body's collision shape from its solid colliders; true when one is used as it is.
    bool BuildBodyShape(BodyBinding& binding);
    void SetMassAndFlags(BodyBinding& binding, bool directShape);
    /// Into Bullet at its object's pose, with its filters; its carried triggers follow.
    void InsertBody(BodyBinding& binding);
    void RemoveFromWorld(BodyBinding& binding);
    BodyBinding* FindBody(const SceneObject& object) const;
    void MarkSubtree(SceneObject& root);
    int32_t GroupOf(int32_t layer, bool detect) const;
    int32_t MaskOf(int32_t layer, bool detect) const;
    void RefreshFilters();
    /// The kHeardObject flag of a collider's own Bullet object, and of a body's.
    static int HeardFlag(const ColliderBinding& binding);
    static int HeardFlag(const BodyBinding& binding);
    /// After listeners were attached: flags the objects that someone hears of now.
    void ListenAgain();
    /// Flags one object as heard, pairing it with the triggers it overlaps.
    void HearNow(btCollisionObject& object, int flag);
    /// Counts an object put into the broadphase, keeping the tree of new ones shallow.
    void NoteAdded();
    void OptimizeBroadphase();

    // Vehicles (WorldVehicles.cpp).
    void ResolveWheel(WheelBinding& binding);
    void RebuildVehicle(BodyBinding& binding);
    void ApplyWheels(BodyBinding& binding, float seconds);
    void ReadWheels(BodyBinding& binding);

    // Transform sync (WorldSync.cpp).
    /// Puts a body's triggers where it is; `refreshBoxes` for queries (a step refreshes its own).
    void PlaceCarriedTriggers(BodyBinding& binding, bool refreshBoxes);
    /// Starts or ends watching the object a body or collider is on.
    void Watch(const SceneObject& object, BodyBinding* body, ColliderBinding* collider);
    void Unwatch(const SceneObject& object, BodyBinding* body, ColliderBinding* collider);
    void FollowMovedBody(BodyBinding& binding);
    void FollowMovedCollider(ColliderBinding& binding);
    void MoveStatic(ColliderBinding& binding);
    /// Wakes the sleeping bodies whose boxes meet the object's box (or the box min to max):
    /// something it lay on or against moves or goes.
    void WakeBodiesOn(const btCollisionObject& object);
    void WakeBodiesOn(const btVector3& min, const btVector3& max);

    // Pointer (WorldQueries.cpp).
    /// The pressable collider whose screen footprint is nearest `screenPoint`, within `reach`
    /// pixels; null when none is.
    ColliderBinding* NearestPressable(const Camera& camera, Vec2 screenPoint, float reach);

    // Stepping (WorldStep.cpp).
    void BeforeStep(float seconds);
    /// Hands a kinematic body's move target to Bullet.
    void PlaceAtTarget(BodyBinding& binding);
    void AfterStep();
    /// Writes a moved body's pose back to its object's transform.
    void WriteBack(BodyBinding& binding);
    /// Hands an interpolated body its poses at the start and end of the step just taken.
    void RecordStepPoses(BodyBinding& binding);

    // Events (WorldEvents.cpp).
    void CollectEvents();
    /// This step's overlaps and contacts from Bullet's manifolds, sorted by pair.
    void ReadManifolds();
    void ReadTriggerManifold(const btPersistentManifold& manifold);
    void ReadContactManifold(const btPersistentManifold& manifold);
    void SweepFastBodies(std::vector<TriggerPair>& skipped);
    /// Entered, stayed and left, from last step's overlaps and this step's.
    void AddTriggerChanges();
    /// Began, for the pairs touching now that did not touch last step.
    void AddNewContacts();
    /// Whether some behaviour hears of a trigger volume (worked out again after changes).
    bool AnyHeardTrigger();
    void Sweep(ColliderBinding& moving, BodyBinding& body, const btTransform& from, const btTransform& to,
               std::vector<TriggerPair>& skipped);
    void AddTriggerEvents(const TriggerPair& pair, EventKind kind);
    void AddContactEvents(ColliderBinding& a, ColliderBinding& b, uint32_t firstPoint, uint32_t count);
    void EndPairsOf(ColliderBinding& binding, std::vector<PendingEvent>& lefts);
    void DeliverAll(std::vector<PendingEvent>& batch);
    void Deliver(const PendingEvent& event);
    void DeliverTo(SceneObject& object, const PendingEvent& event);

    Scene& scene;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    BoxPairs boxPairs;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    PairFilter pairFilter;
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<ColliderBinding>> colliders;  // in id order
    std::vector<std::unique_ptr<BodyBinding>> bodies;         // in id order
    std::vector<std::unique_ptr<WheelBinding>> wheels;
    std::vector<ColliderBinding*> dirtyColliders;
    std::vector<BodyBinding*> dirtyBodies;
    std::vector<WheelBinding*> dirtyWheels;
    /// The bodies and colliders on each object the world watches (Scene::Watch), which follow
    /// it when it or a parent moves.
    struct Mirrors {
        std::vector<BodyBinding*> bodies;
        std::vector<ColliderBinding*> colliders;
    };
    std::unordered_map<const SceneObject*, Mirrors> mirrors;
    // Scratch of a sync: the watched objects that moved, and what follows them.
    std::vector<SceneObject*> movedObjects;
    std::vector<BodyBinding*> movedBodies;
    std::vector<ColliderBinding*> movedColliders;
    /// Carried triggers lag their bodies after a step until a query or the next step needs them.
    bool carriedTriggersStale = false;
    /// Some body slept after the last step (bodies only wake between steps).
    bool anyAsleep = false;
    bool stepping = false;
    uint32_t nextId = 1;
    int32_t layerMasks[32];
    uint64_t listenersSeen = 0;  // the scene's ListenersAttached() at the last look
    bool heardTriggersKnown = false;
    bool anyHeardTrigger = false;
    size_t addedSinceOptimize = 0;
    int stepsSinceAdded = 0;

    // Pairs found by the last collision detection, sorted by key.
    std::vector<TriggerPair> triggerPairs;
    std::vector<uint64_t> contactPairs;
    // Scratch of one step, kept between steps so that a step allocates nothing once warm.
    std::vector<TriggerPair> currentTriggers;
    std::vector<TriggerPair> skippedPairs;
    std::vector<uint64_t> touchingPairs;
    struct ContactRecord {
        uint64_t key;
        ColliderBinding* a;
        ColliderBinding* b;
        ContactPoint point;  // normal from b toward a
    };
    std::vector<ContactRecord> currentContacts;
    std::vector<ContactPoint> points;
    std::vector<PendingEvent> events;
    std::vector<PendingEvent> followUps;
    bool delivering = false;

    Ref<Collider> pressed;
};

}  // namespace engine::physics_detail
