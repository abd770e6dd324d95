#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `radius`, scaled by the largest of the object's scale components.
class SphereCollider : public Collider {
public:
    static void Describe(Schema<SphereCollider>& schema);

    float Radius() const { return radius; }
    void SetRadius(float newRadius);

private:
    void BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const override;

    float radius = 0.5f;
};

}  // namespace engine
