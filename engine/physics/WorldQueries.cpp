/*
 * Answers ray, box and screen-point queries against a Bullet world, and turns pointer edges into
 * behaviour callbacks. The Bullet callbacks filter objects with Accepts, then map each result back
 * to its ColliderBinding through Resolve. RoutePointer asks PressTarget for the collider of each
 * new press; that casts a ray first and searches around the point with NearestPressable if the ray
 * finds nothing pressable. The chosen collider stays in `pressed` across frames until a release,
 * another press or its own loss of life clears it. Prepare must run before the world is read, and
 * NearestPressable relies on the earlier Raycast for that.
 */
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

// An object without a user pointer has no binding to report, so it is refused even when triggers
// are included.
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

    // Bullet asks this before testing the shape, so layers and triggers are refused early and
    // cannot shorten the ray.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) &&
               Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index in the triangle index; -1 stands for a hit
        // without shape info.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderBinding* binding = WorldImpl::Resolve(result.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray at its present length, so a collider
        // behind the refused one can still be hit.
        if (Gone(binding) || !binding->collider->Queryable()) return m_closestHitFraction;
        // Bullet clips later tests to this fraction, which is why the last accepted hit is also
        // the nearest.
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
    // Holds a value only once `hit` is set.
    btVector3 normal;
};

// Gathers the colliders touching the probe, one entry per contact point, so a binding can appear
// several times and the caller must remove repeats.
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
        // Bullet may pass the pair in either order. The child index must come from the same side
        // as the object, or Resolve would get a mismatched pair.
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

// Whether a live behaviour on its object, or on its body's, hears the pointer.
bool Pressable(const Collider& collider) {
    for (const SceneObject* object : {&collider.Object(), &collider.BodyObject()})
        for (const auto& component : object->Components())
            if (component->HearsPointer() && component->IsActiveAndEnabled() && !component->IsDestroyed())
                return true;
    return false;
}

// A solid collider that a press may still go to.
bool Live(const ColliderBinding& binding) {
    // The shape test comes first because FootprintDistance dereferences the shape. Either trigger
    // flag, the one kept in the binding or the collider's current one, rules it out.
    const Collider& collider = *binding.collider;
    return binding.shape.shape && !binding.builtTrigger && !collider.IsTrigger() && !collider.IsDestroyed() &&
           collider.IsActiveAndEnabled() && collider.Queryable();
}

// Pixels from `point` to the screen rectangle around the collider's shape, and its depth; false
// when part of it lies behind the camera.
bool FootprintDistance(const Camera& camera, const ColliderBinding& binding, Vec2 point, float& distance,
                       float& depth) {
    // The world-aligned box is projected rather than the shape itself, so the rectangle can be
    // larger than what is drawn.
    btVector3 low, high;
    binding.shape.shape->getAabb(WorldImpl::ColliderFrame(*binding.collider), low, high);
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    depth = 1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks low or high on one axis: 5 is binary 101 and gives high x,
        // low y, high z.
        Vec3 world{(corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                   (corner & 4) ? high.z() : low.z()};
        Vec3 screen = camera.WorldToScreenPoint(world);
        if (!(screen.z > 0)) return false;
        min = {std::min(min.x, screen.x), std::min(min.y, screen.y)};
        max = {std::max(max.x, screen.x), std::max(max.y, screen.y)};
        depth = std::min(depth, screen.z);
    }
    // Zero while the point is between the edges. With edges 100 and 140, a point at 90 gives
    // max(10, 0, -50) = 10, and one at 120 gives 0.
    float dx = std::max({min.x - point.x, 0.0f, point.x - max.x});
    float dy = std::max({min.y - point.y, 0.0f, point.y - max.y});
    distance = std::hypot(dx, dy);
    return true;
}

}  // namespace

// `hit` is written only when the result is true.
bool WorldImpl::Raycast(const Ray& ray, RayHit& hit, float maxDistance, int32_t layerMask,
                        Triggers triggers) {
    Prepare();
    Vec3 direction = ray.direction.Normalized();
    // The negated comparison also turns away a NaN distance.
    if (direction == Vec3{} || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * length);
    NearestRay callback(triggers);
    // The test is two-sided: the ray's own group must be in every object's mask.
    callback.m_collisionFilterGroup = -1;
    callback.m_collisionFilterMask = layerMask;
    world.rayTest(from, to, callback);
    if (!callback.hit) return false;
    // The direction has unit length, so the fraction scales straight to world distance: 0.2 of a
    // 50-unit ray is 10.
    float fraction = callback.m_closestHitFraction;
    hit.point = ToVec(from.lerp(to, fraction));
    hit.normal = ToVec(callback.normal).Normalized();
    hit.distance = fraction * length;
    hit.collider = callback.hit->collider;
    return true;
}

// Returns how many entries were written, not how many were found: ten overlaps with room for four
// give 4, those with the lowest ids.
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
    // Sorting by id makes the order independent of Bullet's reporting and puts repeats side by
    // side, which std::unique needs.
    std::sort(found.begin(), found.end(),
              [](const ColliderBinding* a, const ColliderBinding* b) { return a->id < b->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    size_t count = std::min(found.size(), results.size());
    for (size_t i = 0; i < count; ++i)
        results[i] = found[i]->collider;
    return static_cast<int>(count);
}

ColliderBinding* WorldImpl::NearestPressable(const Camera& camera, Vec2 screenPoint, float reach) {
    ColliderBinding* nearest = nullptr;
    // Starting at `reach` makes it an inclusive limit. With a reach of 20, a collider at 12 wins
    // over one at 15, and another at 12 replaces it only if its depth is smaller.
    float nearestDistance = reach, nearestDepth = 0;
    for (const auto& binding : colliders) {
        if (!Live(*binding) || !Pressable(*binding->collider)) continue;
        float distance = 0, depth = 0;
        if (!FootprintDistance(camera, *binding, screenPoint, distance, depth) || distance > nearestDistance)
            continue;
        // As near as another: the one nearer the camera, which the finger is over.
        if (nearest && distance == nearestDistance && depth >= nearestDepth) continue;
        nearest = binding.get();
        nearestDistance = distance;
        nearestDepth = depth;
    }
    return nearest;
}

// Preference runs from a pressable collider under the point, to a pressable one within reach, to
// whatever solid collider the ray met, which may have no listener.
Collider* WorldImpl::PressTarget(Vec2 screenPoint) {
    Camera* camera = Camera::Main(scene);
    Ray ray;
    if (!camera || !Physics::ScreenRay(scene, screenPoint, ray)) return nullptr;
    RayHit hit;
    bool under = Raycast(ray, hit, camera->farClipPlane, Physics::kAllLayers, Triggers::Skip);
    if (under && Pressable(*hit.GetCollider())) return hit.GetCollider();
    // A finger covers more than the point it reports: a thin part beside it is the one it meant.
    Vec2 screen = scene.Context().screenSize;
    // The reach grows with the shorter screen side: on 1600 by 800 it is twice kFingerReachDp, in
    // pixels.
    float reach = Physics::kFingerReachDp * std::min(screen.x, screen.y) / 400;
    if (ColliderBinding* beside = NearestPressable(*camera, screenPoint, reach)) return beside->collider;
    return under ? hit.GetCollider() : nullptr;
}

void WorldImpl::RoutePointer() {
    Input& input = scene.Context().input;
    auto live = [](const Collider* collider) {
        return collider && collider->binding && !collider->IsDestroyed() && collider->IsActiveAndEnabled();
    };
    auto send = [](Collider& collider, void (*hook)(Behaviour&)) {
        SceneObject& own = collider.Object();
        SceneObject& body = collider.BodyObject();
        // The null entry keeps a collider on the body's own object from being called twice.
        // Destruction is checked just before each object's turn, since hooks on the first may
        // destroy the second.
        for (SceneObject* object : {&own, &body == &own ? nullptr : &body}) {
            if (!object || object->IsDestroyed()) continue;
            const auto& components = object->Components();
            // Indexed, with the size read again each step, because a hook may add components and
            // invalidate iterators.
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
            // Cleared before the hooks run, so they find no press in force. A collider that is no
            // longer live loses the press without a release call.
            pressed = nullptr;
            if (live(collider)) send(*collider, [](Behaviour& b) { Dispatch::PointerReleased(b); });
            continue;
        }
        pressedThisFrame = true;
        pressed = nullptr;
        // A press the UI took never reaches the colliders behind it; triggers never catch one.
        if (edge.owner != PressOwner::World) continue;
        if (Collider* target = PressTarget(edge.position)) {
            pressed = target;
            send(*target, [](Behaviour& b) { Dispatch::PointerPressed(b); });
        }
    }
    // Held calls begin the frame after the press: pressed in frame 10, held from 11. A collider
    // that stops being live is forgotten here, so its later release reaches nobody.
    if (Collider* collider = pressed.Get(); collider && input.PointerHeld() && !pressedThisFrame) {
        if (live(collider))
            send(*collider, [](Behaviour& b) { Dispatch::PointerHeld(b); });
        else
            pressed = nullptr;
    }
}

}  // namespace engine::physics_detail
