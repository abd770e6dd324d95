#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/FrameReport.h"
#include "engine/ads/AdOverlay.h"
#include "engine/input/InputScript.h"

namespace engine {
class Engine;
class GlRenderer;
class HouseAdService;
class SdlInput;
class SettingsStore;
class Window;
struct PlatformEvent;
}  // namespace engine

namespace app {

/// The `toybox` program: builds the engine with its real parts (SQLite settings, SDL audio, the
/// house-ad service, the content folder), then plays in a window or headless, as the options say.
class App {
public:
    /// Puts the opened settings store inside another, which a platform uses to see every write.
    using SettingsWrapper =
        std::function<std::unique_ptr<engine::SettingsStore>(std::unique_ptr<engine::SettingsStore>)>;

    explicit App(AppOptions options, SettingsWrapper wrapSettings = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs to the end; the process exit code.
    int Run();

    /// For a platform that drives the frames itself (a browser calls back once a frame), in two
    /// steps it may run apart: builds the engine and loads the first scene, then opens the window
    /// (the renderer, the font's glyphs). Each is false with a message on stderr when it cannot.
    bool Start();
    bool OpenWindow();
    /// Plays one frame: events, a step of the elapsed time, drawing. Unfocused, it waits up to a
    /// tenth of a second for an event when `mayWait`. False once the app should quit.
    bool PlayFrame(bool mayWait);
    engine::Engine& GetEngine() { return *engine; }
    /// The player left the game (its page or window went out of sight or lost focus), or came
    /// back: sound off and frames stopped while away, and the scene told (it may pause).
    void SetAway(bool away);

    /// The content folder: --content, else "content" beside the executable or above it, else in
    /// the working folder.
    static std::filesystem::path FindContent(const std::string& given,
                                             const std::filesystem::path& executable);

private:
    bool OpenDisplay();
    int RunHeadless();
    int RunWindowed();
    /// Hands one event to the ad panel, the recorder and the engine; false when the app should quit.
    bool Deliver(const engine::PlatformEvent& event);
    /// Delivers the --input events of `frame` as if the player had made them.
    void FeedScript(int frame);
    /// One frame of the engine, after ending a press that an advertisement has covered.
    void StepEngine(double seconds);
    /// Draws the frame; with --stats, notes its cost under the frame number `frame`.
    void Draw(int frame);
    bool Finish();

    AppOptions options;
    SettingsWrapper wrapSettings;
    std::unique_ptr<engine::Engine> engine;
    engine::HouseAdService* ads = nullptr;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<engine::SdlInput> events;
    std::chrono::steady_clock::time_point last;
    int frames = 0;
    engine::AdOverlay overlay;
    std::optional<engine::InputScript> script;
    size_t scriptNext = 0;  // the first event of the script not yet played
    engine::InputScript recording;
    FrameReport report;
    double lastStepMs = 0;
    bool quit = false;
    bool focused = true;
    bool drawAway = false;  // the frame that shows the scene as the player left is still to draw
};

}  // namespace app
