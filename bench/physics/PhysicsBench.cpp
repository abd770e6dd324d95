// The runner level stepped through the engine's physics layer and, in the same run, by Bullet
// alone set up the same way; Arg is the level's scale (1 or 10).
//
//   toybox_bench_physics                     Google Benchmark timings
//   toybox_bench_physics --steps=N --run=engine|bare --scale=S
//                                            N steps after a warm-up, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredSteps*' toybox_bench_physics --steps=3000 --run=bare
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/physics/RunnerLevel.h"

namespace physics_bench {
namespace {

// Enough for the body to be in the middle of the level, movers and spinners in full swing.
constexpr int kWarmUpSteps = 200;

std::unique_ptr<LevelRun> MakeRun(bool engineRun, const RunnerLevel& level) {
    return engineRun ? MakeEngineRun(level) : MakeBareRun(level);
}

void StepLevel(benchmark::State& state, bool engineRun) {
    RunnerLevel level = MakeRunnerLevel(static_cast<int>(state.range(0)));
    std::unique_ptr<LevelRun> run = MakeRun(engineRun, level);
    for (int i = 0; i < kWarmUpSteps; ++i)
        run->Step();
    long before = run->Overlaps();
    for (auto _ : state)
        run->Step();
    state.counters["objects"] = static_cast<double>(level.ObjectCount());
    state.counters["overlaps/step"] =
        static_cast<double>(run->Overlaps() - before) / static_cast<double>(state.iterations());
}

void BM_EngineLayer(benchmark::State& state) {
    StepLevel(state, true);
}
void BM_BareBullet(benchmark::State& state) {
    StepLevel(state, false);
}

BENCHMARK(BM_EngineLayer)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBullet)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// Kept out of line so that callgrind can count exactly these steps.
[[gnu::noinline]] void MeasuredSteps(LevelRun& run, int steps) {
    for (int i = 0; i < steps; ++i)
        run.Step();
}

const char* Option(int argc, char** argv, const char* name) {
    size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0) return argv[i] + length;
    return nullptr;
}

int CountSteps(int steps, const char* runName, int scale) {
    bool engineRun = std::string(runName) != "bare";
    RunnerLevel level = MakeRunnerLevel(scale);
    std::unique_ptr<LevelRun> run = MakeRun(engineRun, level);
    for (int i = 0; i < kWarmUpSteps; ++i)
        run->Step();
    long before = run->Overlaps();
    MeasuredSteps(*run, steps);
    std::printf("%s scale %d: %d steps, %zu objects, %.2f overlaps a step\n", engineRun ? "engine" : "bare",
                scale, steps, level.ObjectCount(), static_cast<double>(run->Overlaps() - before) / steps);
    return 0;
}

}  // namespace
}  // namespace physics_bench

int main(int argc, char** argv) {
    if (const char* steps = physics_bench::Option(argc, argv, "--steps=")) {
        const char* run = physics_bench::Option(argc, argv, "--run=");
        const char* scale = physics_bench::Option(argc, argv, "--scale=");
        return physics_bench::CountSteps(std::atoi(steps), run ? run : "engine",
                                         scale ? std::atoi(scale) : 1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
