/*
 * Answers whether two boxes overlap when at least one is a trigger, without working out full
 * contact points. BoxPairs chooses the algorithm when Bullet creates one for a pair: solid pairs
 * go on to `solids`, the rest get a TriggerBoxAlgorithm. On each run that algorithm empties its
 * manifold, asks BoxesOverlap, and adds one point on a hit. The event code later reads that
 * point's distance and child indices to name the two colliders.
 */
#include "engine/physics/internal/TriggerBoxes.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <new>

namespace engine::physics_detail {
namespace {

// Added to each |R| term of the edge axes, as Bullet's test does, so that nearly parallel edges
// never make a separating axis of rounding.
constexpr btScalar kEdgeFudge = 1e-5f;

bool IsTrigger(const btCollisionObjectWrapper* wrap) {
    return (wrap->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// One point where two boxes overlap, none where they do not.
class TriggerBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(info, a, b) {
        // A pair the dispatcher rejects gets no manifold, and the other methods then do nothing
        // for it.
        if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
            manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    }
    ~TriggerBoxAlgorithm() override {
        if (manifold) m_dispatcher->releaseManifold(manifold);
    }
    // A copy would release the same manifold a second time.
    TriggerBoxAlgorithm(const TriggerBoxAlgorithm&) = delete;
    TriggerBoxAlgorithm& operator=(const TriggerBoxAlgorithm&) = delete;

    // The manifold holds this step's point alone: one with no distance where the boxes overlap.
    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        if (!manifold) return;
        result->setPersistentManifold(manifold);
        // Emptied before the test, so the early return for separated boxes leaves no point from an
        // earlier step.
        manifold->clearManifold();
        const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
        const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
        btScalar depth = 0;
        btVector3 normal;
        if (!BoxesOverlap(a->getWorldTransform(), boxA->getHalfExtentsWithMargin(), b->getWorldTransform(),
                          boxB->getHalfExtentsWithMargin(), depth, normal))
            return;
        // The manifold's body order can differ from the argument order. Index 0 must describe body
        // 0, because the reader resolves each index against the body of the same number; the
        // normal is flipped to match.
        bool swapped = manifold->getBody0() != a->getCollisionObject();
        const btCollisionObjectWrapper* first = swapped ? b : a;
        const btCollisionObjectWrapper* second = swapped ? a : b;
        // Halfway between the centres, not a true contact position: trigger events use only the
        // distance and the indices.
        btVector3 middle = (a->getWorldTransform().getOrigin() + b->getWorldTransform().getOrigin()) * 0.5f;
        // An overlap 0.2 deep is stored as distance -0.2. Boxes that just touch give 0, which the
        // reader still counts.
        btManifoldPoint point(first->getWorldTransform().invXform(middle),
                              second->getWorldTransform().invXform(middle), swapped ? -normal : normal,
                              -depth);
        point.m_positionWorldOnA = point.m_positionWorldOnB = middle;
        point.m_partId0 = first->m_partId;
        point.m_partId1 = second->m_partId;
        point.m_index0 = first->m_index;
        point.m_index1 = second->m_index;
        manifold->addManifoldPoint(point);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 leaves the whole step free, so this pair never shortens a motion.
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold) manifolds.push_back(manifold);
    }

private:
    btPersistentManifold* manifold = nullptr;
};

}  // namespace

// Separating axis test over 15 directions: one gap proves the boxes apart. On false, `depth` may
// hold a partial result and `normal` is not written.
bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB,
                  btScalar& depth, btVector3& normal) {
    // Everything in a's frame: b's axes as the columns of R, b's centre at t.
    const btMatrix3x3& basisA = a.getBasis();
    btMatrix3x3 R = basisA.transposeTimes(b.getBasis());
    // A vector times a matrix multiplies by the transpose, which brings the world offset into a's
    // frame.
    btVector3 t = (b.getOrigin() - a.getOrigin()) * basisA;
    btMatrix3x3 Q;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Q[i][j] = btFabs(R[i][j]);

    depth = BT_LARGE_FLOAT;
    int deepest = 0;
    bool ofA = true;
    // a's faces, then b's.
    for (int i = 0; i < 3; ++i) {
        // Aligned boxes of half size 1 with centres 1.5 apart on x give 1.5 - 2 = -0.5, a depth of
        // 0.5. A gap of exactly 0 counts as overlap.
        btScalar gap =
            btFabs(t[i]) - (halfA[i] + Q[i][0] * halfB[0] + Q[i][1] * halfB[1] + Q[i][2] * halfB[2]);
        if (gap > 0) return false;
        if (-gap < depth) {
            depth = -gap;
            deepest = i;
            ofA = true;
        }
    }
    for (int j = 0; j < 3; ++j) {
        btScalar along = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        btScalar gap =
            btFabs(along) - (halfA[0] * Q[0][j] + halfA[1] * Q[1][j] + halfA[2] * Q[2][j] + halfB[j]);
        if (gap > 0) return false;
        // The strict comparison keeps a's face on a tie.
        if (-gap < depth) {
            depth = -gap;
            deepest = j;
            ofA = false;
        }
    }
    // The nine crossings of an edge of a with an edge of b.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // This is t dotted with the cross product of a's axis i and b's axis j. That product
            // is not of unit length, so its gap is no distance: edge axes can rule an overlap out
            // but never set the depth.
            btScalar along = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            btScalar reach = halfA[i1] * (Q[i2][j] + kEdgeFudge) + halfA[i2] * (Q[i1][j] + kEdgeFudge) +
                             halfB[j1] * (Q[i][j2] + kEdgeFudge) + halfB[j2] * (Q[i][j1] + kEdgeFudge);
            if (btFabs(along) - reach > SIMD_EPSILON) return false;
        }
    }
    btVector3 axis = ofA ? basisA.getColumn(deepest) : b.getBasis().getColumn(deepest);
    // From b toward a.
    normal = axis.dot(a.getOrigin() - b.getOrigin()) < 0 ? -axis : axis;
    return true;
}

btCollisionAlgorithm* BoxPairs::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                         const btCollisionObjectWrapper* a,
                                                         const btCollisionObjectWrapper* b) {
    // One trigger is enough to leave the solid path.
    if (!IsTrigger(a) && !IsTrigger(b)) return solids.CreateCollisionAlgorithm(info, a, b);
    // The memory comes from the dispatcher, which also takes it back, hence placement new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
    return new (memory) TriggerBoxAlgorithm(info, a, b);
}

}  // namespace engine::physics_detail
