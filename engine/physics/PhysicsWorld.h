#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace physics_detail {
class WorldImpl;
}

/// One scene's physics world on Bullet. Created by the first collider, body or wheel of the scene
/// and destroyed with it. Each fixed step it takes in moved transforms, advances the simulation,
/// writes dynamic bodies back to their transforms and then delivers, in a fixed order, trigger
/// overlaps (entered, stayed, left) and contact starts to the behaviours of both objects. Each
/// frame it routes the pointer to the collider it presses (after the UI; Physics::PressTarget).
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// The scene's colliders and bodies enter Bullet while it loads, not in its first frame.
    void SceneBuilt() override;
    void FixedStep(float seconds) override;
    void RoutePointer() override;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    /// Whether colliders on layers `a` and `b` meet; every pair does unless told otherwise.
    bool LayersCollide(int32_t a, int32_t b) const;
    void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore);

    physics_detail::WorldImpl& Impl() { return *impl; }

private:
    std::unique_ptr<physics_detail::WorldImpl> impl;
};

}  // namespace engine
