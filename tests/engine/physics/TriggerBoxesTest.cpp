// The overlap test of trigger boxes decides as Bullet's box-box test does: over many boxes turned
// every way, any difference lies where the two boxes only just touch.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <random>

#include "engine/physics/internal/TriggerBoxes.h"

namespace {

using engine::physics_detail::BoxesOverlap;

// Whether Bullet's box-box test finds the boxes touching or overlapping.
bool BulletTouches(const btTransform& a, const btVector3& halfA, const btTransform& b,
                   const btVector3& halfB) {
    btBoxShape boxA(halfA), boxB(halfB);
    btBoxBoxDetector detector(&boxA, &boxB);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = a;
    input.m_transformB = b;
    struct Result : btDiscreteCollisionDetectorInterface::Result {
        bool touches = false;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
            touches = touches || depth <= 0;
        }
    } result;
    detector.getClosestPoints(input, result, nullptr);
    return result.touches;
}

TEST(TriggerBoxes, OverlapDecidesAsBulletsBoxBoxTest) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(0.2f, 3), place(-4, 4), turn(-3.2f, 3.2f);
    auto box = [&] {
        btQuaternion rotation(btVector3(place(random), place(random), place(random)).normalized(),
                              turn(random));
        return btTransform(rotation, btVector3(place(random), place(random), place(random)));
    };
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 20000; ++i) {
        btTransform a = box(), b = box();
        // Every fourth pair square to the other, as road pieces lie.
        if (i % 4 == 0) b.setBasis(a.getBasis());
        btVector3 halfA(size(random), size(random), size(random)),
            halfB(size(random), size(random), size(random));
        btScalar depth = -1;
        btVector3 normal;
        bool overlaps = BoxesOverlap(a, halfA, b, halfB, depth, normal);
        (overlaps ? overlapping : apart)++;
        if (overlaps) {
            EXPECT_GE(depth, 0);
            EXPECT_NEAR(normal.length(), 1, 1e-4);
        }
        if (overlaps == BulletTouches(a, halfA, b, halfB)) continue;
        // Only where boxes a little smaller would be apart and a little larger would overlap.
        EXPECT_FALSE(BulletTouches(a, halfA * 0.999f, b, halfB * 0.999f)) << "pair " << i;
        EXPECT_TRUE(BulletTouches(a, halfA * 1.001f, b, halfB * 1.001f)) << "pair " << i;
    }
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(apart, 2000);
}

}  // namespace
