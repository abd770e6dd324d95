// Feeds arbitrary bytes to the scene loader (as a scene file that instantiates templates), the
// WAV reader and the input-script parser. Bad content must be refused with a log line, never crash or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"

namespace {

std::filesystem::path ContentRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("toybox-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        return dir;
    }();
    return root;
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static engine::LogCapture quiet(true);
    quiet.Clear();

    // The same bytes serve as a scene and as a template, so references between them get exercised.
    Write(ContentRoot() / "scenes" / "Fuzz.json", bytes);
    Write(ContentRoot() / "templates" / "Fuzz.json", bytes);
    engine::EngineOptions options;
    options.contentDir = ContentRoot();
    options.registerTypes = game::RegisterGameTypes;
    engine::Engine engine(std::move(options));
    if (engine.LoadSceneNow("Fuzz")) {
        engine.Step(1.0 / 60);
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
