// Trigger overlaps and contact starts. After each Bullet step the manifolds are read once into
// plain data (collider ids, points, normals), trigger manifolds are cleared (a stale deep point
// would otherwise hold an overlap steps after it ended), and this step's sorted pair lists are
// merged with the last step's: entered, stayed, left, began. Fast bodies are swept so that a
// trigger they crossed between two detections still gets an enter and a leave. Events are sorted
// by (receiver id, other id, kind), ids being handed out in the order colliders joined, and
// delivered only then: no behaviour runs while Bullet's data is being read.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/Dispatch.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {
namespace {

// A handler may end pairs, whose leaves are delivered after its pass; bounded, so that handlers
// that keep disabling each other cannot spin forever.
constexpr int kMaxFollowUpRounds = 16;

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

bool KeyHasId(uint64_t key, uint32_t id) {
    return (key >> 32) == id || (key & 0xffffffffu) == id;
}

TriggerPair MakePair(ColliderBinding* a, ColliderBinding* b) {
    if (b->id < a->id) std::swap(a, b);
    return {PairKey(a->id, b->id), a, b};
}

// Orders as function objects rather than functions: std::sort then inlines the comparison
// instead of calling through a pointer for each of its many comparisons.
constexpr auto ByKey = [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; };

bool Contains(const std::vector<TriggerPair>& sorted, uint64_t key) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), key,
                               [](const TriggerPair& p, uint64_t k) { return p.key < k; });
    return at != sorted.end() && at->key == key;
}

SceneObject* BodyObjectOf(const ColliderBinding& binding) {
    if (!binding.body) return nullptr;
    SceneObject& bodyObject = binding.body->body->Object();
    return &bodyObject == &binding.collider->Object() ? nullptr : &bodyObject;
}

Vec3 VelocityOf(const ColliderBinding& binding) {
    return binding.body ? binding.body->preVelocity : Vec3{};
}

PendingEvent MakeEvent(const ColliderBinding& receiver, const ColliderBinding& other, EventKind kind) {
    PendingEvent event;
    event.receiverId = receiver.id;
    event.otherId = other.id;
    event.kind = kind;
    event.receiver = receiver.collider;
    event.other = other.collider;
    event.receiverBody = BodyObjectOf(receiver);
    return event;
}

constexpr auto EventOrder = [](const PendingEvent& a, const PendingEvent& b) {
    if (a.receiverId != b.receiverId) return a.receiverId < b.receiverId;
    if (a.otherId != b.otherId) return a.otherId < b.otherId;
    return a.kind < b.kind;
};

/// Collects every trigger a moving collider sweeps through (or any collider, when it is a
/// trigger itself), skipping its own body.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
    };

    SweepCallback(int bodyId_, bool movingIsTrigger_, bool movingIsHeard_)
        : bodyId(bodyId_), movingIsTrigger(movingIsTrigger_), movingIsHeard(movingIsHeard_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->getUserPointer() || object->getUserIndex2() == bodyId) return false;
        if (!movingIsHeard && !(object->getUserIndex() & kHeardObject)) return false;
        return movingIsTrigger || (object->getUserIndex() & kTriggerObject);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        hits.push_back({result.m_hitCollisionObject,
                        result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1});
        // The closest fraction stays at 1, so every hit along the sweep is reported.
        return 1;
    }

    int bodyId;
    bool movingIsTrigger;
    bool movingIsHeard;
    std::vector<Hit> hits;
};

}  // namespace

void WorldImpl::CollectEvents() {
    currentTriggers.clear();
    currentContacts.clear();
    points.clear();
    events.clear();
    ReadManifolds();
    skippedPairs.clear();
    SweepFastBodies(skippedPairs);
    AddTriggerChanges();
    AddNewContacts();
    triggerPairs.swap(currentTriggers);
    std::sort(events.begin(), events.end(), EventOrder);
}

void WorldImpl::ReadManifolds() {
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;  // a broadphase-only pair
        if ((manifold->getBody0()->getUserIndex() | manifold->getBody1()->getUserIndex()) & kTriggerObject) {
            ReadTriggerManifold(*manifold);
            manifold->clearManifold();
        } else {
            ReadContactManifold(*manifold);
        }
    }
    std::sort(currentTriggers.begin(), currentTriggers.end(), ByKey);
    currentTriggers.erase(
        std::unique(currentTriggers.begin(), currentTriggers.end(),
                    [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
        currentTriggers.end());
    std::stable_sort(currentContacts.begin(), currentContacts.end(),
                     [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
}

void WorldImpl::ReadTriggerManifold(const btPersistentManifold& manifold) {
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        if (point.getDistance() > 0) continue;
        ColliderBinding* a = Resolve(manifold.getBody0(), point.m_index0);
        ColliderBinding* b = Resolve(manifold.getBody1(), point.m_index1);
        if (a && b && a != b) currentTriggers.push_back(MakePair(a, b));
    }
}

void WorldImpl::ReadContactManifold(const btPersistentManifold& manifold) {
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        ColliderBinding* a = Resolve(manifold.getBody0(), point.m_index0);
        ColliderBinding* b = Resolve(manifold.getBody1(), point.m_index1);
        if (!a || !b || a == b) continue;
        // Bullet's normal points from body 1 toward body 0; each record keeps it pointing
        // from its second collider toward its first (the lower id).
        ContactPoint contact{ToVec((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                             ToVec(point.m_normalWorldOnB), point.getDistance()};
        if (b->id < a->id) {
            std::swap(a, b);
            contact.normal = -contact.normal;
        }
        currentContacts.push_back({PairKey(a->id, b->id), a, b, contact});
    }
}

void WorldImpl::AddTriggerChanges() {
    // Merge last step's overlaps with this step's.
    size_t last = 0, now = 0;
    while (last < triggerPairs.size() || now < currentTriggers.size()) {
        if (now == currentTriggers.size() ||
            (last < triggerPairs.size() && triggerPairs[last].key < currentTriggers[now].key)) {
            AddTriggerEvents(triggerPairs[last++], EventKind::Left);
        } else if (last == triggerPairs.size() || currentTriggers[now].key < triggerPairs[last].key) {
            AddTriggerEvents(currentTriggers[now++], EventKind::Entered);
        } else {
            AddTriggerEvents(currentTriggers[now++], EventKind::Stayed);
            ++last;
        }
    }
    // Overlaps found only along a fast body's sweep begin and end within the step.
    for (const TriggerPair& pair : skippedPairs) {
        AddTriggerEvents(pair, EventKind::Entered);
        AddTriggerEvents(pair, EventKind::Left);
    }
}

void WorldImpl::AddNewContacts() {
    touchingPairs.clear();
    for (size_t first = 0; first < currentContacts.size();) {
        size_t end = first;
        while (end < currentContacts.size() && currentContacts[end].key == currentContacts[first].key)
            ++end;
        const ContactRecord& record = currentContacts[first];
        touchingPairs.push_back(record.key);
        if (!std::binary_search(contactPairs.begin(), contactPairs.end(), record.key))
            AddContactEvents(*record.a, *record.b, static_cast<uint32_t>(first),
                             static_cast<uint32_t>(end - first));
        first = end;
    }
    contactPairs.swap(touchingPairs);
}

void WorldImpl::SweepFastBodies(std::vector<TriggerPair>& skipped) {
    for (auto& binding : bodies) {
        BodyBinding& body = *binding;
        if (!body.inWorld) continue;
        if (body.hasDetectPose) {
            // From the pose of the last detection to this one's (or to where a teleport began).
            const btTransform& from = body.detectPose;
            const btTransform& to = body.teleported ? body.motionEnd : body.prePose;
            btVector3 move = to.getOrigin() - from.getOrigin();
            // Most bodies move less than their sweep threshold in a step: comparing squares
            // spares them the square root.
            btScalar below = body.sweepBelow;
            btScalar distance = move.length2() <= below * below ? 0 : move.length();
            auto sweepIfItCanJump = [&](ColliderBinding& collider) {
                // A collider at least half as long as its step, along its motion, cannot skip
                // anything: one of the two detections overlaps whatever the motion crossed.
                if (distance <= 2 * collider.shape.innerRadius || !collider.shape.shape->isConvex()) return;
                btTransform start = body.ToObject(from) * collider.offset;
                btVector3 along = start.getBasis().transpose() * (move / distance);
                auto* convex = static_cast<btConvexShape*>(collider.shape.shape.get());
                if (distance <= 2 * along.dot(convex->localGetSupportingVertex(along))) return;
                Sweep(collider, body, start, body.ToObject(to) * collider.offset, skipped);
            };
            if (distance > 0) {
                for (ColliderBinding* solid : body.solids)
                    sweepIfItCanJump(*solid);
                for (ColliderBinding* trigger : body.triggers)
                    sweepIfItCanJump(*trigger);
            }
        }
        body.detectPose = body.prePose;
        body.hasDetectPose = true;
        body.teleported = false;
    }
    std::sort(skipped.begin(), skipped.end(), ByKey);
    skipped.erase(std::unique(skipped.begin(), skipped.end(),
                              [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                  skipped.end());
}

void WorldImpl::Sweep(ColliderBinding& moving, BodyBinding& body, const btTransform& from,
                      const btTransform& to, std::vector<TriggerPair>& skipped) {
    btCollisionShape* shape = moving.shape.shape.get();
    const btCollisionObject* self = moving.object ? moving.object.get() : body.rigid.get();
    const btBroadphaseProxy* proxy = self->getBroadphaseHandle();
    if (!proxy || !proxy->m_collisionFilterGroup) return;
    // Only a pair that somebody hears of is worth the sweep: an unheard solid needs heard triggers.
    bool heard = self->getUserIndex() & kHeardObject;
    if (!heard && !moving.builtTrigger && !AnyHeardTrigger()) return;
    SweepCallback callback(static_cast<int>(body.id), moving.builtTrigger, heard);
    callback.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    callback.m_collisionFilterMask = proxy->m_collisionFilterMask;
    world.convexSweepTest(static_cast<btConvexShape*>(shape), from, to, callback);
    for (const SweepCallback::Hit& hit : callback.hits) {
        ColliderBinding* target = Resolve(hit.object, hit.child);
        if (!target || target == &moving) continue;
        TriggerPair pair = MakePair(&moving, target);
        // Overlapping at either end: the ordinary merge already reports it.
        if (Contains(triggerPairs, pair.key) || Contains(currentTriggers, pair.key)) continue;
        skipped.push_back(pair);
    }
}

bool WorldImpl::AnyHeardTrigger() {
    if (heardTriggersKnown) return anyHeardTrigger;
    anyHeardTrigger = std::any_of(colliders.begin(), colliders.end(), [](const auto& collider) {
        return collider->object && collider->builtTrigger &&
               (collider->object->getUserIndex() & kHeardObject);
    });
    heardTriggersKnown = true;
    return anyHeardTrigger;
}

void WorldImpl::AddTriggerEvents(const TriggerPair& pair, EventKind kind) {
    events.push_back(MakeEvent(*pair.a, *pair.b, kind));
    events.push_back(MakeEvent(*pair.b, *pair.a, kind));
}

void WorldImpl::AddContactEvents(ColliderBinding& a, ColliderBinding& b, uint32_t firstPoint,
                                 uint32_t count) {
    auto first = static_cast<uint32_t>(points.size());
    for (uint32_t i = 0; i < count; ++i)
        points.push_back(currentContacts[firstPoint + i].point);
    PendingEvent toA = MakeEvent(a, b, EventKind::ContactBegan);
    toA.firstPoint = first;
    toA.pointCount = count;
    toA.relativeVelocity = VelocityOf(b) - VelocityOf(a);
    PendingEvent toB = MakeEvent(b, a, EventKind::ContactBegan);
    toB.firstPoint = first;
    toB.pointCount = count;
    toB.flipNormals = true;
    toB.relativeVelocity = VelocityOf(a) - VelocityOf(b);
    events.push_back(toA);
    events.push_back(toB);
}

void WorldImpl::EndPairsOf(ColliderBinding& binding, std::vector<PendingEvent>& lefts) {
    std::erase_if(triggerPairs, [&](const TriggerPair& pair) {
        if (pair.a != &binding && pair.b != &binding) return false;
        lefts.push_back(MakeEvent(*pair.a, *pair.b, EventKind::Left));
        lefts.push_back(MakeEvent(*pair.b, *pair.a, EventKind::Left));
        return true;
    });
    std::erase_if(contactPairs, [&](uint64_t key) { return KeyHasId(key, binding.id); });
}

void WorldImpl::DeliverAll(std::vector<PendingEvent>& batch) {
    if (batch.empty()) return;
    bool outermost = !delivering;
    delivering = true;
    for (size_t i = 0; i < batch.size(); ++i)
        Deliver(batch[i]);
    if (!outermost) return;
    for (int round = 0; round < kMaxFollowUpRounds && !followUps.empty(); ++round) {
        std::vector<PendingEvent> next = std::exchange(followUps, {});
        std::sort(next.begin(), next.end(), EventOrder);
        for (const PendingEvent& event : next)
            Deliver(event);
    }
    followUps.clear();
    delivering = false;
}

void WorldImpl::Deliver(const PendingEvent& event) {
    auto live = [](const Collider* collider) {
        return collider->binding && !collider->IsDestroyed() && collider->IsActiveAndEnabled();
    };
    // A leave is news about a participant that may be gone; everything else needs both alive.
    if (event.kind != EventKind::Left && (!live(event.receiver) || !live(event.other))) return;
    DeliverTo(event.receiver->Object(), event);
    if (event.receiverBody) DeliverTo(*event.receiverBody, event);
}

void WorldImpl::DeliverTo(SceneObject& object, const PendingEvent& event) {
    if (object.IsDestroyed()) return;
    Contact contact;
    if (event.kind == EventKind::ContactBegan) {
        contact.thisCollider = event.receiver;
        contact.otherCollider = event.other;
        contact.relativeVelocity = event.relativeVelocity;
        for (uint32_t i = 0; i < event.pointCount; ++i) {
            ContactPoint point = points[event.firstPoint + i];
            if (event.flipNormals) point.normal = -point.normal;
            contact.points.push_back(point);
        }
    }
    // By index: a handler may add components to the object.
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Behaviour& behaviour = *components[i];
        switch (event.kind) {
            case EventKind::Entered:
                Dispatch::TriggerEntered(behaviour, *event.other);
                break;
            case EventKind::Stayed:
                Dispatch::TriggerStayed(behaviour, *event.other);
                break;
            case EventKind::Left:
                Dispatch::TriggerLeft(behaviour, *event.other);
                break;
            case EventKind::ContactBegan:
                Dispatch::ContactBegan(behaviour, contact);
                break;
        }
    }
}

}  // namespace engine::physics_detail
