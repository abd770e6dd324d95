#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;
class SceneObject;

/// Whether a query sees trigger volumes.
enum class Triggers { Include, Skip };

/// The nearest hit of a ray cast. Holds a weak reference: the accessors read null once the
/// collider is gone.
struct RayHit {
    Vec3 point;
    /// Unit surface normal at the hit, facing the ray's origin.
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;

    Collider* GetCollider() const { return collider.Get(); }
    /// The collider's own object.
    SceneObject* Object() const;
    Rigidbody* GetRigidbody() const;
    /// The object of the collider's rigid body, or the collider's own object when it has none.
    SceneObject* BodyObject() const;
};

/// Queries of a scene's physics world. They see every change made so far, including moved
/// transforms, and are safe inside contact and trigger handlers. A scene without colliders hits
/// nothing.
class Physics {
public:
    static constexpr int32_t kAllLayers = -1;

    /// The nearest collider on `layerMask` along `ray` within `maxDistance`; false when none.
    /// A ray that starts inside a collider does not hit that collider, nor one not `Queryable()`.
    static bool Raycast(Scene& scene, const Ray& ray, RayHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int32_t layerMask = kAllLayers, Triggers triggers = Triggers::Include);

    /// The colliders overlapping (or touching) the box, in creation order, written to `results`
    /// up to its size; returns how many were written.
    static int OverlapBox(Scene& scene, Vec3 center, Vec3 halfExtents, std::span<Collider*> results,
                          Quat orientation = Quat::Identity(), int32_t layerMask = kAllLayers,
                          Triggers triggers = Triggers::Include);

    /// Colliders on layers `a` and `b` stop (or start again) meeting each other.
    static void IgnoreLayerCollision(Scene& scene, int32_t a, int32_t b, bool ignore = true);

    /// The main camera's ray through the pointer; false when the scene has no main camera.
    static bool PointerRay(Scene& scene, Ray& ray);
    /// The same through `screenPoint` (window pixels) instead of where the pointer is now.
    static bool ScreenRay(Scene& scene, Vec2 screenPoint, Ray& ray);

    /// How far beside a pressable collider a finger may land and still press it, in dp (the
    /// screen's shorter side / 400): a collider drawn thinner than a finger is still one to press.
    static constexpr float kFingerReachDp = 24;
    /// The collider a press at `screenPoint` goes to: the nearest solid one under it when a
    /// behaviour there hears the pointer; otherwise the pressable collider whose screen footprint
    /// lies nearest, within kFingerReachDp (the one nearer the camera when two are as near);
    /// otherwise whatever solid collider is under it. Null when there is none.
    static Collider* PressTarget(Scene& scene, Vec2 screenPoint);
};

}  // namespace engine
