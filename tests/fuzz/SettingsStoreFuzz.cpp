// Feeds arbitrary bytes to the settings store as the files it finds at start: the database, its
// WAL and the two redo files (see FuzzParts.h), then writes, closes and opens them again. A bad file
// must be set aside or read around with a log line, never crash, hang or lose the new write; what
// the store then holds is played by a scene that reads it.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/internal/RedoLog.h"
#include "game/GameTypes.h"
#include "tests/fuzz/FuzzParts.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("toybox-settings-fuzz-" + std::to_string(::getpid()));
    return folder;
}

// A missing part leaves its file missing.
void WriteUnlessEmpty(const std::filesystem::path& file, std::string_view bytes) {
    if (!bytes.empty()) fuzz::WriteFile(file, bytes);
}

// The scenes that read stored values: level numbers, chosen vehicles, coin wallets, finished marks.
constexpr const char* kScenesThatReadSettings[] = {"Game1Menu", "Game1Level", "Game2Menu",       "Game2Level",
                                                   "Game3Menu", "Game3Level", "Game9_ParkingJam"};

// Whatever the files held reaches the game: one of the scenes plays a few frames on the store, so
// that stored extremes (the dictionary's) meet the labels, indices and counters built from them.
void PlayOn(std::unique_ptr<engine::SettingsStore> store, size_t inputSize) {
    engine::EngineOptions options;
    options.contentDir = TOYBOX_CONTENT_DIR;
    options.registerTypes = game::RegisterGameTypes;
    options.settings = std::move(store);
    engine::Engine engine(std::move(options));
    const size_t scenes = std::size(kScenesThatReadSettings);
    if (!engine.LoadSceneNow(kScenesThatReadSettings[inputSize % scenes])) std::abort();
    for (int frame = 0; frame < 3; ++frame)
        engine.Step(1.0 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static engine::LogCapture quiet(true);
    quiet.Clear();
    engine::DecodeRedoRecords(bytes);

    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = Folder() / "settings.db";
    const std::vector<std::string_view> files = fuzz::SplitParts(bytes, 4);
    WriteUnlessEmpty(file, files[0]);
    WriteUnlessEmpty(file.string() + "-wal", files[1]);
    WriteUnlessEmpty(file.string() + "-redo0", files[2]);
    WriteUnlessEmpty(file.string() + "-redo1", files[3]);
    {
        auto store = engine::OpenSqliteSettingsStore(file, {std::chrono::milliseconds(0)});
        store->All();
        store->SetInt("CoinGame2", 42);
    }
    auto reopened = engine::OpenSqliteSettingsStore(file);
    if (reopened->GetInt("CoinGame2") != 42) std::abort();
    // Only files that held settings of their own have anything for a scene to read.
    if (reopened->All().size() > 1) PlayOn(std::move(reopened), size);
    return 0;
}
