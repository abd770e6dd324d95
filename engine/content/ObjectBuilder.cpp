/*
 * Builds scene objects and their components from JSON nodes, then links them. Build walks a node
 * and its children, attaching components and reading plain fields at once, while fields that refer
 * to something go on a deferred list. ResolveReferences then assigns those through the codec, with
 * Resolve as the lookup, and lastly runs the checks of the component classes. Build may be called
 * for several nodes first; their JSON must stay alive and unmoved until ResolveReferences, because
 * the deferred list points into it. Bad content is reported as ContentError with the file and,
 * where known, object path and field.
 */
#include "engine/content/internal/ObjectBuilder.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/content/internal/FieldCodec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using nlohmann::json;

// Deep enough for any real scene, shallow enough that hostile files cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// These kinds wait for ResolveReferences, since their target may not be built yet. BuildComponent
// reads the other kinds with an empty resolver, so a new kind that ReadElement has to look up
// belongs in this list too.
bool IsReference(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::Component || kind == FieldKind::Asset ||
           kind == FieldKind::Template || kind == FieldKind::Clip || kind == FieldKind::Binding;
}

// Placement: positions and angles within the world, scales by magnitude within kSizeRange (a
// negative scale mirrors). Far beyond that Bullet's broadphase breaks, and freed memory is reused.
Vec3 ReadPlacement(const json& value, const std::string& file, const std::string& path, const char* key,
                   bool magnitude, NumberRange range) {
    std::string expected = "expected [x, y, z]";
    if (!value.is_array() || value.size() != 3) throw ContentError(file, path, key, expected);
    std::ostringstream bounds;
    bounds << (magnitude ? ", each of a size from " : ", each from ") << range.low << " to " << range.high;
    Vec3 v;
    float* out = &v.x;
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) throw ContentError(file, path, key, expected);
        double number = value[i].get<double>();
        // With `magnitude` set, -2 is tested as 2 but stored as -2. The test is on the double,
        // before the narrowing to float.
        double checked = magnitude ? std::fabs(number) : number;
        if (!std::isfinite(number) || checked < range.low || checked > range.high)
            throw ContentError(file, path, key, expected + bounds.str());
        out[i] = static_cast<float>(number);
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
    // The root counts as depth 0, so 64 levels of children below it pass and the next one throws.
    if (depth > kMaxDepth)
        throw ContentError(file, parentPath, "children", "objects nest deeper than 64 levels");
    if (!node.is_object()) throw ContentError(file, parentPath, "", "an object must be a JSON object");
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw ContentError(file, parentPath, "name", "every object needs a non-empty name");
    std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    // Paths join names with '/', so an object named "Door/Handle" could not be told from a Handle
    // under Door.
    if (name->get_ref<const std::string&>().find('/') != std::string::npos)
        throw ContentError(file, path, "name", "a name cannot contain '/'");

    SceneObject* object;
    if (auto source = node.find("template"); source != node.end()) {
        if (!source->is_string()) throw ContentError(file, path, "template", "expected a template name");
        const Template* found;
        try {
            // GetTemplate reads and checks the file on first use; BuildTree then makes this node's
            // own tree from it. TemplateChainError derives from ContentError, so it must be caught
            // first to get through unwrapped.
            found = &content.GetTemplate(source->get<std::string>());
        } catch (const TemplateChainError&) {
            throw;
        } catch (const ContentError& error) {
            throw ContentError(file, path, "template", error.what());
        }
        object = found->BuildTree(scene, parent);
        // The instance takes the node's name in place of the template's. What follows is laid over
        // the template: tag, active and placement replace its values, components and children are
        // added to it.
        object->SetName(name->get<std::string>());
    } else {
        object = scene.CreateObject(name->get<std::string>(), parent);
    }

    // nlohmann::json iterates keys in sorted order, whatever the file's order, so children are
    // built before the object's own components and are also checked first in ResolveReferences.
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

// Only the keys present are set, so an object built from a template keeps the placement BuildTree
// gave it for the others. Angles share the range of positions.
void ObjectBuilder::ApplyPlacement(const json& node, SceneObject& object, const std::string& path) {
    // Placement in a file is local to the parent, as a scene editor stores it.
    if (auto it = node.find("position"); it != node.end())
        object.transform.SetLocalPosition(ReadPlacement(*it, file, path, "position", false, kPositionRange));
    if (auto it = node.find("rotation"); it != node.end())
        object.transform.SetLocalEulerAngles(
            ReadPlacement(*it, file, path, "rotation", false, kPositionRange));
    if (auto it = node.find("scale"); it != node.end())
        object.transform.SetLocalScale(ReadPlacement(*it, file, path, "scale", true, kSizeRange));
}

void ObjectBuilder::BuildComponent(const json& node, SceneObject& object, const std::string& path) {
    if (!node.is_object()) throw ContentError(file, path, "components", "a component must be a JSON object");
    auto typeName = node.find("type");
    if (typeName == node.end() || !typeName->is_string())
        throw ContentError(file, path, "type", "every component needs a \"type\"");
    const TypeInfo* type = content.GetRegistry().Find(typeName->get<std::string>());
    // An asset class is refused because the cast below treats the new instance as a Behaviour.
    if (!type || type->isAsset)
        throw ContentError(file, path, "type", "unknown component '" + typeName->get<std::string>() + "'");
    auto created = type->create();
    // Ownership passes to the object through Attach. `component` stays as a plain pointer for the
    // field reads and the two lists, so the object must live until ResolveReferences is done.
    auto* component = static_cast<Behaviour*>(created.release());
    object.Attach(std::unique_ptr<Behaviour>(component));
    built.emplace_back(component, path);
    for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        std::string fieldName = type->name + "." + key;
        // Handled ahead of the registered fields, so a field called "enabled" could not be set
        // from content.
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
    // Without a scope root, paths start at the scene. With one they are relative to it: if the
    // root is Door, "Handle" names the Handle below it and "." names Door itself.
    if (!scopeRoot) return scene.FindPath(path);
    return path == "." ? scopeRoot : scopeRoot->FindDescendant(path);
}

void ObjectBuilder::ResolveReferences(SceneObject* scopeRoot) {
    // All references are assigned before the first check runs, so a check can rely on them being
    // set. A ContentError thrown by Fail inside the resolver is not an invalid_argument, so it
    // passes the catch below with its text unchanged.
    for (const Deferred& item : deferred) {
        ReferenceResolver resolver{
            [&](const json& value, const FieldInfo&) { return Resolve(item, value, scopeRoot); }};
        try {
            ReadField(*item.field, item.component, *item.value, resolver);
        } catch (const std::invalid_argument& problem) {
            Fail(item, problem.what());
        }
    }
    deferred.clear();
    for (const auto& [component, path] : built) {
        const TypeInfo* type = component->Type();
        if (!type || !type->check) continue;
        std::optional<ContentFault> fault = type->check(*component);
        if (!fault) continue;
        if (fault->object) throw ContentError(file, fault->object->Path(), fault->field, fault->problem);
        throw ContentError(file, path, type->name + "." + fault->field, fault->problem);
    }
    built.clear();
}

void ObjectBuilder::Fail(const Deferred& item, const std::string& problem) const {
    throw ContentError(file, item.objectPath,
                       std::string(item.component->TypeName()) + "." + item.field->name, problem);
}

Tracked* ObjectBuilder::Resolve(const Deferred& item, const json& value, SceneObject* scopeRoot) const {
    // Tested first because a binding's value is an object, while the other kinds need a string.
    // Null does not arrive here; ReadElement deals with it before calling the resolver.
    if (item.field->kind == FieldKind::Binding) return ResolveBinding(item, value, scopeRoot);
    if (!value.is_string()) Fail(item, "expected a name");
    const std::string& name = value.get_ref<const std::string&>();
    switch (item.field->kind) {
        case FieldKind::Template:
        case FieldKind::Clip:
        case FieldKind::Asset:
            return ResolveContent(item, name);
        default:
            return ResolveInScene(item, name, scopeRoot);
    }
}

Tracked* ObjectBuilder::ResolveBinding(const Deferred& item, const json& value,
                                       SceneObject* scopeRoot) const {
    // ReadElement has made sure the value is an object, and later reads "call" without a test of
    // its own on the strength of this loop.
    for (const char* key : {"target", "type", "call"})
        if (!value.contains(key) || !value[key].is_string())
            Fail(item, std::string("a binding needs a string \"") + key + "\"");
    const std::string& path = value["target"].get_ref<const std::string&>();
    const std::string& typeName = value["type"].get_ref<const std::string&>();
    const std::string& call = value["call"].get_ref<const std::string&>();
    SceneObject* target = FindObject(scopeRoot, path);
    if (!target) Fail(item, "no object at '" + path + "'");
    for (const auto& component : target->Components()) {
        // Of two components with this class name only the first is reached, since each path after
        // this line throws or returns.
        if (component->TypeName() != typeName) continue;
        const OperationInfo* operation = component->Type()->FindOperation(call);
        if (!operation) Fail(item, "'" + typeName + "' has no operation '" + call + "'");
        if (operation->takesInt != value.contains("arg"))
            Fail(item, operation->takesInt ? "the operation takes an integer \"arg\""
                                           : "the operation takes no \"arg\"");
        return component.get();
    }
    Fail(item, "no '" + typeName + "' on '" + path + "'");
}

Tracked* ObjectBuilder::ResolveContent(const Deferred& item, const std::string& name) const {
    Tracked* found = nullptr;
    try {
        // Items load on first use, so a bad file is reported at the field that names it, with that
        // file's own error line inside the message. The const_casts are there to fit the common
        // Tracked pointer.
        if (item.field->kind == FieldKind::Template)
            found = const_cast<Template*>(&content.GetTemplate(name));
        else if (item.field->kind == FieldKind::Clip)
            found = const_cast<AudioClip*>(&content.GetClip(name));
        else
            found = &content.GetAsset(name);
    } catch (const ContentError& error) {
        Fail(item, error.what());
    }
    // GetAsset returns whatever class the asset's file names, so the field has to accept it; for
    // templates and clips the kind alone settles the class.
    if (item.field->kind == FieldKind::Asset && !item.field->accepts(found))
        Fail(item, "asset '" + name + "' is of another class");
    return found;
}

Tracked* ObjectBuilder::ResolveInScene(const Deferred& item, const std::string& path,
                                       SceneObject* scopeRoot) const {
    SceneObject* target = FindObject(scopeRoot, path);
    if (!target) Fail(item, "no object at '" + path + "'");
    // An object field takes the object itself. A component field takes the first component in the
    // object's list that is not destroyed and that the field accepts, so a path cannot pick out a
    // second one of the same class.
    if (item.field->kind == FieldKind::Object) return target;
    for (const auto& component : target->Components())
        if (!component->IsDestroyed() && item.field->accepts(component.get())) return component.get();
    Fail(item, "no component of the field's class on '" + path + "'");
}

}  // namespace engine
