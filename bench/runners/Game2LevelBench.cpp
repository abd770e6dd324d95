// The Game 2 level at its largest, played with the screen held (see RunnerLevelBench.h).
#include "bench/runners/RunnerLevelBench.h"

namespace {

// PlayLevel stores the 3 under "CurrentBoat" before the scene loads; StartRun presses at (540,
// 1300) on every start and queues no release.
const runner_bench::Level kBoatRun{"Game2Level", "CurrentBoat", 3, {540, 1300}};

void BM_Game2LevelFrame(benchmark::State& state) {
    runner_bench::PlayLevel(state, kBoatRun, runner_bench::Frame);
}
BENCHMARK(BM_Game2LevelFrame)->Unit(benchmark::kMicrosecond);

// Bypasses Engine::Step, so it relies on the full frame StartRun runs after queuing the press.
void BM_Game2LevelPhysicsStep(benchmark::State& state) {
    runner_bench::PlayLevel(state, kBoatRun, runner_bench::PhysicsStep);
}
BENCHMARK(BM_Game2LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Game2LevelWorldStep(benchmark::State& state) {
    runner_bench::PlayLevel(state, kBoatRun, runner_bench::WorldStep);
}
BENCHMARK(BM_Game2LevelWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
