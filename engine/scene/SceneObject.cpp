/*
 * Keeps the scene tree consistent as objects are switched, moved and given behaviours. Links run
 * both ways, parent pointer and child list, with parentless objects listed in the scene's roots.
 * Changes to the flag or the parent compare effective activity before and after, and tell the
 * scene only when it flips.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene_, std::string name_) : scene(scene_), name(std::move(name_)) {}

// Defined here because destroying the owned behaviours needs the complete Behaviour type, which
// the header only declares.
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent)
        if (!object->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active || destroyed) return;
    // Under an inactive parent both samples are false, so only the flag changes.
    bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive) scene.Activate(*this);
    if (wasActive && !isActive) scene.Deactivate(*this);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent) return;
    for (SceneObject* up = newParent; up; up = up->parent)
        if (up == this) return;  // a cycle would make the object its own ancestor
    // World values depend on the parent chain, so they are read before the old parent is unlinked.
    Vec3 position = transform.Position();
    Quat rotation = transform.Rotation();
    Vec3 scale = transform.LossyScale();
    bool wasActive = ActiveInHierarchy();
    auto& siblings = parent ? parent->children : scene.roots;
    std::erase(siblings, this);
    parent = newParent;
    (parent ? parent->children : scene.roots).push_back(this);
    // Whatever was cached belongs to the old chain.
    transform.worldStale = false;
    transform.Moved();
    if (keepWorld) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        Vec3 parentScale = parent ? parent->transform.LossyScale() : Vec3::One();
        // World scale 6 under parent scale 2 gives local 3; a zero parent axis keeps the world
        // value, avoiding division by zero.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive) scene.Activate(*this);
    if (wasActive && !isActive) scene.Deactivate(*this);
}

SceneObject* SceneObject::FindDescendant(std::string_view path) const {
    const SceneObject* at = this;
    for (size_t start = 0; at && start < path.size();) {
        // For "A/B" the first pass takes "A" and moves start to 2; the second finds no slash,
        // clamps to 3 and takes "B".
        size_t slash = std::min(path.find('/', start), path.size());
        at = at->FindChild(path.substr(start, slash - start));
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (SceneObject* child : children)
        if (!child->destroyed && child->name == childName) return child;
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::Attach(std::unique_ptr<Behaviour> component) {
    component->owner = this;
    // The reference is taken before the move, which leaves `component` null.
    Behaviour& attached = *component;
    components.push_back(std::move(component));
    scene.OnAttached(attached);
}

bool SceneObject::IsGone(const Behaviour& component) {
    return component.IsDestroyed();
}

}  // namespace engine
