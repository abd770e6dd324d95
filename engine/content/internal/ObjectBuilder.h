#pragma once

// Private to engine/content: turns the JSON object trees of scene and template files into scene
// objects with their behaviours and fields. Nothing runs: hooks are the scene's business.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Content;
class Scene;
class SceneObject;
class Tracked;
struct FieldInfo;

// Destroying a json value may allocate, so its implicit noexcept members are seen to throw; an
// allocation failure there ends the program either way.
/// The parsed tree of a template file.
struct TemplateTree {  // NOLINT(bugprone-exception-escape)
    nlohmann::json root;
};

class ObjectBuilder {
public:
    /// `file` names the file in error messages; references in it resolve against `scopeRoot`
    /// (a template's root object) or, when null, against the whole scene.
    ObjectBuilder(Content& content, Scene& scene, std::string file);

    /// Builds `node` and its children under `parent`. Throws ContentError.
    SceneObject* Build(const nlohmann::json& node, SceneObject* parent);
    /// Sets the reference fields recorded by Build, now that every object exists, then runs the
    /// load-time checks of every component built. Throws ContentError.
    void ResolveReferences(SceneObject* scopeRoot);

private:
    struct Deferred {
        const FieldInfo* field;
        Behaviour* component;
        const nlohmann::json* value;
        std::string objectPath;
    };
    SceneObject* BuildObject(const nlohmann::json& node, SceneObject* parent, const std::string& parentPath,
                             int depth);
    void ApplyPlacement(const nlohmann::json& node, SceneObject& object, const std::string& path);
    void BuildComponent(const nlohmann::json& node, SceneObject& object, const std::string& path);
    SceneObject* FindObject(SceneObject* scopeRoot, const std::string& path) const;

    // What a deferred reference names: a binding's target, a template, clip or asset of the
    // content, or an object or component in scope.
    Tracked* Resolve(const Deferred& item, const nlohmann::json& value, SceneObject* scopeRoot) const;
    Tracked* ResolveBinding(const Deferred& item, const nlohmann::json& value, SceneObject* scopeRoot) const;
    Tracked* ResolveContent(const Deferred& item, const std::string& name) const;
    Tracked* ResolveInScene(const Deferred& item, const std::string& path, SceneObject* scopeRoot) const;
    /// Throws the ContentError of `item`'s file, object and field.
    [[noreturn]] void Fail(const Deferred& item, const std::string& problem) const;

    Content& content;
    Scene& scene;
    std::string file;
    std::vector<Deferred> deferred;
    std::vector<std::pair<Behaviour*, std::string>> built;  // each component with its object's path
};

}  // namespace engine
