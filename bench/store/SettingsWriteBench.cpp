// The cost of a settings write as the frame sees it: the coin wallet is written on every coin.
// The store's file lives in the working folder, so run this from a folder on the disk the game
// would use (a RAM-backed temp folder would hide the cost of the disk).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder for one run's settings file, removed afterwards.
class BenchFolder {
public:
    BenchFolder() : path(fs::current_path() / ("toybox-bench-store-" + std::to_string(getpid()))) {}
    ~BenchFolder() { fs::remove_all(path); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    fs::path File() const { return path / "settings.db"; }

private:
    fs::path path;
};

double Percentile(std::vector<double>& samples, double fraction) {
    const auto at =
        samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

// While it lives, no file of this process may grow (RLIMIT_FSIZE): a full disk, unprivileged.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, SIG_DFL);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved{};
};

// Times each SetInt on its own so the tail shows; the reported time is the mean write.
void TimeWrites(benchmark::State& state, std::chrono::microseconds gap, bool diskFull = false) {
    BenchFolder folder;
    auto store = engine::OpenSqliteSettingsStore(folder.File(), {std::chrono::milliseconds(state.range(0))});
    std::optional<FullDisk> full;
    if (diskFull) full.emplace();
    std::vector<double> microseconds;
    microseconds.reserve(1 << 20);
    int32_t coins = 0;
    for (auto _ : state) {
        if (gap.count() > 0) std::this_thread::sleep_for(gap);
        const auto start = Clock::now();
        store->SetInt("CoinGame2", ++coins);
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        microseconds.push_back(took.count() * 1e6);
    }
    state.counters["p50_us"] = Percentile(microseconds, 0.50);
    state.counters["p99_us"] = Percentile(microseconds, 0.99);
    state.counters["p99.9_us"] = Percentile(microseconds, 0.999);
    state.counters["max_us"] = *std::max_element(microseconds.begin(), microseconds.end());
}

// Argument: the sync delay in milliseconds (500 is the game's; 1 keeps the writer thread
// checkpointing, with its fsyncs, nearly all the time, to show what the frame feels of them).

// Back-to-back writes, far beyond any game: what waits for the writer thread gathers as one
// record a key, and closing waits for the writer to catch up (outside the timed part; hence the
// fixed count).
void SettingsWrite(benchmark::State& state) {
    TimeWrites(state, std::chrono::microseconds(0));
}
BENCHMARK(SettingsWrite)->Arg(500)->Arg(1)->Iterations(50000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A write every millisecond: still ten times the pace of a frantic coin streak.
void SettingsWriteEveryMillisecond(benchmark::State& state) {
    TimeWrites(state, std::chrono::microseconds(1000));
}
BENCHMARK(SettingsWriteEveryMillisecond)
    ->Arg(500)
    ->Arg(1)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A write every millisecond on a disk that refuses every write: the frame must not feel the
// writer's retries. The disk has room again when the store closes.
void SettingsWriteOnAFullDisk(benchmark::State& state) {
    TimeWrites(state, std::chrono::microseconds(1000), true);
}
BENCHMARK(SettingsWriteOnAFullDisk)
    ->Arg(500)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void SettingsRead(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::OpenSqliteSettingsStore(folder.File());
    for (int i = 0; i < 8; ++i)
        store->SetInt("key" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt("key5"));
}
BENCHMARK(SettingsRead);

}  // namespace
