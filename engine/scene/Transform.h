#pragma once

#include <cstdint>

#include "engine/math/Affine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class SceneObject;

/// Where a scene object is: local position, rotation and scale relative to its parent, and the
/// world values derived from them. A child's world values are computed through the parent chain
/// and kept until it, or anything above it, moves or changes parents.
class Transform {
public:
    explicit Transform(SceneObject& owner_) : owner(owner_) {}

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    // Inline: rotators and movers set these by the hundred a frame.
    void SetLocalPosition(Vec3 position) {
        localPosition = position;
        Moved();
    }
    void SetLocalRotation(Quat rotation) {
        localRotation = rotation.Normalized();
        Moved();
    }
    void SetLocalScale(Vec3 scale);
    /// Local rotation as angles in degrees, each in [0, 360).
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    /// The product of the scales up the parent chain (exact without rotated, non-uniform parents).
    Vec3 LossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// Both at once, as one move; a rotation equal to the present one is left as it is (not
    /// renormalised).
    void SetPose(Vec3 position, Quat rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 Forward() const { return Rotation().Forward(); }
    Vec3 Right() const { return Rotation().Right(); }
    Vec3 Up() const { return Rotation().Up(); }

    /// Moves by `delta` given in the object's own axes.
    void TranslateSelf(Vec3 delta) { SetPosition(Position() + Rotation() * delta); }
    /// Turns by the angles `degrees` about the object's own axes.
    void RotateSelf(Vec3 degrees) { SetLocalRotation(localRotation * Quat::Euler(degrees)); }

    /// The placement as a matrix, composed exactly up the parent chain: what the object is drawn with.
    Affine WorldMatrix() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Counts every change of this transform's local values; lets systems (physics) notice moves.
    uint64_t Version() const { return version; }

private:
    friend class Scene;
    friend class SceneObject;

    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    /// The world values of a child, computed again when it or a parent has moved since.
    const World& ChildWorld(const SceneObject& parent) const;
    /// The local values changed: counts it, and puts out of date what depends on them. A child
    /// out of date already has everything below it out of date, and listed where watched (a
    /// root, whose world values are its own, never is): most moves end at the first test.
    void Moved() {
        ++version;
        if (!worldStale) MarkMoved();
    }
    void MarkMoved();
    /// Marks the world values of everything below the owner out of date.
    void MarkChildrenStale();

    SceneObject& owner;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    uint64_t version = 0;
    mutable World cachedWorld;
    // Out of date, for a child (never for a root); below an out-of-date child everything is out
    // of date too, so a move stops marking where it meets one.
    mutable bool worldStale = true;
};

}  // namespace engine
