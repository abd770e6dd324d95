/*
 * Passes the scene's calls on to WorldImpl, which holds all the state: preparation once the scene
 * is built, fixed steps, pointer routing, gravity and layer pairs.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : impl(std::make_unique<physics_detail::WorldImpl>(scene)) {}

// Defined here because unique_ptr needs the complete WorldImpl to destroy it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SceneBuilt() {
    impl->Prepare();
}

void PhysicsWorld::FixedStep(float seconds) {
    impl->Step(seconds);
}

void PhysicsWorld::RoutePointer() {
    impl->RoutePointer();
}

Vec3 PhysicsWorld::Gravity() const {
    return impl->Gravity();
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl->SetGravity(gravity);
}

bool PhysicsWorld::LayersCollide(int32_t a, int32_t b) const {
    return impl->LayersCollide(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) {
    impl->IgnoreLayerCollision(a, b, ignore);
}

}  // namespace engine
