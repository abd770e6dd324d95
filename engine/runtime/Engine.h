#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/audio/AudioOutput.h"
#include "engine/math/Vec.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Time.h"
#include "engine/store/SettingsStore.h"

namespace engine {

class Content;
class Input;
class Scene;

/// What an Engine is made of; anything left empty gets the headless default.
struct EngineOptions {
    std::filesystem::path contentDir = "content";
    std::unique_ptr<SettingsStore> settings;  ///< default: in memory
    std::unique_ptr<AudioOutput> audio;       ///< default: a recorder that plays nothing
    std::unique_ptr<AdService> ads;           ///< default: none (no interstitial ever loads)
    Vec2 screenSize{1080, 1920};
    /// Registers the game's classes (the engine's own are registered before it).
    std::function<void(Registry&)> registerTypes;
};

/// The headless engine: the current scene, the clock, input, settings, audio and content. One
/// Engine::Step is one frame; tests call it by hand with a fixed frame time.
class Engine final : public SceneHost {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Advances one frame of `frameSeconds` (see Scene.h for the order within it).
    void Step(double frameSeconds);

    /// Requests `name` to replace the current scene at the end of this frame. A name that no scene
    /// bears is refused with one log line; returns whether the request was taken.
    bool LoadScene(std::string_view name) override;
    /// Requests a fresh load of the current scene at the end of this frame.
    void ReloadScene() override;
    bool LoadRequested() const override { return !requestedScene.empty(); }
    void Quit() override { quitRequested = true; }
    /// A behaviour asked for the end of the game (Back in the main menu).
    bool QuitRequested() const { return quitRequested; }
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return time.IsPaused(); }
    /// True: the player left the game (its page or window went out of sight or lost focus); every
    /// sound stops and the scene's behaviours hear of it (Behaviour::Interrupted), which may pause
    /// the game. False: they are back, and the sound with them unless the game is paused. Between
    /// frames; the platform runs no frame while the player is away.
    void SetAway(bool away);
    bool IsAway() const { return away; }
    /// Loads `name` now, outside any frame (start-up and tests); false when refused.
    bool LoadSceneNow(std::string_view name);
    /// The scene playing now, or null before the first load.
    Scene* CurrentScene() const { return scene.get(); }
    /// Called with the scene's name after every load.
    std::function<void(const std::string&)> onSceneLoaded;

    /// Queues `work` for the start of the next frame; safe from any thread.
    void PostToMainThread(std::function<void()> work);

    Registry& GetRegistry() { return registry; }
    Content& GetContent() { return *content; }
    Input& GetInput() { return *input; }
    SettingsStore& Settings() { return *settings; }
    AudioOutput& Audio() { return *audio; }
    /// The interstitial service, or null when the engine has none.
    AdService* Ads() { return ads.get(); }
    const Time& GetTime() const { return time; }
    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 size) { screenSize = size; }
    /// What the platform keeps clear of notches and rounded corners; controls stay inside it.
    ScreenInsets SafeArea() const { return safeArea; }
    void SetSafeArea(ScreenInsets insets) { safeArea = insets; }

private:
    void RunMainThreadWork();
    /// Whether a scene bears `name`; one log line when none does.
    bool KnowsScene(std::string_view name) const;
    bool Replace(const std::string& name);
    void StartLoadedScene();

    Registry registry;
    std::unique_ptr<Content> content;
    std::unique_ptr<Input> input;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<Scene> scene;
    Time time;
    Vec2 screenSize;
    ScreenInsets safeArea;
    SceneContext context;        // what every scene is handed: refers to the members above
    std::string requestedScene;  // empty: no load requested
    bool away = false;
    bool quitRequested = false;
    std::mutex mainThreadMutex;
    std::vector<std::function<void()>> mainThreadWork;
};

}  // namespace engine
