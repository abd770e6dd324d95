#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"

namespace testing_support {

/// The repository's own content folder.
std::filesystem::path RepoContent();
/// The names of the scenes it ships, sorted: for tests that take one scene a case.
std::vector<std::string> ShippedScenes();

/// A content folder written by one test and removed after it.
class ScratchContent {
public:
    ScratchContent();
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    /// Writes `text` to `relative` ("scenes/A.json"), creating folders.
    void Write(const std::string& relative, std::string_view text) const;
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

struct TestEngineOptions {
    std::filesystem::path content = RepoContent();
    engine::Vec2 screenSize{1080, 1920};
    /// Extra classes for the test (the game's are always registered).
    std::function<void(engine::Registry&)> registerTypes{};
    std::unique_ptr<engine::SettingsStore> settings{};
    std::unique_ptr<engine::AdService> ads{};
};

/// An engine as a test drives it: fixed 1/60 s frames, recorded audio, captured log, and helpers
/// that press the screen the way a finger does.
class TestEngine {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestEngine(TestEngineOptions options = {});

    engine::Engine& Get() { return *engine; }
    engine::Scene& Scene() { return *engine->CurrentScene(); }
    engine::RecordingAudioOutput& Audio() { return *audio; }
    engine::LogCapture& Log() { return log; }

    bool Load(std::string_view sceneName) { return engine->LoadSceneNow(sceneName); }
    std::string SceneName() const;

    void Frames(int count, double seconds = kFrame);
    /// Steps whole frames until at least `seconds` of game time have passed.
    void Seconds(double seconds);

    /// Where the main camera shows the world point `world`, in window pixels; fails the test when
    /// the scene has no main camera.
    engine::Vec2 ScreenPoint(engine::Vec3 world);
    /// Finger down at `point` (window pixels) for one frame, then up.
    void Tap(engine::Vec2 point);
    /// Taps the centre of the UI element at `path`; fails the test if it is not on screen.
    void TapUi(std::string_view path);
    /// The centre of the UI element at `path` on screen; fails the test if it is hidden.
    engine::Vec2 UiCenter(std::string_view path);
    /// A finger as a phone reports it, queued for the next frame: a touch, and for finger 1 the
    /// primary pointer too.
    void Finger(engine::PointerAction action, engine::Vec2 point, int finger = 1);
    /// Plays a script of events (frames counted from the call), stepping until its last frame.
    void Play(const engine::InputScript& script);

    /// The object at `path`, active or not; null when there is none.
    engine::SceneObject* Object(std::string_view path) { return Scene().FindPath(path); }

private:
    engine::LogCapture log;  // first, so it sees everything the engine says
    engine::RecordingAudioOutput* audio = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
