/*
 * Derives world placement lazily from local values. A move marks the object's descendants out of
 * date and notes them with the scene, and nothing is recomputed until a world value is read.
 * ChildWorld then fills the caches from the top of the parent chain down. World setters first
 * convert into the parent's space, so local values stay the source.
 */
#include "engine/scene/Transform.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

Vec3 SafeDivide(Vec3 v, Vec3 scale) {
    // An axis scaled to 0 gives 0 instead of infinity or NaN: (6, 4, 5) by (2, 0, 5) is (3, 0, 1).
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

void Transform::SetLocalScale(Vec3 scale) {
    localScale = scale;
    Moved();
}

void Transform::MarkMoved() {
    if (owner.Parent()) worldStale = true;
    owner.GetScene().NoteMoved(owner);
    MarkChildrenStale();
}

void Transform::MarkChildrenStale() {
    for (SceneObject* child : owner.Children()) {
        Transform& below = child->transform;
        // The exchange marks the child and tells whether it was marked already; if so, its subtree
        // is too and the walk skips it.
        if (std::exchange(below.worldStale, true)) continue;
        owner.GetScene().NoteMoved(*child);
        below.MarkChildrenStale();
    }
}

const Transform::World& Transform::ChildWorld(const SceneObject& parent) const {
    if (!worldStale) return cachedWorld;
    const Transform& up = parent.transform;
    const SceneObject* grandparent = parent.Parent();
    // The recursion ends at a root, whose local values are its world values.
    World above =
        grandparent ? up.ChildWorld(*grandparent) : World{up.localPosition, up.localRotation, up.localScale};
    // Under an unrotated parent at x = 10 with scale 2, local x = 3 lands at 10 + 3 * 2 = 16.
    cachedWorld = {above.position + above.rotation * localPosition.Scaled(above.scale),
                   above.rotation * localRotation, above.scale.Scaled(localScale)};
    worldStale = false;
    return cachedWorld;
}

Vec3 Transform::Position() const {
    const SceneObject* parent = owner.Parent();
    return parent ? ChildWorld(*parent).position : localPosition;
}

Quat Transform::Rotation() const {
    const SceneObject* parent = owner.Parent();
    return parent ? ChildWorld(*parent).rotation : localRotation;
}

Vec3 Transform::LossyScale() const {
    const SceneObject* parent = owner.Parent();
    return parent ? ChildWorld(*parent).scale : localScale;
}

void Transform::SetPosition(Vec3 position) {
    const SceneObject* parent = owner.Parent();
    SetLocalPosition(parent ? parent->transform.InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    const SceneObject* parent = owner.Parent();
    SetLocalRotation(parent ? parent->transform.Rotation().Inverse() * rotation : rotation);
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    if (owner.Parent()) {
        SetPosition(position);
        if (!(Rotation() == rotation)) SetRotation(rotation);
        return;
    }
    localPosition = position;
    if (!(localRotation == rotation)) localRotation = rotation.Normalized();
    Moved();
}

Affine Transform::WorldMatrix() const {
    const SceneObject* parent = owner.Parent();
    Affine local = Affine::Trs(localPosition, localRotation, localScale);
    return parent ? parent->transform.WorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * local.Scaled(LossyScale());
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse order, scale last: 16 goes back to 6, then 3.
    return SafeDivide(Rotation().Inverse() * (world - Position()), LossyScale());
}

}  // namespace engine
