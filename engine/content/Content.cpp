/*
 * Finds content files under the root folder by plain name, parses them and turns them into scenes,
 * templates, clips and assets. Listed gives the path and, for JSON, ParseFile gives the tree;
 * scenes and templates then go through an ObjectBuilder, while assets are filled field by field
 * here. Templates, clips and assets sit in maps of owned pointers, so a returned reference stays
 * good as the maps grow; scenes are built anew on each call. Bad content surfaces as ContentError,
 * except in config.json, where it is only logged.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/content/internal/FieldCodec.h"
#include "engine/content/internal/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"

namespace engine {
namespace {

using nlohmann::json;

// `path` is opened, while `shown` goes into error lines. An empty file gives empty text, which the
// parser refuses, so it ends as malformed JSON.
json ParseFile(const std::filesystem::path& path, const std::string& shown) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shown, "", "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& error) {
        // Not only syntax: a number too large for a double is refused here too.
        throw ContentError(shown, "", "", std::string("malformed JSON: ") + error.what());
    }
}

// Names are matched against the folder's own listing, never joined into a path as given.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

// A missing config.json leaves the config empty. A bad one is logged instead of thrown, so the
// content still opens; parsing and the object test come before the first Set, so no half-read
// values remain.
Content::Content(const SceneContext& context_, std::filesystem::path root_)
    : context(context_), root(std::move(root_)) {
    std::filesystem::path configFile = root / "config.json";
    if (!std::filesystem::exists(configFile)) return;
    try {
        json values = ParseFile(configFile, "config.json");
        if (!values.is_object()) throw ContentError("config.json", "", "", "expected a JSON object");
        for (const auto& [key, value] : values.items()) {
            // Numbers are stored as double, so 3 becomes 3.0; booleans, null, lists and nested
            // objects are skipped without a message.
            if (value.is_string()) config.Set(key, value.get<std::string>());
            if (value.is_number()) config.Set(key, value.get<double>());
        }
    } catch (const ContentError& error) {
        Log(error.what());
    }
}

// Defined here, where Template, AudioClip and Asset are complete types: the header only declares
// them, and the maps' unique_ptrs must delete them.
Content::~Content() = default;

Registry& Content::GetRegistry() const {
    return context.registry;
}

// An empty path means not found, and callers word their own error. The error_code form of
// is_regular_file makes a missing folder count as absent instead of throwing; a directory named
// like the file is refused too.
std::filesystem::path Content::Listed(std::string_view folder, std::string_view name,
                                      std::string_view extension) const {
    if (!IsPlainName(name)) return {};
    std::filesystem::path candidate = root / folder / (std::string(name) + std::string(extension));
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) return {};
    // The file's own name must match exactly (no case folding by the file system).
    if (candidate.filename().string() != std::string(name) + std::string(extension)) return {};
    return candidate;
}

bool Content::HasScene(std::string_view name) const {
    return !Listed("scenes", name, ".json").empty();
}

std::vector<std::string> Content::SceneNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / "scenes", error))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

Content::TemplateNesting::TemplateNesting(Content& content_, const Template& entry) : content(content_) {
    // Deep enough for any real content, shallow enough that a long chain cannot exhaust the stack.
    constexpr size_t kMaxTemplateNesting = 16;
    std::vector<const Template*>& chain = content.building;
    // With A and B in the chain, entering A again is a cycle and reads "A -> B -> A". Either
    // failure implies a non-empty chain, so front() is valid; the error names the outermost
    // template's file.
    bool cycle = std::find(chain.begin(), chain.end(), &entry) != chain.end();
    if (cycle || chain.size() >= kMaxTemplateNesting) {
        std::string names;
        for (const Template* outer : chain)
            names += outer->Name() + " -> ";
        names += entry.Name();
        throw TemplateChainError(
            chain.front()->File(), "", "template",
            cycle ? "templates include each other: " + names : "templates nest deeper than 16: " + names);
    }
    // Pushed only after the checks: when the constructor throws, the destructor does not run, so
    // nothing would pop an entry pushed earlier.
    chain.push_back(&entry);
}

Content::TemplateNesting::~TemplateNesting() {
    content.building.pop_back();
}

std::unique_ptr<Scene> Content::BuildScene(std::string_view name) {
    std::string shown = "scenes/" + std::string(name) + ".json";
    std::filesystem::path file = Listed("scenes", name, ".json");
    if (file.empty()) throw ContentError(shown, "", "", "no such scene");
    json tree = ParseFile(file, shown);
    if (!tree.is_object() || !tree.contains("objects") || !tree["objects"].is_array())
        throw ContentError(shown, "", "objects", "a scene is a JSON object with a list \"objects\"");
    for (const auto& [key, value] : tree.items())
        if (key != "objects") throw ContentError(shown, "", key, "unknown scene key");
    auto scene = std::make_unique<Scene>(context, std::string(name));
    ObjectBuilder builder(*this, *scene, shown);
    for (const json& node : tree["objects"])
        builder.Build(node, nullptr);
    // Runs after the last object is built, so a reference may name an object further down the
    // file. The builder keeps pointers into `tree`, which must live until here. The null scope
    // makes paths start at the scene.
    builder.ResolveReferences(nullptr);
    return scene;
}

const Template& Content::GetTemplate(std::string_view name) {
    // May return a template whose check is still running further up the stack; that lets a
    // template's own fields refer to it.
    if (auto it = templates.find(name); it != templates.end()) return *it->second;
    std::string shown = "templates/" + std::string(name) + ".json";
    std::filesystem::path file = Listed("templates", name, ".json");
    if (file.empty()) throw ContentError(shown, "", "", "no template '" + std::string(name) + "'");
    auto loaded = std::make_unique<Template>(*this, std::string(name), shown);
    loaded->tree->root = ParseFile(file, shown);
    const json& rootNode = loaded->tree->root;
    auto rootName = rootNode.find("name");
    if (!rootNode.is_object() || rootName == rootNode.end() || *rootName != name)
        throw ContentError(shown, "", "name", "the root object must be named '" + std::string(name) + "'");
    Template& entry = *loaded;
    // Listed before it is checked, so templates that name each other do not recurse forever.
    templates.emplace(std::string(name), std::move(loaded));
    try {
        TemplateNesting nesting(*this, entry);
        // The check is a trial build in a scene that is dropped at the end of the block, so the
        // root's placement is copied out while `checked` is still alive. Paths resolve from the
        // template's root, not from the scene.
        Scene scratch(context, "template check");
        ObjectBuilder builder(*this, scratch, shown);
        SceneObject* checked = builder.Build(rootNode, nullptr);
        builder.ResolveReferences(checked);
        entry.rootPosition = checked->transform.LocalPosition();
        entry.rootRotation = checked->transform.LocalRotation();
        entry.rootScale = checked->transform.LocalScale();
    } catch (const ContentError&) {
        // Erasing frees the object behind `entry`. The next request for this name reads and checks
        // the file again.
        templates.erase(std::string(name));
        throw;
    }
    return entry;
}

const AudioClip& Content::GetClip(std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) return *it->second;
    std::string shown = "sounds/" + std::string(name) + ".wav";
    std::filesystem::path file = Listed("sounds", name, ".wav");
    if (file.empty()) throw ContentError(shown, "", "", "no sound '" + std::string(name) + "'");
    std::string problem;
    auto clip = AudioClip::LoadWav(file, problem);
    if (!clip) throw ContentError(shown, "", "", problem);
    return *clips.emplace(std::string(name), std::move(clip)).first->second;
}

Asset& Content::GetAsset(std::string_view name) {
    if (auto it = assets.find(name); it != assets.end()) return *it->second;
    std::string shown = "assets/" + std::string(name) + ".json";
    std::filesystem::path file = Listed("assets", name, ".json");
    if (file.empty()) throw ContentError(shown, "", "", "no asset '" + std::string(name) + "'");
    json tree = ParseFile(file, shown);
    if (!tree.is_object() || !tree.contains("type") || !tree["type"].is_string())
        throw ContentError(shown, "", "type", "an asset is a JSON object with a \"type\"");
    const TypeInfo* type = context.registry.Find(tree["type"].get<std::string>());
    // The isAsset test is what makes the static_cast below valid, since the registry also holds
    // component classes.
    if (!type || !type->isAsset) throw ContentError(shown, "", "type", "unknown asset class");
    std::unique_ptr<Asset> asset(static_cast<Asset*>(type->create().release()));
    asset->name = std::string(name);
    for (const auto& [key, value] : tree.items()) {
        if (key == "type") continue;
        const FieldInfo* field = type->FindField(key);
        if (!field) throw ContentError(shown, "", type->name + "." + key, "unknown field");
        try {
            ReadField(*field, asset.get(), value, {});
        } catch (const std::exception& problem) {
            throw ContentError(shown, "", type->name + "." + key, problem.what());
        }
    }
    // Checked once all fields are in and before the emplace, so a rejected asset is destroyed and
    // not cached.
    if (type->check)
        if (std::optional<ContentFault> fault = type->check(*asset))
            throw ContentError(shown, "", type->name + "." + fault->field, fault->problem);
    return *assets.emplace(std::string(name), std::move(asset)).first->second;
}

}  // namespace engine
