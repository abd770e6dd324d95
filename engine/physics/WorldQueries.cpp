#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/render/Camera.h"
#include "engine/scene/Dispatch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"

namespace engine::physics_detail {
namespace {

// Rays longer than this are cut here: Bullet's ray test needs a finite end point.
constexpr float kMaxRayLength = 1e5f;

bool Accepts(const btCollisionObject* object, Triggers triggers) {
    if (!object->getUserPointer()) return false;
    return triggers == Triggers::Include || !(object->getUserIndex() & kTriggerObject);
}

bool Gone(const ColliderBinding* binding) {
    return !binding || binding->collider->IsDestroyed();
}

/// The nearest hit, with the collider behind it (a child of a body's compound included).
struct NearestRay : btCollisionWorld::RayResultCallback {
    explicit NearestRay(Triggers triggers_) : triggers(triggers_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) &&
               Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderBinding* binding = WorldImpl::Resolve(result.m_collisionObject, child);
        if (Gone(binding) || !binding->collider->Queryable()) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = binding;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Triggers triggers;
    ColliderBinding* hit = nullptr;
    btVector3 normal;
};

struct BoxOverlap : btCollisionWorld::ContactResultCallback {
    BoxOverlap(const btCollisionObject& probe_, Triggers triggers_) : probe(probe_), triggers(triggers_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) &&
               Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Neighbours within Bullet's contact threshold are reported with a positive distance.
        if (point.getDistance() > 0) return 0;
        bool probeFirst = wrap0->getCollisionObject() == &probe;
        ColliderBinding* binding =
            WorldImpl::Resolve(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(),
                               probeFirst ? index1 : index0);
        if (!Gone(binding)) found.push_back(binding);
        return 0;
    }

    const btCollisionObject& probe;
    Triggers triggers;
    std::vector<ColliderBinding*> found;
};

}  // namespace

bool WorldImpl::Raycast(const Ray& ray, RayHit& hit, float maxDistance, int32_t layerMask,
                        Triggers triggers) {
    Prepare();
    Vec3 direction = ray.direction.Normalized();
    if (direction == Vec3{} || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * length);
    NearestRay callback(triggers);
    // The test is two-sided: the ray's own group must be in every object's mask.
    callback.m_collisionFilterGroup = -1;
    callback.m_collisionFilterMask = layerMask;
    world.rayTest(from, to, callback);
    if (!callback.hit) return false;
    float fraction = callback.m_closestHitFraction;
    hit.point = ToVec(from.lerp(to, fraction));
    hit.normal = ToVec(callback.normal).Normalized();
    hit.distance = fraction * length;
    hit.collider = callback.hit->collider;
    return true;
}

int WorldImpl::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, std::span<Collider*> results,
                          int32_t layerMask, Triggers triggers) {
    Prepare();
    btBoxShape box(ToBt(ClampedHalf(halfExtents)));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(Pose(center, orientation.Normalized()));
    BoxOverlap callback(probe, triggers);
    callback.m_collisionFilterGroup = -1;
    callback.m_collisionFilterMask = layerMask;
    world.contactTest(&probe, callback);
    auto& found = callback.found;
    std::sort(found.begin(), found.end(),
              [](const ColliderBinding* a, const ColliderBinding* b) { return a->id < b->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    size_t count = std::min(found.size(), results.size());
    for (size_t i = 0; i < count; ++i)
        results[i] = found[i]->collider;
    return static_cast<int>(count);
}

void WorldImpl::RoutePointer() {
    Input& input = scene.Context().input;
    auto live = [](const Collider* collider) {
        return collider && collider->binding && !collider->IsDestroyed() && collider->IsActiveAndEnabled();
    };
    auto send = [](Collider& collider, void (*hook)(Behaviour&)) {
        SceneObject& own = collider.Object();
        SceneObject& body = collider.BodyObject();
        for (SceneObject* object : {&own, &body == &own ? nullptr : &body}) {
            if (!object || object->IsDestroyed()) continue;
            const auto& components = object->Components();
            for (size_t i = 0; i < components.size(); ++i)
                hook(*components[i]);
        }
    };
    // The frame's presses and releases in the order they came: a release and a new press in one
    // frame end the old press before the new one begins.
    bool pressedThisFrame = false;
    for (const PointerEdge& edge : input.PointerEdges()) {
        if (edge.action == PointerAction::Up) {
            Collider* collider = pressed.Get();
            pressed = nullptr;
            if (live(collider)) send(*collider, [](Behaviour& b) { Dispatch::PointerReleased(b); });
            continue;
        }
        pressedThisFrame = true;
        pressed = nullptr;
        Ray ray;
        RayHit hit;
        Camera* camera = Camera::Main(scene);
        // A press the UI took never reaches the colliders behind it; triggers never catch one.
        if (camera && edge.owner == PressOwner::World && Physics::ScreenRay(scene, edge.position, ray) &&
            Raycast(ray, hit, camera->farClipPlane, Physics::kAllLayers, Triggers::Skip)) {
            pressed = hit.collider;
            send(*hit.GetCollider(), [](Behaviour& b) { Dispatch::PointerPressed(b); });
        }
    }
    if (Collider* collider = pressed.Get(); collider && input.PointerHeld() && !pressedThisFrame) {
        if (live(collider))
            send(*collider, [](Behaviour& b) { Dispatch::PointerHeld(b); });
        else
            pressed = nullptr;
    }
}

}  // namespace engine::physics_detail
