#pragma once

#include <string>

#include "engine/scene/Tracked.h"

namespace engine {

class Scene;
class SceneObject;

/// A stored object tree a scene can copy in (a content template, say): Scene::Instantiate builds
/// it, then runs the copy's hooks.
class Instantiable : public Tracked {
public:
    /// The name of the tree, which is also the name of its root object.
    virtual const std::string& Name() const = 0;
    /// Makes the objects of the tree under `parent`, fields set, no hook called; null (one log
    /// line) if the tree cannot be built.
    virtual SceneObject* Build(Scene& scene, SceneObject* parent) const = 0;
};

}  // namespace engine
