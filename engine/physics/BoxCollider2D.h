#pragma once

#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A flat box in the object's x–y plane, for pieces laid out on a 2D board: `size` and `offset`
/// in x and y, a thin fixed depth in z. It is a 3D collider like any other, so rays from an
/// orthographic camera looking along z find it.
class BoxCollider2D : public Collider {
public:
    /// Depth of the box along z, in world units before scaling.
    static constexpr float kDepth = 0.02f;

    static void Describe(Schema<BoxCollider2D>& schema);

    Vec2 Size() const { return size; }
    void SetSize(Vec2 newSize);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 newOffset);

private:
    void BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const override;
    Vec3 ShapeCenter() const override;

    Vec2 size{1, 1};
    Vec2 offset;
};

}  // namespace engine
