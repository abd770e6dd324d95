#pragma once

// Private to engine/physics: conversions between engine and Bullet maths, and the shape holder
// that colliders fill. Only engine/physics/*.cpp include this.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat{q.x(), q.y(), q.z(), q.w()}.Normalized();
}
inline btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// Smallest size Bullet is given, so that degenerate sizes stay well defined.
constexpr float kMinExtent = 1e-4f;

/// Box half extents as Bullet takes them: positive, and never below kMinExtent.
inline Vec3 ClampedHalf(Vec3 half) {
    Vec3 positive = Abs(half);
    return {std::max(positive.x, kMinExtent), std::max(positive.y, kMinExtent),
            std::max(positive.z, kMinExtent)};
}

/// A collision shape and whatever it points into (the arrays of a triangle mesh).
struct ShapeHolder {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    /// Half the smallest extent: a collider moving less than twice this in one step cannot pass
    /// through a volume without overlapping it at one of the two step boundaries.
    float innerRadius = 0;
    bool concave = false;

    void Reset() {
        shape.reset();
        mesh.reset();
        meshVertices.clear();
        meshIndices.clear();
        innerRadius = 0;
        concave = false;
    }
};

}  // namespace engine::physics_detail
