#pragma once

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

/// Whether two boxes of half sizes `halfA` and `halfB`, placed by `a` and `b`, overlap, by the
/// separating axis test on their fifteen axes as Bullet's box-box test makes it. When they do,
/// `depth` is how far they overlap along the face axis where that is least, and `normal` that
/// axis, pointing from `b` toward `a`.
bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB,
                  btScalar& depth, btVector3& normal);

/// Makes the algorithm of every box-box pair: where either box is a trigger only whether they
/// overlap matters, so one point is made by the overlap test, in place of Bullet's full contact
/// manifold; pairs of solids get Bullet's box-box algorithm.
class BoxPairs : public btCollisionAlgorithmCreateFunc {
public:
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;

private:
    btBoxBoxCollisionAlgorithm::CreateFunc solids;
};

}  // namespace engine::physics_detail
