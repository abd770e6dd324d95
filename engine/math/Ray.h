#pragma once

#include <cmath>

#include "engine/math/Vec.h"

namespace engine {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The plane of points p with normal · p + distance = 0.
struct Plane {
    Vec3 normal = Vec3::Up();
    float distance = 0;

    /// The plane through `point` facing `normal_`.
    static Plane Through(Vec3 normal_, Vec3 point) {
        Vec3 n = normal_.Normalized();
        return {n, -n.Dot(point)};
    }

    /// Where `ray` meets the plane, as a distance along it; false when it runs parallel or the
    /// plane lies behind its origin.
    bool Raycast(const Ray& ray, float& enter) const {
        float along = normal.Dot(ray.direction);
        if (std::fabs(along) < 1e-6f) return false;
        enter = -(normal.Dot(ray.origin) + distance) / along;
        return enter >= 0;
    }
};

}  // namespace engine
