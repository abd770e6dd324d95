#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

/// A placement as a matrix: x' = axes · x + origin. Unlike position, rotation and scale, it stays
/// exact for a child turned under a parent scaled unevenly (the child is then sheared).
struct Affine {
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  ///< the images of the unit axes (columns)
    Vec3 origin;

    /// Translation · rotation · scale.
    static Affine Trs(Vec3 position, Quat rotation, Vec3 scale) {
        return {
            {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0}, rotation * Vec3{0, 0, scale.z}},
            position};
    }

    Vec3 Vector(Vec3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
    Vec3 Point(Vec3 p) const { return Vector(p) + origin; }
    /// This placement applied after `inner`.
    Affine operator*(const Affine& inner) const {
        return {{Vector(inner.axes[0]), Vector(inner.axes[1]), Vector(inner.axes[2])}, Point(inner.origin)};
    }
    /// The matrix that turns normals: the inverse transpose of the axes (zero where they collapse).
    Affine NormalAxes() const {
        Vec3 r0 = axes[1].Cross(axes[2]), r1 = axes[2].Cross(axes[0]), r2 = axes[0].Cross(axes[1]);
        float det = axes[0].Dot(r0);
        float inverse = det != 0 ? 1 / det : 0;
        return {{r0 * inverse, r1 * inverse, r2 * inverse}, {}};
    }
};

}  // namespace engine
