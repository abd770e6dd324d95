/*
 * Builds a thin Bullet box that scales in x and y but keeps its depth; size and offset changes
 * both go through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/physics/internal/BulletCommon.h"

namespace engine {

void BoxCollider2D::Describe(Schema<BoxCollider2D>& schema) {
    DescribeCollider(schema);
    schema.Field("size", &BoxCollider2D::size)
        .Range(kSizeRange)
        .Field("offset", &BoxCollider2D::offset)
        .Range(kPositionRange);
}

void BoxCollider2D::SetSize(Vec2 newSize) {
    size = newSize;
    ShapeChanged();
}

void BoxCollider2D::SetOffset(Vec2 newOffset) {
    offset = newOffset;
    ShapeChanged();
}

// Adds to the base centre, so z comes from that alone.
Vec3 BoxCollider2D::ShapeCenter() const {
    return Center() + Vec3{offset.x, offset.y, 0};
}

void BoxCollider2D::BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const {
    // The 0 for z is a placeholder: the next line puts in 0.01 whatever scale.z is, so innerRadius
    // never exceeds 0.01.
    Vec3 flat = physics_detail::ClampedHalf({size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, 0});
    Vec3 half{flat.x, flat.y, kDepth * 0.5f};
    holder.shape = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    holder.innerRadius = std::min({half.x, half.y, half.z});
}

}  // namespace engine
