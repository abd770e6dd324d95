// Plays a runner level headless with the screen held, on its longest track (14 tiles), for the
// level benchmarks: one frame (no drawing), the fixed physics step alone (the behaviours' physics
// hooks with the world's step and its event delivery) and the world's step by itself. Frames are
// one physics step long (0.02 s), so frame ÷ physics step is the share of a frame the physics takes.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/runners/TileGenerator.h"

namespace runner_bench {

constexpr double kFrame = 0.02;  // one physics step a frame

/// Which level to play and with which vehicle.
struct Level {
    std::string scene;
    std::string vehicleKey;
    int vehicle;
    engine::Vec2 finger;
};

inline engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.contentDir = std::filesystem::path(TOYBOX_SOURCE_DIR) / "content";
    options.registerTypes = game::RegisterGameTypes;
    return options;
}

inline int Tiles(engine::Engine& engine) {
    for (engine::SceneObject* object : engine.CurrentScene()->Objects())
        if (auto* track = object->GetComponent<game::TileGenerator>()) return track->startTiles;
    return 0;
}

// Starts the run afresh with the finger down: the vehicle runs until it finishes or crashes. The
// first frame lays the track of a level that builds it at scene start.
inline bool StartRun(engine::Engine& engine, const Level& level, uint32_t seed) {
    engine::Random::Seed(seed);
    if (!engine.LoadSceneNow(level.scene)) return false;
    engine.GetInput().QueuePointer(engine::PointerAction::Down, level.finger);
    engine.Step(kFrame);
    return true;
}

// Finds the seed of the longest track: the track length is the first draw of the scene.
inline bool StartLongestRun(engine::Engine& engine, const Level& level, uint32_t& seed) {
    for (; seed < 1000; ++seed) {
        if (!StartRun(engine, level, seed)) return false;
        if (Tiles(engine) == 14) return true;
    }
    return false;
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

// Kept out of line so that callgrind can count exactly the timed steps (bench/instructions.sh).
template <class Step>
[[gnu::noinline]] void MeasuredStep(Step step, engine::Engine& engine) {
    step(engine);
}

// Runs `step` on the level being played, starting the run afresh (untimed) when it ends.
template <class Step>
void PlayLevel(benchmark::State& state, const Level& level, Step step) {
    engine::LogCapture quiet;
    engine::Engine engine(Options());
    engine.Settings().SetInt(level.vehicleKey, level.vehicle);
    uint32_t seed = 1;
    if (!StartLongestRun(engine, level, seed)) return state.SkipWithError("no 14-tile level");
    int restarts = 0;
    Panels panels(engine);
    for (auto _ : state) {
        MeasuredStep(step, engine);
        if (panels.RunOver()) {
            state.PauseTiming();
            StartRun(engine, level, seed);
            panels = Panels(engine);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["tiles"] = Tiles(engine);
    state.counters["objects"] = static_cast<double>(engine.CurrentScene()->Objects().size());
    state.counters["restarts"] = restarts;
}

inline void Frame(engine::Engine& engine) {
    engine.Step(kFrame);
}
inline void PhysicsStep(engine::Engine& engine) {
    engine.CurrentScene()->RunPhysicsStep(0.02f);
}
inline void WorldStep(engine::Engine& engine) {
    engine.CurrentScene()->FindSystem<engine::PhysicsWorld>()->FixedStep(0.02f);
}

}  // namespace runner_bench
