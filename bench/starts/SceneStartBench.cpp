// What a player waits for when a scene starts, without drawing: a fresh headless engine on the
// shipped content (content read from disk, nothing cached), the scene loaded, and its first step.
// One benchmark per shipped scene, named by the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"

namespace {

std::filesystem::path ContentDir() {
    return std::filesystem::path(TOYBOX_SOURCE_DIR) / "content";
}

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir() / "scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void StartToFirstFrame(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        engine::LogCapture quiet;  // the games' own log lines are not what is measured
        engine::EngineOptions options;
        options.contentDir = ContentDir();
        options.screenSize = {720, 1280};
        options.registerTypes = game::RegisterGameTypes;
        engine::Engine engine(std::move(options));
        if (!engine.LoadSceneNow(scene)) {
            state.SkipWithError(("scene " + scene + " did not load").c_str());
            return;
        }
        engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(engine);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& scene : ShippedScenes())
        benchmark::RegisterBenchmark(("StartToFirstFrame/" + scene).c_str(), StartToFirstFrame, scene)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
