/*
 * Runs the program from parsed options to an exit code. Start finds the content folder, builds the
 * engine with its settings, audio and advertisements, seeds the random generator and loads the
 * first scene; OpenDisplay adds the font, window and renderer, so it must come after Start. Frames
 * then pass through a headless loop with a fixed step or through PlayFrame with measured time.
 * Player events and scripted ones meet in Deliver, which may hand them to the ad panel before the
 * engine's input. Finish writes the requested files once the frames are over.
 */
#include "app/App.h"

#include <SDL.h>
#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/SceneDump.h"
#include "engine/ads/HouseAdService.h"
#include "engine/backend/Font.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlAudioOutput.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/Window.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/shell/HouseAds.h"

namespace app {
namespace {

// Nothing comes back when the file cannot be opened, so a caller can tell that from an empty file,
// which gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes all of `bytes` to `fd`; false with errno set when the disk takes less.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal that interrupts the call before a byte is written is no failure: the same bytes
        // are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        // The system may take fewer bytes than offered. With 10 offered and 4 taken, the next
        // round offers the remaining 6.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writes `bytes` to `path` whole or not at all: into a file beside it, synced to the disk, then
// renamed over it, so a failed write (a full disk) leaves the earlier file as it was. A path that
// is not a regular file (a device, a pipe) is written in place. A failure is one line on stderr.
bool WriteFile(const std::string& path, std::string_view bytes) {
    struct stat existing {};
    // A path that does not exist yet makes stat fail, so it counts as a regular file and goes
    // through the temporary one.
    bool inPlace = ::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
    // The temporary file sits in the same folder because a rename replaces a file in one step only
    // within one file system; the process id keeps two running programs from sharing a name.
    std::string target = inPlace ? path : path + ".tmp-" + std::to_string(::getpid());
    int flags = O_WRONLY | O_CLOEXEC | (inPlace ? 0 : O_CREAT | O_TRUNC | O_NOFOLLOW);
    int fd = ::open(target.c_str(), flags, 0666);
    // The sync comes before the rename, so the new name never points at contents the disk has not
    // confirmed. Devices and pipes skip it, as many of them cannot be synced.
    bool ok = fd >= 0 && WriteAll(fd, bytes) && (inPlace || ::fsync(fd) == 0);
    // Kept now, because the close and unlink calls below may overwrite errno before the message is
    // printed.
    int error = errno;
    // Some file systems report a failed write only on close. That counts as the error only if
    // nothing failed earlier, so the first cause is the one printed.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !inPlace && ::rename(target.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    // Removed only when this call opened it: if the open failed, whatever bears that name was not
    // written here.
    if (!ok && !inPlace && fd >= 0) ::unlink(target.c_str());
    if (!ok) std::cerr << "toybox: cannot write " << path << ": " << std::strerror(error) << "\n";
    return ok;
}

// Encodes four bytes a pixel in rows of width * 4 bytes, so a 540 pixel row takes 2160. The
// library hands over the PNG in pieces, which the callback appends to the string; an empty result
// means failure.
std::string EncodePng(const std::vector<uint8_t>& pixels, int width, int height) {
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4)) png.clear();
    return png;
}

// An empty path on failure makes FindContent skip its climb and fall back to the working folder.
std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace

// Only stores its arguments; the engine is null until Start, and the window until OpenDisplay.
App::App(AppOptions options_, SettingsWrapper wrap)
    : options(std::move(options_)), wrapSettings(std::move(wrap)) {}

App::~App() {
    renderer.reset();  // GL objects go while the context lives
    // The engine owns the SDL audio output, so it must go before SDL_Quit shuts the library down.
    engine.reset();
    window.reset();
    SDL_Quit();
}

// Climbs from the executable's folder towards the root and takes the first "content" that holds
// "scenes". For /opt/toy/bin/toybox it tries /opt/toy/bin/content, then /opt/toy/content, and so
// on. A given folder and the last fallback are returned unchecked; Start tests them.
std::filesystem::path App::FindContent(const std::string& given, const std::filesystem::path& executable) {
    if (!given.empty()) return given;
    std::error_code error;
    for (std::filesystem::path at = executable.parent_path(); !at.empty(); at = at.parent_path()) {
        if (std::filesystem::is_directory(at / "content" / "scenes", error)) return at / "content";
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (at == at.parent_path()) break;
    }
    return std::filesystem::current_path(error) / "content";
}

bool App::Start() {
    engine::ShowDebugLog(options.debugLog);
    std::filesystem::path content = FindContent(options.contentDir, ExecutablePath());
    if (!std::filesystem::is_directory(content / "scenes")) {
        std::cerr << "toybox: no content folder at " << content << " (use --content DIR)\n";
        return false;
    }
    engine::EngineOptions engineOptions;
    engineOptions.contentDir = content;
    engineOptions.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    engineOptions.registerTypes = [](engine::Registry& registry) { game::RegisterGameTypes(registry); };
    // A given data folder wins in both modes. A headless run without one leaves the store null,
    // which also skips the wrapper below and keeps the player's own settings file untouched.
    if (!options.dataDir.empty())
        engineOptions.settings =
            engine::OpenSqliteSettingsStore(std::filesystem::path(options.dataDir) / "settings.db");
    else if (!options.headless)
        engineOptions.settings = engine::OpenSqliteSettingsStore(engine::DefaultSettingsFile());
    if (wrapSettings && engineOptions.settings)
        engineOptions.settings = wrapSettings(std::move(engineOptions.settings));
    // A headless run plays its sounds into SDL's dummy device unless told otherwise: no speakers,
    // no sound-card errors, the same mixing.
    if (options.headless && SDL_getenv("SDL_AUDIODRIVER") == nullptr)
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    engineOptions.audio = std::make_unique<engine::SdlAudioOutput>();
    auto house =
        std::make_unique<engine::HouseAdService>(engine::HouseAdService::Options{1.0, options.offline});
    // A borrowed pointer: the engine takes ownership on the next line, so it is valid only while
    // the engine lives.
    ads = house.get();
    engineOptions.ads = std::move(house);
    engine = std::make_unique<engine::Engine>(std::move(engineOptions));
    // The creatives are read through the engine's content, so this has to wait until the engine
    // exists.
    ads->SetCreatives(game::HouseAds::Load(engine->GetContent()));
    // SDL 2 tells nothing of notches; a phone's page passes its insets in, the command line too.
    const auto& [left, top, right, bottom] = options.safeArea;
    engine->SetSafeArea({static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                         static_cast<float>(bottom)});
    engine->onSceneLoaded = [](const std::string& name) {
        std::cout << "loaded scene " << name << std::endl;
    };

    // Headless runs repeat exactly: a fixed seed unless one is given; windowed play varies.
    uint32_t seed =
        options.seed.value_or(options.headless ? 0u : static_cast<uint32_t>(SDL_GetPerformanceCounter()));
    // Seeded before the first scene loads, so that random choices made during loading repeat with
    // the seed too.
    engine::Random::Seed(seed);

    // A bad script ends the start before any scene loads. The preset error text serves for a file
    // that cannot be read; otherwise Parse is handed the same string to explain itself.
    if (!options.inputFile.empty()) {
        std::optional<std::string> text = ReadFile(options.inputFile);
        std::string error = text ? "" : "cannot be read";
        if (text) script = engine::InputScript::Parse(*text, error);
        if (!script) {
            std::cerr << "toybox: " << options.inputFile << ": " << error << "\n";
            return false;
        }
    }
    if (!engine->LoadSceneNow(options.scene)) {
        std::cerr << "toybox: cannot load the scene '" << options.scene << "'\n";
        return false;
    }
    return true;
}

// Each step needs the one before: the renderer takes over the loaded font and needs the window's
// GL context. The font comes first, so a machine without one fails before a window appears.
bool App::OpenDisplay() {
    std::string searched;
    std::filesystem::path fontFile = engine::Font::FindDefault(searched);
    if (fontFile.empty()) {
        std::cerr << "toybox: no DejaVu Sans font found (install Debian's fonts-dejavu-core, or set "
                     "TOYBOX_FONT_DIR); "
                     "looked in "
                  << searched << "\n";
        return false;
    }
    std::string error;
    std::unique_ptr<engine::Font> font = engine::Font::Load(fontFile, error);
    if (!font) {
        std::cerr << "toybox: " << error << "\n";
        return false;
    }
    // No X server needed for a headless run: SDL draws into an EGL surface of its own.
    if (options.headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine::SdlInput::ConfigureHints();
    window = engine::Window::Open(
        {options.width, options.height, options.headless, true, "Toybox", options.gles}, error);
    if (!window) {
        std::cerr << "toybox: " << error << "\n";
        return false;
    }
    renderer = engine::GlRenderer::Create(std::move(font), window->IsGles(), error);
    if (!renderer) {
        std::cerr << "toybox: the renderer cannot start: " << error << "\n";
        return false;
    }
    // The real size in pixels can differ from the requested one, for example on a dense display,
    // and replaces the size Start gave the engine.
    engine->SetScreenSize(window->PixelSize());
    engine::LogDebug("toybox: drawing with " + window->Describe());
    return true;
}

// Help and the settings list are answered before Start, so they work without a content folder, a
// display or a sound device. Help wins when both are asked for.
int App::Run() {
    if (options.help) {
        std::cout << AppOptions::Usage(engine::DefaultSettingsFile().string());
        return 0;
    }
    if (options.printSettings) {
        std::filesystem::path file = options.dataDir.empty()
                                         ? engine::DefaultSettingsFile()
                                         : std::filesystem::path(options.dataDir) / "settings.db";
        for (const auto& [key, value] : engine::ReadStoredSettings(file))
            std::cout << key << "=" << value << "\n";
        return 0;
    }
    if (!Start()) return 1;
    return options.headless ? RunHeadless() : RunWindowed();
}

bool App::Deliver(const engine::PlatformEvent& event) {
    using Kind = engine::PlatformEvent::Kind;
    engine::Input& input = engine->GetInput();
    int frame = static_cast<int>(engine->GetTime().FrameCount());
    switch (event.kind) {
        case Kind::Quit:
            return false;
        case Kind::FocusLost:
            SetAway(true);
            return true;
        case Kind::FocusGained:
            SetAway(false);
            return true;
        case Kind::Pointer:
            // Scripted events in a windowed run come through here as well, so they are recorded
            // along with the player's own. A headless run adds nothing to the recording.
            if (!options.recordFile.empty() && !options.headless) {
                engine::InputScript::Event recorded;
                recorded.frame = frame;
                recorded.action = event.action;
                recorded.position = event.position;
                recording.Add(recorded);
            }
            // The ad panel sees the event first, and the scene's input gets it only when the panel
            // does not take it. Without a window, one pixel counts as one point.
            if (!overlay.Route(engine->Ads(), event.action, event.position, engine->ScreenSize(),
                               window ? window->PixelRatio() : 1.0f))
                input.QueuePointer(event.action, event.position);
            if (auto advertised = overlay.TakeOpenedScene()) engine->LoadScene(*advertised);
            return true;
        case Kind::Touch:
            // While the ad panel shows, fingers only lift: nothing new reaches the scene.
            if (!engine->Ads() || !engine->Ads()->Showing() || event.action == engine::PointerAction::Up)
                input.QueueTouch(event.touchId, event.action, event.position);
            return true;
        case Kind::Key: {
            if (!options.recordFile.empty() && !options.headless) {
                engine::InputScript::Event recorded;
                recorded.frame = frame;
                recorded.isKey = true;
                recorded.key = event.key;
                recorded.down = event.down;
                recording.Add(recorded);
            }
            // Back over an advertisement closes it, and nothing else; otherwise the scene's Back
            // rule (the game shell's) takes the key.
            if (event.key == "Escape" && event.down && overlay.Back(engine->Ads())) return true;
            input.QueueKey(event.key, event.down);
            return true;
        }
    }
    return true;
}

void App::Draw(int frame) {
    auto start = std::chrono::steady_clock::now();
    // Repeated each frame, so a resized window changes the engine's screen before anything is
    // drawn.
    engine->SetScreenSize(window->PixelSize());
    window->BeginFrame();
    renderer->Draw(*engine, window->PixelSize(), window->PixelRatio());
    window->Present();
    if (options.statsFile.empty()) return;
    // Waits for the GPU, so that the measured time covers the drawing itself and not just the
    // sending of commands. The wait slows a frame, so it is left out when no statistics are asked
    // for.
    window->Finish();
    std::chrono::duration<double, std::milli> drawing = std::chrono::steady_clock::now() - start;
    const engine::DrawStats& sent = renderer->LastFrame();
    // The step time is the one StepEngine stored last, so a frame must be stepped before it is
    // drawn for both numbers to belong together.
    report.Add({frame, sent.drawCalls, sent.triangles, lastStepMs, drawing.count()});
}

// Goes through Deliver like real input, so the ad panel and the Back rule apply to scripts too. It
// has to run before the frame's step, which is where the queued input takes effect.
void App::FeedScript(int frame) {
    if (!script) return;
    for (const engine::InputScript::Event& event : script->EventsOf(frame, scriptNext)) {
        engine::PlatformEvent translated;
        translated.kind =
            event.isKey ? engine::PlatformEvent::Kind::Key : engine::PlatformEvent::Kind::Pointer;
        translated.action = event.action;
        translated.position = event.position;
        translated.key = event.key;
        translated.down = event.down;
        if (!Deliver(translated)) quit = true;
    }
}

void App::StepEngine(double seconds) {
    // A press the scene holds ends when an advertisement covers it, as a lift would end it.
    if (auto at = overlay.EndSceneHold(engine->Ads()))
        engine->GetInput().QueuePointer(engine::PointerAction::Up, *at);
    auto start = std::chrono::steady_clock::now();
    engine->Step(seconds);
    lastStepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (engine->QuitRequested()) quit = true;
}

int App::RunHeadless() {
    // Frames are drawn only when someone looks: the last for a screenshot, every one for --stats.
    bool drawEach = !options.statsFile.empty();
    // The display is opened only when a picture or drawing times are wanted; other headless runs
    // need no font or GL.
    if ((drawEach || !options.screenshotFile.empty()) && !OpenDisplay()) return 1;
    int frames = options.frames > 0 ? options.frames : 1;
    // Game time follows the frame count and not the clock: at 60 fps, 120 frames are two seconds
    // of game time however long they take.
    double step = 1.0 / options.fps;
    int frame = 0;
    for (; frame < frames && !quit; ++frame) {
        FeedScript(frame);
        if (quit) break;
        StepEngine(step);
        if (drawEach) Draw(frame);
    }
    // The loop leaves the counter one past the last frame stepped: after three frames it is 3, so
    // the frame drawn is number 2.
    if (window && !drawEach) Draw(frame - 1);
    return Finish() ? 0 : 1;
}

int App::RunWindowed() {
    if (!OpenWindow()) return 1;
    while (PlayFrame(true)) {
    }
    return Finish() ? 0 : 1;
}

bool App::OpenWindow() {
    if (!OpenDisplay()) return false;
    events = std::make_unique<engine::SdlInput>();
    // The clock starts here, so the time spent loading and opening the window does not count
    // towards the first frame.
    last = std::chrono::steady_clock::now();
    return true;
}

void App::SetAway(bool away) {
    if (!engine) return;
    // Set only on the change from focused to away, so a second notice of lost focus does not ask
    // for another drawing. A call before the engine exists is ignored above.
    if (away && focused) drawAway = true;
    focused = !away;
    engine->SetAway(away);
}

bool App::PlayFrame(bool mayWait) {
    // A negative limit means no limit. The counter grows only for frames that were stepped, so
    // time spent unfocused uses up none of it.
    if (quit || (options.frames >= 0 && frames >= options.frames)) return false;
    SDL_Event event;
    // Unfocused, the game sleeps between events: its time and sound stand still.
    bool waiting = mayWait && !focused && SDL_WaitEventTimeout(&event, 100);
    // When the wait above returned an event, it is already in the variable and the first pass
    // handles it without polling; later passes drain the queue.
    while (waiting || SDL_PollEvent(&event)) {
        waiting = false;
        for (const engine::PlatformEvent& translated :
             events->Translate(event, window->PointSize(), window->PixelSize()))
            if (!Deliver(translated)) quit = true;
    }
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - last).count();
    // Updated while unfocused too, so the time spent away is not added to the first frame after
    // the return.
    last = now;
    if (!focused) {
        // What the scene showed as the player left (a pause panel), drawn once while it waits.
        if (std::exchange(drawAway, false) && !quit) Draw(frames);
        return !quit;
    }
    // A long stall (a drag of the window, a breakpoint) must not fast-forward the game.
    FeedScript(frames);
    // Time above a tenth of a second is dropped, not made up later: a gap of two seconds moves the
    // game by 0.1 s.
    StepEngine(std::min(elapsed, 0.1));
    Draw(frames);
    ++frames;
    return !quit;
}

// Tries each requested file even after an earlier one failed. WriteFile stands left of the && for
// that reason: the other way round, one failure would skip the writes after it.
bool App::Finish() {
    bool ok = true;
    if (!options.screenshotFile.empty() && window) {
        std::vector<uint8_t> pixels = window->ReadFrame();
        auto size = window->PixelSize();
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        std::string png = EncodePng(pixels, w, h);
        if (png.empty()) {
            std::cerr << "toybox: cannot encode the screenshot\n";
            ok = false;
        } else {
            ok = WriteFile(options.screenshotFile, png) && ok;
        }
    }
    if (!options.dumpFile.empty()) ok = WriteFile(options.dumpFile, DumpScene(*engine)) && ok;
    if (!options.recordFile.empty()) ok = WriteFile(options.recordFile, recording.ToJson()) && ok;
    if (!options.statsFile.empty()) ok = WriteFile(options.statsFile, report.ToCsv()) && ok;
    return ok;
}

}  // namespace app
