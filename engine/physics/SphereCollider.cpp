/*
 * Turns a radius and an object's scale into a Bullet sphere; a new radius is only stored and
 * reported through ShapeChanged, and BuildShape reads it later.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/internal/BulletCommon.h"

namespace engine {

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
    DescribeCollider(schema);
    schema.Field("radius", &SphereCollider::radius).Range(kSizeRange);
}

void SphereCollider::SetRadius(float newRadius) {
    radius = newRadius;
    ShapeChanged();
}

void SphereCollider::BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const {
    // Radius 0.5 under scale (1, 3, 2) passes 1.5 to Extent.
    float scaled = physics_detail::Extent(radius * std::max({scale.x, scale.y, scale.z}));
    holder.shape = std::make_unique<btSphereShape>(scaled);
    holder.innerRadius = scaled;
}

}  // namespace engine
