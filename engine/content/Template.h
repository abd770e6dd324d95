#pragma once

#include <memory>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Instantiable.h"

namespace engine {

class Content;
class Scene;
class SceneObject;
struct TemplateTree;

/// A stored object tree (content/templates/NAME.json), read and checked when first used: a scene
/// that only names it in a field does not read it. Instantiate it through Scene::Instantiate; Build
/// only makes the objects, without running any behaviour.
class Template final : public Instantiable {
public:
    Template(Content& content, std::string name, std::string file);
    ~Template() override;

    /// The template's name, which is also the name of its root object.
    const std::string& Name() const override { return name; }
    const std::string& File() const { return file; }

    /// Makes the objects of the tree under `parent`, fields set, no hook called; null (one log
    /// line, the file's fault) if the file is bad or the tree cannot be built.
    SceneObject* Build(Scene& scene, SceneObject* parent) const override;

    /// The placement stored on the template's root object (local values, as in the file; the
    /// identity when the file is bad).
    Vec3 RootPosition() const { return Checked().rootPosition; }
    Quat RootRotation() const { return Checked().rootRotation; }
    Vec3 RootScale() const { return Checked().rootScale; }

private:
    friend class Content;
    friend class ObjectBuilder;

    enum class State { Unread, Checking, Good, Bad };

    /// This template once its file is read and checked; the fault is left for Build to log.
    const Template& Checked() const;

    /// Build, throwing ContentError (TemplateChainError for a cycle or a chain too deep).
    SceneObject* BuildTree(Scene& scene, SceneObject* parent) const;

    Content& content;
    std::string name;
    std::string file;
    std::unique_ptr<TemplateTree> tree;
    State state = State::Unread;
    std::string fault;  // the content-error line of a bad file
    Vec3 rootPosition;
    Quat rootRotation;
    Vec3 rootScale = Vec3::One();
};

}  // namespace engine
