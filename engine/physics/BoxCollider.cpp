/*
 * Builds a Bullet box from full extents and scale; a size change reaches the world through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/internal/BulletCommon.h"

namespace engine {

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    DescribeCollider(schema);
    schema.Field("size", &BoxCollider::size).Range(kSizeRange);
}

void BoxCollider::SetSize(Vec3 newSize) {
    size = newSize;
    ShapeChanged();
}

void BoxCollider::BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const {
    // Bullet wants half extents: size 2 at scale 3 gives 3 before clamping.
    Vec3 half = physics_detail::ClampedHalf(size.Scaled(scale) * 0.5f);
    holder.shape = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    holder.innerRadius = std::min({half.x, half.y, half.z});
}

}  // namespace engine
