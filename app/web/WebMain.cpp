// toybox in a browser page: the same App as on the desktop, its frames called by the browser,
// the settings folder kept in IndexedDB. The page (index.html, page.js) starts it.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/SceneDump.h"
#include "app/web/PersistedSettings.h"
#include "engine/runtime/Engine.h"

namespace {

// Where the page's files are: content/ and the font packed into toybox.data, the settings in a
// folder that IndexedDB keeps across reloads.
constexpr const char* kContent = "/content";
constexpr const char* kFonts = "/fonts";
constexpr const char* kData = "/data";

std::unique_ptr<app::App> game;
app::PersistedSettings* settings = nullptr;
app::AppOptions options;
bool started = false;  // the game's engine and window are up

void PlayFrame() {
    static bool first = true;
    if (!game->PlayFrame(false)) {
        emscripten_cancel_main_loop();
        std::clog << "toybox: stopped" << std::endl;
    }
    // One copy to IndexedDB for everything the frame wrote.
    if (settings && settings->TakeWritten()) EM_ASM(Module.persistData(););
    // When the player first saw the game, in the page's clock (from the start of its load).
    if (std::exchange(first, false)) EM_ASM(Module.firstFrame(););
}

}  // namespace

// Called by page.js once the settings folder has been read back from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void toybox_start() {
    game = std::make_unique<app::App>(options, [](std::unique_ptr<engine::SettingsStore> store) {
        auto persisted = std::make_unique<app::PersistedSettings>(std::move(store));
        settings = persisted.get();
        return std::unique_ptr<engine::SettingsStore>(std::move(persisted));
    });
    // The engine and the window in two tasks of the page, so that neither holds it for long.
    if (!game->Start()) {  // the reason is the last line on stderr
        EM_ASM(Module.startFailed(););
        return;
    }
    emscripten_async_call(
        [](void*) {
            if (!game->OpenWindow()) {
                EM_ASM(Module.startFailed(););
                return;
            }
            started = true;
            EM_ASM(Module.watchSafeArea(););
            emscripten_set_main_loop(PlayFrame, 0, false);
        },
        nullptr, 0);
}

// The page went out of sight or came back (start.js hears it at once; SDL's events of it would
// wait for a frame, which a hidden page does not get).
extern "C" EMSCRIPTEN_KEEPALIVE void toybox_set_away(int away) {
    if (game) game->SetAway(away != 0);
}

// Called by page.js with the page's safe-area insets (CSS env(safe-area-inset-*)) in canvas
// pixels, at the start and whenever the page turns or resizes: the controls keep inside them.
extern "C" EMSCRIPTEN_KEEPALIVE void toybox_set_safe_area(float left, float top, float right, float bottom) {
    if (started) game->GetEngine().SetSafeArea({left, top, right, bottom});
}

// The engine's state as JSON, as `toybox --dump` writes it: for tests and a look from the console.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toybox_scene_json() {
    static std::string text;
    text = game ? app::DumpScene(game->GetEngine()) : "null";
    return text.c_str();
}

int main(int argc, char** argv) {
    std::string error;
    std::optional<app::AppOptions> parsed =
        app::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "toybox: " << error << "\n";
        return 2;
    }
    options = std::move(*parsed);
    options.contentDir = kContent;
    options.dataDir = kData;
    options.gles = true;  // WebGL 2 is GLES 3.0
    // The canvas fills the page; SDL follows its size and the device pixel ratio from here on.
    options.width = EM_ASM_INT(return window.innerWidth;);
    options.height = EM_ASM_INT(return window.innerHeight;);
    setenv("TOYBOX_FONT_DIR", kFonts, 1);
    EM_ASM({ Module.mountData(UTF8ToString($0)); }, kData);
    return 0;  // the runtime lives on: the browser calls the frames
}
