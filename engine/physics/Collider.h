#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/physics/PhysicsBehaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderBinding;
struct ShapeHolder;
}  // namespace physics_detail

/// Base of every collider: a solid or trigger volume placed on its object. A collider takes part
/// in the physics world while it is enabled and its object active. It moves with the nearest
/// rigid body on its object or above it; without one it is static, and moving its transform moves
/// it (such a moved static collider also overlaps static triggers). Changes made through the
/// setters take effect before the next step or query.
class Collider : public PhysicsBehaviour {
public:
    /// Bullet's own default.
    static constexpr float kDefaultFriction = 0.5f;

    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    /// A trigger reports overlaps (entered, stayed, left) and never pushes anything.
    void SetTrigger(bool trigger);
    /// The volume's offset from the object's origin, in the object's own (scaled) axes.
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 offset);
    /// 0 to 31: which colliders meet (Physics::IgnoreLayerCollision) and which a query's mask sees.
    int32_t Layer() const { return layer; }
    void SetLayer(int32_t newLayer);
    /// False: rays, and so pointer presses, pass through it; it still collides and overlaps.
    bool Queryable() const { return queryable; }
    void SetQueryable(bool value) { queryable = value; }
    /// How much the surface grips what slides on it, 0 or more; two surfaces grip with the
    /// product of theirs. A body's colliders share the grip of its first solid one.
    float Friction() const { return friction; }
    void SetFriction(float value);

    /// The rigid body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// The object whose behaviours hear about this collider besides its own: the rigid body's.
    SceneObject& BodyObject() const;

protected:
    Collider() = default;

    template <class T>
    static void DescribeCollider(Schema<T>& schema) {
        schema.Field("isTrigger", &Collider::isTrigger)
            .Field("center", &Collider::center)
            .Range(engine::kPositionRange)
            .Field("layer", &Collider::layer)
            .Field("queryable", &Collider::queryable)
            .Field("friction", &Collider::friction);
    }

    /// Subclasses call this when a size changes.
    void ShapeChanged();

private:
    friend class physics_detail::WorldImpl;

    void Join(physics_detail::WorldImpl& impl) override;
    void Leave(physics_detail::WorldImpl& impl, bool onDestruction) override;
    /// Fills `holder` with the collision shape at the object's `scale` (centre excluded).
    virtual void BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const = 0;
    /// The offset of the shape within the object; the 2D box keeps its own.
    virtual Vec3 ShapeCenter() const { return center; }

    bool isTrigger = false;
    Vec3 center;
    int32_t layer = 0;
    bool queryable = true;
    float friction = kDefaultFriction;
    physics_detail::ColliderBinding* binding = nullptr;
};

}  // namespace engine
