/*
 * Builds a template's stored object tree in a scene in two passes, with Build turning a
 * ContentError from either pass into a log line and a null result.
 */
#include "engine/content/Template.h"

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/internal/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Template::Template(Content& content_, std::string name_, std::string file_)
    : content(content_),
      name(std::move(name_)),
      file(std::move(file_)),
      tree(std::make_unique<TemplateTree>()) {}

// Defined here, where TemplateTree is a complete type, because unique_ptr needs that to delete it.
Template::~Template() = default;

SceneObject* Template::Build(Scene& scene, SceneObject* parent) const {
    try {
        return BuildTree(scene, parent);
    } catch (const ContentError& error) {
        // Templates are checked when first loaded, so this means the registry changed since.
        Log(error.what());
        return nullptr;
    }
}

SceneObject* Template::BuildTree(Scene& scene, SceneObject* parent) const {
    Content::TemplateNesting nesting(content, *this);
    ObjectBuilder builder(content, scene, file);
    SceneObject* root = builder.Build(tree->root, parent);
    // Has to follow the whole build, since a field may refer to an object that comes later in the
    // tree.
    builder.ResolveReferences(root);
    return root;
}

}  // namespace engine
