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
/// Farthest from the origin that Bullet is given a place; far beyond it, its broadphase breaks.
constexpr float kWorldLimit = 1e6f;

inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
/// `v` as Bullet may hold it, whatever a behaviour computed: each number within ±kWorldLimit, and
/// one that is not a number at 0.
inline Vec3 Bounded(Vec3 v) {
    auto bound = [](float x) { return std::isnan(x) ? 0.0f : std::clamp(x, -kWorldLimit, kWorldLimit); };
    return {bound(v.x), bound(v.y), bound(v.z)};
}
/// A pose for Bullet: the position Bounded, a rotation that is not finite taken as none.
inline btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBt(IsFinite(rotation) ? rotation : Quat::Identity()), ToBt(Bounded(position)));
}
inline Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// Smallest and largest size Bullet is given, so that degenerate sizes stay well defined and
/// scales multiplied down a hierarchy cannot reach sizes its broadphase breaks on.
constexpr float kMinExtent = 1e-4f;
constexpr float kMaxExtent = 1e5f;

/// A size as Bullet takes it: positive and within [kMinExtent, kMaxExtent]; not a number is the least.
inline float Extent(float size) {
    return std::isnan(size) ? kMinExtent : std::clamp(std::fabs(size), kMinExtent, kMaxExtent);
}

/// Box half extents as Bullet takes them, each an Extent.
inline Vec3 ClampedHalf(Vec3 half) {
    return {Extent(half.x), Extent(half.y), Extent(half.z)};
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
