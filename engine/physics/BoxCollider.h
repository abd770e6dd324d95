#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` (full extents, in the object's axes, scaled with the object).
class BoxCollider : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);

    Vec3 Size() const { return size; }
    void SetSize(Vec3 newSize);

private:
    void BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const override;

    Vec3 size = Vec3::One();
};

}  // namespace engine
