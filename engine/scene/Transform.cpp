#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

Vec3 SafeDivide(Vec3 v, Vec3 scale) {
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    localPosition = position;
    ++version;
    owner.GetScene().NoteTransformChange();
}

void Transform::SetLocalRotation(Quat rotation) {
    localRotation = rotation.Normalized();
    ++version;
    owner.GetScene().NoteTransformChange();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale = scale;
    ++version;
    owner.GetScene().NoteTransformChange();
}

const Transform::World& Transform::ChildWorld(const SceneObject& parent) const {
    uint64_t now = owner.GetScene().TransformChanges();
    if (cachedAt == now) return cachedWorld;
    const Transform& up = parent.transform;
    Vec3 position = up.Position(), scale = up.LossyScale();
    Quat rotation = up.Rotation();
    cachedWorld = {position + rotation * localPosition.Scaled(scale), rotation * localRotation,
                   scale.Scaled(localScale)};
    cachedAt = now;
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

Affine Transform::WorldMatrix() const {
    const SceneObject* parent = owner.Parent();
    Affine local = Affine::Trs(localPosition, localRotation, localScale);
    return parent ? parent->transform.WorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * local.Scaled(LossyScale());
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return SafeDivide(Rotation().Inverse() * (world - Position()), LossyScale());
}

}  // namespace engine
