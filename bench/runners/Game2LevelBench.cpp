// The Game 2 level at its largest (14 tiles): one headless frame with the screen held, and the
// same world's physics step alone, measured in one run so their ratio can be read off.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/Registration.h"
#include "game/runners/TileGenerator.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr engine::Vec2 kFinger{540, 1300};

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.contentDir = std::filesystem::path(TOYBOX_SOURCE_DIR) / "content";
    options.registerTypes = game::RegisterGame;
    return options;
}

int Tiles(engine::Engine& engine) {
    for (engine::SceneObject* object : engine.CurrentScene()->Objects())
        if (auto* track = object->GetComponent<game::TileGeneratorG2>()) return track->startTiles;
    return 0;
}

// Loads the level with the longest track: the track length is the first draw of the scene.
bool LoadLongestLevel(engine::Engine& engine, uint32_t& seed) {
    for (; seed < 1000; ++seed) {
        engine::Random::Seed(seed);
        if (!engine.LoadSceneNow("Game2Level")) return false;
        if (Tiles(engine) == 14) return true;
    }
    return false;
}

// Starts the run afresh with the finger down: the boat runs until it finishes or crashes.
bool StartRun(engine::Engine& engine, uint32_t seed) {
    engine::Random::Seed(seed);
    if (!engine.LoadSceneNow("Game2Level")) return false;
    engine.GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
    engine.Step(kFrame);
    return true;
}

bool RunOver(engine::Engine& engine) {
    engine::Scene& scene = *engine.CurrentScene();
    return scene.FindPath("Canvas/LevelComplete")->ActiveSelf() ||
           scene.FindPath("Canvas/LevelRestart")->ActiveSelf();
}

void BM_Game2LevelFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine(Options());
    engine.Settings().SetInt("CurrentBoat", 3);
    uint32_t seed = 1;
    if (!LoadLongestLevel(engine, seed) || !StartRun(engine, seed))
        return state.SkipWithError("no 14-tile level");
    int restarts = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        if (RunOver(engine)) {
            state.PauseTiming();
            StartRun(engine, seed);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["tiles"] = Tiles(engine);
    state.counters["objects"] = static_cast<double>(engine.CurrentScene()->Objects().size());
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_Game2LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_Game2LevelPhysicsStep(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine(Options());
    engine.Settings().SetInt("CurrentBoat", 3);
    uint32_t seed = 1;
    if (!LoadLongestLevel(engine, seed) || !StartRun(engine, seed))
        return state.SkipWithError("no 14-tile level");
    auto* world = engine.CurrentScene()->FindSystem<engine::PhysicsWorld>();
    if (!world) return state.SkipWithError("the level has no physics world");
    for (auto _ : state)
        world->FixedStep(0.02f);
    state.counters["tiles"] = Tiles(engine);
}
BENCHMARK(BM_Game2LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
