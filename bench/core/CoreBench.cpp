// Scene loading and the scheduler at the sizes a big level reaches.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/GameTypes.h"

namespace {

// A scene of `count` objects in rows of ten, each with a label and an image.
std::filesystem::path WriteBigScene(int count) {
    // The process id keeps bench processes that run side by side out of each other's folder.
    // Within one process the path is the same on each call, so a later scene overwrites an earlier
    // one, and each benchmark removes the folder when it is done.
    auto root = std::filesystem::temp_directory_path() / ("toybox-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    // A row object and its nine children make ten, so 1000 gives 100 rows and 10 gives one. A
    // count that is not a multiple of ten is rounded down, and below ten the scene is empty. The
    // row object itself carries no components.
    for (int row = 0; row < count / 10; ++row) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 9; ++i)
            children.push_back(
                {{"name", "Item" + std::to_string(i)},
                 {"position", {i, 0, 0}},
                 {"components", {{{"type", "TextLabel"}, {"text", "item"}}, {{"type", "Image"}}}}});
        objects.push_back({{"name", "Row" + std::to_string(row)}, {"children", children}});
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before an engine reads it.
    std::ofstream(root / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump();
    return root;
}

engine::EngineOptions Options(const std::filesystem::path& content) {
    engine::EngineOptions options;
    options.contentDir = content;
    options.registerTypes = game::RegisterGameTypes;
    return options;
}

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    engine::LogCapture quiet;
    auto content = WriteBigScene(1000);
    engine::Engine engine(Options(content));
    for (auto _ : state) {
        if (!engine.LoadSceneNow("Big")) state.SkipWithError("scene refused");
        benchmark::DoNotOptimize(engine.CurrentScene());
    }
    state.counters["objects"] = static_cast<double>(engine.CurrentScene()->Objects().size());
    std::filesystem::remove_all(content);
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

class Ticker : public engine::Behaviour {
public:
    // CallLater() below picks the method by the string given here, so the two names have to match.
    static void Describe(engine::Schema<Ticker>& schema) { schema.Operation("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    int ticks = 0;
};

engine::EngineOptions TickerOptions(const std::filesystem::path& content) {
    auto options = Options(content);
    // This replaces the hook set by Options(), so it has to register the game types itself as
    // well.
    options.registerTypes = [](engine::Registry& registry) {
        game::RegisterGameTypes(registry);
        registry.Register<Ticker>("Ticker");
    };
    return options;
}

// A frame with 10,000 delayed calls pending (none due) and the cost of posting them.
void BM_FrameWith10000PendingCalls(benchmark::State& state) {
    engine::LogCapture quiet;
    auto content = WriteBigScene(10);
    engine::Engine engine(TickerOptions(content));
    engine.LoadSceneNow("Big");
    auto* ticker = engine.CurrentScene()->CreateObject("Ticker")->AddComponent<Ticker>();
    // The delays run from 1000 to 10,999 seconds and a step advances 1/60 s, so the first call is
    // about 60,000 steps away.
    for (int i = 0; i < 10000; ++i)
        ticker->CallLater("Tick", 1000.0f + static_cast<float>(i));
    for (auto _ : state)
        engine.Step(1.0 / 60);
    std::filesystem::remove_all(content);
}
BENCHMARK(BM_FrameWith10000PendingCalls)->Unit(benchmark::kMicrosecond);

void BM_Post10000DelayedCalls(benchmark::State& state) {
    engine::LogCapture quiet;
    auto content = WriteBigScene(10);
    engine::Engine engine(TickerOptions(content));
    for (auto _ : state) {
        // Loading again gives each iteration a new Ticker whose count starts at zero, which the
        // exact comparison below relies on. The load is therefore part of the measured time, along
        // with posting and running the calls.
        engine.LoadSceneNow("Big");
        auto* ticker = engine.CurrentScene()->CreateObject("Ticker")->AddComponent<Ticker>();
        // Delays go from 0 to 0.099 s, with 100 calls sharing each value, so a single step of 0.2
        // s passes them all.
        for (int i = 0; i < 10000; ++i)
            ticker->CallLater("Tick", static_cast<float>(i % 100) * 0.001f);
        engine.Step(0.2);  // every call comes due and runs
        if (ticker->ticks != 10000) state.SkipWithError("calls lost");
    }
    std::filesystem::remove_all(content);
}
BENCHMARK(BM_Post10000DelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
