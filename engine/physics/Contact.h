#pragma once

#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// One point of a solid contact. The normal points from the other collider toward the receiving
/// one, so −normal pushes the other away.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    /// Negative while the two overlap.
    float separation = 0;
};

/// The start of a solid contact, as delivered to one of its two objects. Valid only during the
/// ContactBegan call; keep copies of what is needed, never the pointers.
struct Contact {
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    /// In a deterministic order; at least one.
    std::vector<ContactPoint> points;
    /// The other side's velocity relative to this side at the start of the contact.
    Vec3 relativeVelocity;

    /// The other collider's object.
    SceneObject& OtherObject() const;
    /// The other collider's rigid body, or null when it is static.
    Rigidbody* OtherRigidbody() const;
};

}  // namespace engine
