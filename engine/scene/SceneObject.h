#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Hooks.h"
#include "engine/scene/Tracked.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace scene_detail {
template <class T>
constexpr BehaviourHooks HooksOf();
}

class Behaviour;
class Scene;

/// A node of a scene: name, tag, active flag, parent and children in order, a placement and the
/// behaviours on it. Owned by its Scene; created and destroyed only through the scene.
class SceneObject : public Tracked {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    bool HasTag(std::string_view other) const { return tag == other; }

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every parent up the chain: only then do its behaviours run.
    bool ActiveInHierarchy() const;
    /// Shows or hides the object; behaviours under it are enabled or disabled at once.
    void SetActive(bool active);

    SceneObject* Parent() const { return parent; }
    const std::vector<SceneObject*>& Children() const { return children; }
    /// Reparents, keeping the world placement when `keepWorld` (else the local values stay).
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    /// The child called `childName`, or null.
    SceneObject* FindChild(std::string_view childName) const;
    /// The object at `path` below this one ("Child/Grandchild"), whether active or not; "" is this.
    SceneObject* FindDescendant(std::string_view path) const;
    /// "Root/Child/Grandchild".
    std::string Path() const;

    /// Adds a behaviour of class T; it is created and enabled at once when the object is active.
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        raw->TakeHooks(scene_detail::HooksOf<T>());
        Attach(std::move(component));
        return raw;
    }
    /// The first behaviour of class T (or derived from it) on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !IsGone(*component)) return typed;
        return nullptr;
    }
    /// The first behaviour of class T on this object or below it, in tree order.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (SceneObject* child : children)
            if (T* found = child->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components; }

    Transform transform{*this};

    Scene& GetScene() const { return scene; }
    /// Destruction was requested: the object is skipped by every pass until it is removed.
    bool IsDestroyed() const { return destroyed; }

private:
    friend class Scene;
    friend class ObjectBuilder;
    void Attach(std::unique_ptr<Behaviour> component);
    static bool IsGone(const Behaviour& component);

    Scene& scene;
    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool destroyed = false;
    uint32_t watchers = 0;     // Scene::Watch minus Scene::Unwatch
    bool listedMoved = false;  // in the scene's list of watched objects that moved
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Behaviour>> components;
};

}  // namespace engine
