#include "engine/content/ObjectBuilder.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using nlohmann::json;

// Deep enough for any real scene, shallow enough that hostile files cannot exhaust the stack.
constexpr int kMaxDepth = 64;

bool IsReference(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::Component || kind == FieldKind::Asset ||
           kind == FieldKind::Template || kind == FieldKind::Clip || kind == FieldKind::Binding;
}

Vec3 ReadVec3(const json& value, const std::string& file, const std::string& path, const char* key) {
    if (!value.is_array() || value.size() != 3) throw ContentError(file, path, key, "expected [x, y, z]");
    Vec3 v;
    float* out = &v.x;
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) throw ContentError(file, path, key, "expected [x, y, z]");
        out[i] = value[i].get<float>();
    }
    return v;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Content& content_, Scene& scene_, std::string file_)
    : content(content_), scene(scene_), file(std::move(file_)) {}

SceneObject* ObjectBuilder::Build(const json& node, SceneObject* parent) {
    return BuildObject(node, parent, parent ? parent->Path() : "", 0);
}

SceneObject* ObjectBuilder::BuildObject(const json& node, SceneObject* parent, const std::string& parentPath,
                                        int depth) {
    if (depth > kMaxDepth)
        throw ContentError(file, parentPath, "children", "objects nest deeper than 64 levels");
    if (!node.is_object()) throw ContentError(file, parentPath, "", "an object must be a JSON object");
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw ContentError(file, parentPath, "name", "every object needs a non-empty name");
    std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    if (name->get_ref<const std::string&>().find('/') != std::string::npos)
        throw ContentError(file, path, "name", "a name cannot contain '/'");

    SceneObject* object;
    if (auto source = node.find("template"); source != node.end()) {
        if (!source->is_string()) throw ContentError(file, path, "template", "expected a template name");
        const Template* found;
        try {
            found = &content.GetTemplate(source->get<std::string>());
        } catch (const TemplateChainError&) {
            throw;
        } catch (const ContentError& error) {
            throw ContentError(file, path, "template", error.what());
        }
        object = found->BuildTree(scene, parent);
        object->SetName(name->get<std::string>());
    } else {
        object = scene.CreateObject(name->get<std::string>(), parent);
    }

    for (const auto& [key, value] : node.items()) {
        if (key == "name" || key == "template" || key == "position" || key == "rotation" || key == "scale")
            continue;
        if (key == "tag") {
            if (!value.is_string()) throw ContentError(file, path, "tag", "expected a string");
            object->SetTag(value.get<std::string>());
        } else if (key == "active") {
            if (!value.is_boolean()) throw ContentError(file, path, "active", "expected true or false");
            object->activeSelf = value.get<bool>();
        } else if (key == "components") {
            if (!value.is_array()) throw ContentError(file, path, "components", "expected a list");
            for (const json& component : value)
                BuildComponent(component, *object, path);
        } else if (key == "children") {
            if (!value.is_array()) throw ContentError(file, path, "children", "expected a list");
            for (const json& child : value)
                BuildObject(child, object, path, depth + 1);
        } else {
            throw ContentError(file, path, key, "unknown object key");
        }
    }
    ApplyPlacement(node, *object, path);
    return object;
}

void ObjectBuilder::ApplyPlacement(const json& node, SceneObject& object, const std::string& path) {
    // Placement in a file is local to the parent, as a scene editor stores it.
    if (auto it = node.find("position"); it != node.end())
        object.transform.SetLocalPosition(ReadVec3(*it, file, path, "position"));
    if (auto it = node.find("rotation"); it != node.end())
        object.transform.SetLocalEulerAngles(ReadVec3(*it, file, path, "rotation"));
    if (auto it = node.find("scale"); it != node.end())
        object.transform.SetLocalScale(ReadVec3(*it, file, path, "scale"));
}

void ObjectBuilder::BuildComponent(const json& node, SceneObject& object, const std::string& path) {
    if (!node.is_object()) throw ContentError(file, path, "components", "a component must be a JSON object");
    auto typeName = node.find("type");
    if (typeName == node.end() || !typeName->is_string())
        throw ContentError(file, path, "type", "every component needs a \"type\"");
    const TypeInfo* type = content.GetRegistry().Find(typeName->get<std::string>());
    if (!type || type->isAsset)
        throw ContentError(file, path, "type", "unknown component '" + typeName->get<std::string>() + "'");
    auto created = type->create();
    auto* component = static_cast<Behaviour*>(created.release());
    object.Attach(std::unique_ptr<Behaviour>(component));
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        std::string fieldName = type->name + "." + key;
        if (key == "enabled") {
            if (!value.is_boolean()) throw ContentError(file, path, fieldName, "expected true or false");
            component->enabled = value.get<bool>();
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) throw ContentError(file, path, fieldName, "unknown field");
        if (IsReference(field->kind)) {
            deferred.push_back({field, component, &value, path});
            continue;
        }
        try {
            ReadField(*field, component, value, {});
        } catch (const std::invalid_argument& problem) {
            throw ContentError(file, path, fieldName, problem.what());
        }
    }
}

SceneObject* ObjectBuilder::FindObject(SceneObject* scopeRoot, const std::string& path) const {
    if (!scopeRoot) return scene.FindPath(path);
    return path == "." ? scopeRoot : scopeRoot->FindDescendant(path);
}

void ObjectBuilder::ResolveReferences(SceneObject* scopeRoot) {
    for (const Deferred& item : deferred) {
        const FieldInfo& field = *item.field;
        std::string fieldName = std::string(item.component->TypeName()) + "." + field.name;
        ReferenceResolver resolver{[&](const json& value, const FieldInfo&) -> Tracked* {
            auto fail = [&](const std::string& problem) -> Tracked* {
                throw ContentError(file, item.objectPath, fieldName, problem);
            };
            if (field.kind == FieldKind::Binding) {
                for (const char* key : {"target", "type", "call"})
                    if (!value.contains(key) || !value[key].is_string())
                        fail(std::string("a binding needs a string \"") + key + "\"");
                SceneObject* target = FindObject(scopeRoot, value["target"].get<std::string>());
                if (!target) return fail("no object at '" + value["target"].get<std::string>() + "'");
                for (const auto& component : target->Components()) {
                    if (component->TypeName() != value["type"].get<std::string>()) continue;
                    const OperationInfo* operation =
                        component->Type()->FindOperation(value["call"].get<std::string>());
                    if (!operation)
                        return fail("'" + value["type"].get<std::string>() + "' has no operation '" +
                                    value["call"].get<std::string>() + "'");
                    if (operation->takesInt != value.contains("arg"))
                        return fail(operation->takesInt ? "the operation takes an integer \"arg\""
                                                        : "the operation takes no \"arg\"");
                    return component.get();
                }
                return fail("no '" + value["type"].get<std::string>() + "' on '" +
                            value["target"].get<std::string>() + "'");
            }
            if (!value.is_string()) return fail("expected a name");
            const std::string& name = value.get_ref<const std::string&>();
            try {
                switch (field.kind) {
                    case FieldKind::Template:
                        return const_cast<Template*>(&content.GetTemplate(name));
                    case FieldKind::Clip:
                        return const_cast<AudioClip*>(&content.GetClip(name));
                    case FieldKind::Asset: {
                        Asset& asset = content.GetAsset(name);
                        if (!field.accepts(&asset)) return fail("asset '" + name + "' is of another class");
                        return &asset;
                    }
                    default:
                        break;
                }
            } catch (const ContentError& error) {
                return fail(error.what());
            }
            SceneObject* target = FindObject(scopeRoot, name);
            if (!target) return fail("no object at '" + name + "'");
            if (field.kind == FieldKind::Object) return target;
            for (const auto& component : target->Components())
                if (!component->IsDestroyed() && field.accepts(component.get())) return component.get();
            return fail("no component of the field's class on '" + name + "'");
        }};
        try {
            ReadField(field, item.component, *item.value, resolver);
        } catch (const std::invalid_argument& problem) {
            throw ContentError(file, item.objectPath, fieldName, problem.what());
        }
    }
    deferred.clear();
}

}  // namespace engine
