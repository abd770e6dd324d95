#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class AudioClip;
class Engine;
class Scene;
class Template;

/// The game's content folder: scenes/NAME.json, templates/NAME.json, assets/NAME.json,
/// sounds/NAME.wav and config.json. Templates, assets and clips are loaded once, on first use, and
/// live as long as the engine. Names are looked up in the folder's own listing, so no name from a
/// file can reach outside the folder.
class Content {
public:
    Content(Engine& engine, std::filesystem::path root);
    ~Content();

    const std::filesystem::path& Root() const { return root; }
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;

    /// Builds the scene `name` without running any behaviour; throws ContentError on bad content.
    std::unique_ptr<Scene> BuildScene(std::string_view name);
    /// Throw ContentError when the item does not exist or is bad.
    const Template& GetTemplate(std::string_view name);
    const AudioClip& GetClip(std::string_view name);
    Asset& GetAsset(std::string_view name);

    /// A value of config.json, or `fallback` when it is absent or of another type.
    std::string ConfigString(std::string_view key, std::string_view fallback = "") const;
    double ConfigNumber(std::string_view key, double fallback) const;

    Engine& GetEngine() const { return engine; }

private:
    std::filesystem::path Listed(std::string_view folder, std::string_view name,
                                 std::string_view extension) const;

    Engine& engine;
    std::filesystem::path root;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
    std::map<std::string, std::string, std::less<>> configStrings;
    std::map<std::string, double, std::less<>> configNumbers;
};

}  // namespace engine
