// The Game 2 level at its largest (14 tiles), played with the screen held: one headless frame
// (no drawing), and of it the fixed physics step alone — the behaviours' physics hooks with the
// world's step and its event delivery — and the world's step by itself. Frames here are one physics
// step long (0.02 s), so frame ÷ physics step is the share of a frame the physics takes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/runners/TileGenerator.h"

namespace {

constexpr double kFrame = 0.02;  // one physics step a frame
constexpr engine::Vec2 kFinger{540, 1300};

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.contentDir = std::filesystem::path(TOYBOX_SOURCE_DIR) / "content";
    options.registerTypes = game::RegisterGameTypes;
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

// The two panels that end a run, looked up once per run so the timed loop only reads flags.
struct Panels {
    explicit Panels(engine::Engine& engine)
        : complete(engine.CurrentScene()->FindPath("Canvas/LevelComplete")),
          restart(engine.CurrentScene()->FindPath("Canvas/LevelRestart")) {}
    bool RunOver() const { return complete->ActiveSelf() || restart->ActiveSelf(); }
    engine::SceneObject* complete;
    engine::SceneObject* restart;
};

// Runs `step` on the level being played, starting the run afresh (untimed) when it ends.
template <class Step>
void PlayLevel(benchmark::State& state, Step step) {
    engine::LogCapture quiet;
    engine::Engine engine(Options());
    engine.Settings().SetInt("CurrentBoat", 3);
    uint32_t seed = 1;
    if (!LoadLongestLevel(engine, seed) || !StartRun(engine, seed))
        return state.SkipWithError("no 14-tile level");
    int restarts = 0;
    Panels panels(engine);
    for (auto _ : state) {
        step(engine);
        if (panels.RunOver()) {
            state.PauseTiming();
            StartRun(engine, seed);
            panels = Panels(engine);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["tiles"] = Tiles(engine);
    state.counters["objects"] = static_cast<double>(engine.CurrentScene()->Objects().size());
    state.counters["restarts"] = restarts;
}

void BM_Game2LevelFrame(benchmark::State& state) {
    PlayLevel(state, [](engine::Engine& engine) { engine.Step(kFrame); });
}
BENCHMARK(BM_Game2LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_Game2LevelPhysicsStep(benchmark::State& state) {
    PlayLevel(state, [](engine::Engine& engine) { engine.CurrentScene()->RunPhysicsStep(0.02f); });
}
BENCHMARK(BM_Game2LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Game2LevelWorldStep(benchmark::State& state) {
    PlayLevel(state, [](engine::Engine& engine) {
        engine.CurrentScene()->FindSystem<engine::PhysicsWorld>()->FixedStep(0.02f);
    });
}
BENCHMARK(BM_Game2LevelWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
