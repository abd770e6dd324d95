// The Game 3 level at its largest, played with the screen held (see RunnerLevelBench.h): the
// truck drives on its wheels, so its frame carries the wheel probes and the car controller too.
#include "bench/runners/RunnerLevelBench.h"

namespace {

// The fire truck: the most wheels and shapes of the eight.
const runner_bench::Level kTruckRun{"Game3Level", "CurrentTruck", 4, {540, 1500}};

void BM_Game3LevelFrame(benchmark::State& state) {
    runner_bench::PlayLevel(state, kTruckRun, runner_bench::Frame);
}
BENCHMARK(BM_Game3LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_Game3LevelPhysicsStep(benchmark::State& state) {
    runner_bench::PlayLevel(state, kTruckRun, runner_bench::PhysicsStep);
}
BENCHMARK(BM_Game3LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Game3LevelWorldStep(benchmark::State& state) {
    runner_bench::PlayLevel(state, kTruckRun, runner_bench::WorldStep);
}
BENCHMARK(BM_Game3LevelWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
