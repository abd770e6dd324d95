/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height; the setters
 * store values as given and call ShapeChanged, leaving limits to BuildShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/internal/BulletCommon.h"

namespace engine {

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
    DescribeCollider(schema);
    schema.Field("radius", &CapsuleCollider::radius)
        .Range(kSizeRange)
        .Field("height", &CapsuleCollider::height)
        .Range(kSizeRange)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetRadius(float newRadius) {
    radius = newRadius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float newHeight) {
    height = newHeight;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t axis) {
    direction = axis;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const {
    // Any direction other than 0 or 2 counts as y.
    int axis = direction == 0 || direction == 2 ? direction : 1;
    const float* s = &scale.x;
    // The larger scale across the axis sets the radius, since the caps stay round. With axis 1,
    // radius 0.5, height 2 and scale (2, 1, 3), where Extent changes nothing, r is 1.5 and the
    // straight part, 2 - 3, is raised to 0: a sphere.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = physics_detail::Extent(radius * across);
    // Bullet measures the straight part only; the caps add a radius at each end.
    float straight = std::max(physics_detail::Extent(height * s[axis]) - 2 * r, 0.0f);
    if (axis == 0)
        holder.shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (axis == 2)
        holder.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    else
        holder.shape = std::make_unique<btCapsuleShape>(r, straight);
    holder.innerRadius = r;
}

}  // namespace engine
