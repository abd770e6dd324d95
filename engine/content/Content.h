#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Config.h"

namespace engine {

class Asset;
class AudioClip;
class Registry;
class Scene;
struct SceneContext;
class Template;

/// The game's content folder: scenes/NAME.json, templates/NAME.json, assets/NAME.json,
/// sounds/NAME.wav and config.json. Templates, assets and clips are loaded once, on first use, and
/// live as long as the content. Scenes are built for `context`, which outlives the content. Names are looked
/// up in the folder's own listing, so no name from a file can reach outside the folder.
class Content {
public:
    Content(const SceneContext& context, std::filesystem::path root);
    ~Content();

    const std::filesystem::path& Root() const { return root; }
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;

    /// Builds the scene `name` without running any behaviour; throws ContentError on bad content.
    std::unique_ptr<Scene> BuildScene(std::string_view name);
    /// Throw ContentError when the item does not exist or is bad. A template is read and checked
    /// here on first use, and remembered good or bad.
    const Template& GetTemplate(std::string_view name);
    /// The template `name`, not yet read: it is read and checked when first built (or asked for
    /// its placement). Throws ContentError when there is no such template file.
    Template& FindTemplate(std::string_view name);
    const AudioClip& GetClip(std::string_view name);
    Asset& GetAsset(std::string_view name);

    /// The values of config.json (none when it is absent or bad: one log line).
    const Config& GetConfig() const { return config; }

    /// The classes content may name.
    Registry& GetRegistry() const;

    /// Marks `entry` as being built for as long as it lives; throws TemplateChainError when the
    /// template is being built already (templates that include each other) or the chain of
    /// templates within templates is too deep.
    class TemplateNesting {
    public:
        TemplateNesting(Content& content, const Template& entry);
        ~TemplateNesting();
        TemplateNesting(const TemplateNesting&) = delete;
        TemplateNesting& operator=(const TemplateNesting&) = delete;

    private:
        Content& content;
    };

private:
    /// Reads and checks the template's file; throws ContentError when it is bad.
    void CheckTemplate(Template& entry);
    std::filesystem::path Listed(std::string_view folder, std::string_view name,
                                 std::string_view extension) const;

    const SceneContext& context;
    std::filesystem::path root;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
    Config config;
    std::vector<const Template*> building;  // the templates being built, outermost first
};

}  // namespace engine
