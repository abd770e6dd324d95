/*
 * Answers physics questions about a scene by finding its PhysicsWorld and forwarding to the
 * implementation behind it. A scene without a world gives an empty answer: false, zero or null.
 * Screen rays need no world, only the main camera. The hit and contact accessors climb from the
 * collider they hold to its object or body.
 */
#include "engine/physics/Physics.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneContext.h"

namespace engine {

// The weak reference is read once into a local, so the test and the use see the same collider.
SceneObject* RayHit::Object() const {
    Collider* hit = collider.Get();
    return hit ? &hit->Object() : nullptr;
}

Rigidbody* RayHit::GetRigidbody() const {
    Collider* hit = collider.Get();
    return hit ? hit->AttachedRigidbody() : nullptr;
}

SceneObject* RayHit::BodyObject() const {
    Collider* hit = collider.Get();
    return hit ? &hit->BodyObject() : nullptr;
}

// otherCollider is dereferenced unchecked, so it must be set; a default-constructed Contact has it
// null.
SceneObject& Contact::OtherObject() const {
    return otherCollider->Object();
}

Rigidbody* Contact::OtherRigidbody() const {
    return otherCollider->AttachedRigidbody();
}

bool Physics::Raycast(Scene& scene, const Ray& ray, RayHit& hit, float maxDistance, int32_t layerMask,
                      Triggers triggers) {
    auto* world = scene.FindSystem<PhysicsWorld>();
    // Without a world the call stops here and `hit` keeps its old contents.
    return world && world->Impl().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapBox(Scene& scene, Vec3 center, Vec3 halfExtents, std::span<Collider*> results,
                        Quat orientation, int32_t layerMask, Triggers triggers) {
    auto* world = scene.FindSystem<PhysicsWorld>();
    return world ? world->Impl().OverlapBox(center, halfExtents, orientation, results, layerMask, triggers)
                 : 0;
}

void Physics::IgnoreLayerCollision(Scene& scene, int32_t a, int32_t b, bool ignore) {
    scene.GetSystem<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore);
}

Collider* Physics::PressTarget(Scene& scene, Vec2 screenPoint) {
    auto* world = scene.FindSystem<PhysicsWorld>();
    return world ? world->Impl().PressTarget(screenPoint) : nullptr;
}

bool Physics::PointerRay(Scene& scene, Ray& ray) {
    return ScreenRay(scene, scene.Context().input.PointerPosition(), ray);
}

bool Physics::ScreenRay(Scene& scene, Vec2 screenPoint, Ray& ray) {
    Camera* camera = Camera::Main(scene);
    // `ray` is written only on success, so callers must test the result before using it.
    if (!camera) return false;
    ray = camera->RayThroughScreenPoint(screenPoint);
    return true;
}

}  // namespace engine
