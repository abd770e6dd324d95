// Feeds arbitrary bytes to the scene loader, the WAV reader and the input-script parser. Bad content
// must be refused with a log line, never crash or leak; content that loads is played for a second
// with a few touches, so that numbers it hands to physics and drawing are exercised too. For the loader an
// input is up to three files (see FuzzParts.h): the scene "Fuzz" and the templates "A" and "B", so references
// between templates, cycles among them included, are within a mutation's reach; the shipped content sits
// beside them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"
#include "tests/fuzz/FuzzParts.h"

namespace {

std::filesystem::path ContentRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("toybox-fuzz-" + std::to_string(::getpid()));
        std::filesystem::copy(
            TOYBOX_CONTENT_DIR, dir,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return dir;
    }();
    return root;
}

// A second of play, so that what the content sets going (bodies falling, spawners, drags) gets to
// run: a press in the middle held and dragged across, and two taps, as a player's first second.
void PlayWithTouches(engine::Engine& engine) {
    using engine::PointerAction;
    const engine::Vec2 screen = engine.ScreenSize();
    const engine::Vec2 middle{screen.x / 2, screen.y / 2};
    for (int frame = 0; frame < 60; ++frame) {
        engine::Input& input = engine.GetInput();
        if (frame == 5) input.QueuePointer(PointerAction::Down, middle);
        if (frame > 5 && frame < 25)
            input.QueuePointer(PointerAction::Move, {middle.x + 10.0f * (frame - 5), middle.y});
        if (frame == 25) input.QueuePointer(PointerAction::Up, {middle.x + 200, middle.y});
        if (frame == 35 || frame == 50)
            input.QueuePointer(PointerAction::Down, {screen.x / 4, screen.y * 0.8f});
        if (frame == 37 || frame == 52)
            input.QueuePointer(PointerAction::Up, {screen.x / 4, screen.y * 0.8f});
        engine.Step(1.0 / 60);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static engine::LogCapture quiet(true);
    quiet.Clear();

    const std::vector<std::string_view> files = fuzz::SplitParts(bytes, 3);
    fuzz::WriteFile(ContentRoot() / "scenes" / "Fuzz.json", files[0]);
    fuzz::WriteFile(ContentRoot() / "templates" / "A.json", files[1]);
    fuzz::WriteFile(ContentRoot() / "templates" / "B.json", files[2]);
    engine::EngineOptions options;
    options.contentDir = ContentRoot();
    options.registerTypes = game::RegisterGameTypes;
    engine::Engine engine(std::move(options));
    if (engine.LoadSceneNow("Fuzz")) {
        PlayWithTouches(engine);
        engine.ReloadScene();
        engine.Step(1.0 / 60);
    }

    std::string error;
    engine::AudioClip::ParseWav("fuzz", {data, size}, error);
    if (auto script = engine::InputScript::Parse(bytes, error)) {
        for (int frame = 0; frame <= std::min(script->LastFrame(), 4); ++frame)
            script->Feed(engine.GetInput(), frame);
        engine.Step(1.0 / 60);
    }
    return 0;
}
