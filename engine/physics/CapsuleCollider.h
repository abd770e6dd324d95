#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one of the object's axes (`direction` 0 = x, 1 = y, 2 = z); `height` is the
/// whole length, caps included, and never less than the diameter.
class CapsuleCollider : public Collider {
public:
    static void Describe(Schema<CapsuleCollider>& schema);

    float Radius() const { return radius; }
    void SetRadius(float newRadius);
    float Height() const { return height; }
    void SetHeight(float newHeight);
    int32_t Direction() const { return direction; }
    void SetDirection(int32_t axis);

private:
    void BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const override;

    float radius = 0.5f;
    float height = 2;
    int32_t direction = 1;
};

}  // namespace engine
