// The reference runner level laid as a Toybox scene and stepped by the engine, one 1/50 s physics
// step a frame with no drawing. Movers are driven in PhysicsStep() and count their Frame() calls;
// the player counts its trigger enters and removes the coins it enters.
//
//   toybox_bench_reference                        Google Benchmark timings (14 and 140 tiles)
//   toybox_bench_reference --tiles=N --frames=N   one run of N frames, printing `key value` lines
//                                                 as the bare-Bullet peer does (for callgrind)
//   bench/reference/compare.sh                    both programs under callgrind, side by side
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/reference/ReferenceLevel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Schema.h"

namespace reference_bench {
namespace {

using engine::Vec3;

constexpr double kFrame = 1.0 / 50;
// At 1/50 s a step, traffic moves 0.1 and the player 0.72 units per step.
constexpr float kTrafficSpeed = 5, kTrafficWrapX = 7, kPlayerSpeed = 36, kPlayerClampX = 5;
constexpr float kSpinDegreesPerSecond = 180;
constexpr int kStartFrames = 10;  // the frames that count as the level's start

// A mover's trivial per-frame hook, as a game script would have one.
class Counted : public engine::Behaviour {
public:
    // One count shared by every mover and the player, across all runs in the process.
    // ReferenceRun's constructor zeroes it, so a second run built while another is stepping would
    // restart the count.
    static inline long frames = 0;

protected:
    void Frame() override { ++frames; }
};

class Mover : public Counted {
protected:
    // Looks the body up once, so the steps need no component search. The steps use it without a
    // null check, so a mover's object must carry a Rigidbody.
    void Started() override {
        body = Object().GetComponent<engine::Rigidbody>();
        start = GetTransform().Position();
    }
    engine::Rigidbody* body = nullptr;
    Vec3 start;
};

class ReferenceTraffic : public Mover {
public:
    static void Describe(engine::Schema<ReferenceTraffic>&) {}

protected:
    void PhysicsStep() override {
        // The position is accumulated here, not read back from the body, so start is the mover's
        // current target and not only its first place.
        start.x += kTrafficSpeed * PhysicsStepTime();
        // Subtracts the whole width of 14 instead of jumping to -7, which keeps the overshoot:
        // 7.05 becomes -6.95.
        if (start.x > kTrafficWrapX) start.x -= 2 * kTrafficWrapX;
        body->MovePosition(start);
    }
};

class ReferenceSpinner : public Mover {
public:
    static void Describe(engine::Schema<ReferenceSpinner>&) {}

protected:
    void PhysicsStep() override {
        // 3.6 degrees a step at 1/50 s, so a full turn takes 100 steps. The wrap at 360 keeps the
        // float small, so its precision does not fade over a long run.
        degrees = std::fmod(degrees + kSpinDegreesPerSecond * PhysicsStepTime(), 360.0f);
        body->MoveRotation(engine::Quat::AngleAxis(degrees, Vec3::Up()));
    }
    float degrees = 0;
};

class ReferencePlayer : public Counted {
public:
    static inline long obstacleEnters = 0, coinEnters = 0;
    static void Describe(engine::Schema<ReferencePlayer>&) {}

protected:
    void Started() override { body = Object().GetComponent<engine::Rigidbody>(); }
    void PhysicsStep() override {
        // Sideways speed is cleared and forward speed set anew at each step, while the vertical
        // speed is passed through so that gravity can still build it up.
        body->SetVelocity({0, body->Velocity().y, kPlayerSpeed});
        Vec3 position = body->Position();
        float x = std::clamp(position.x, -kPlayerClampX, kPlayerClampX);
        // In range, clamp returns x unchanged and the body is not touched; at x = 5.3 it is put
        // back to 5, with y and z kept.
        if (x != position.x) body->SetPosition({x, position.y, position.z});
    }
    // Whatever lacks the Coin tag counts as an obstacle, so a new kind of trigger in the level
    // would raise obstacleEnters.
    void TriggerEntered(engine::Collider& other) override {
        if (!other.Object().HasTag("Coin")) {
            ++obstacleEnters;
            return;
        }
        ++coinEnters;
        Destroy(&other.Object());
    }
    engine::Rigidbody* body = nullptr;
};

void RegisterReferenceTypes(engine::Registry& registry) {
    registry.Register<ReferenceTraffic>("ReferenceTraffic");
    registry.Register<ReferenceSpinner>("ReferenceSpinner");
    registry.Register<ReferencePlayer>("ReferencePlayer");
}

// The level written to a scratch content folder and loaded by an engine of its own.
class ReferenceRun {
public:
    // The scene file has to be on disk before LoadSceneNow reads it, and the counts are zeroed
    // before the load so that they cover this run alone. Gravity comes last because the physics
    // world belongs to the loaded scene.
    explicit ReferenceRun(int tiles) {
        static std::atomic<int> counter{0};
        // The process id keeps parallel processes apart, and the counter keeps apart the runs of
        // one process, such as the one built in each iteration of BM_ReferenceLevelStart.
        folder = std::filesystem::temp_directory_path() /
                 ("toybox-bench-reference-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder / "scenes");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(folder / "scenes" / "Reference.json") << MakeReferenceScene(tiles);
        engine::EngineOptions options;
        options.contentDir = folder;
        options.registerTypes = RegisterReferenceTypes;
        engine = std::make_unique<engine::Engine>(std::move(options));
        Counted::frames = ReferencePlayer::obstacleEnters = ReferencePlayer::coinEnters = 0;
        loaded = engine->LoadSceneNow("Reference");
        if (loaded) engine->CurrentScene()->GetSystem<engine::PhysicsWorld>().SetGravity({0, -9.8f, 0});
    }
    ~ReferenceRun() {
        // The engine goes first, while its content folder still exists. The error_code overload
        // reports a failed removal without throwing, as a throw from a destructor would end the
        // program.
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    bool Loaded() const { return loaded; }
    void Frame() { engine->Step(kFrame); }
    // Valid only once Loaded() has returned true, since the scene pointer is dereferenced
    // unchecked.
    engine::Scene& Scene() { return *engine->CurrentScene(); }

private:
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    bool loaded = false;
};

int CountWithTag(engine::Scene& scene, std::string_view tag) {
    int count = 0;
    for (engine::SceneObject* object : scene.Objects())
        count += object->HasTag(tag) && !object->IsDestroyed();
    return count;
}

// Kept out of line so that a profile can single out the frames.
[[gnu::noinline]] double RunFrames(ReferenceRun& run, int frames, double& worstStartMs) {
    using Clock = std::chrono::steady_clock;
    auto loop = Clock::now();
    for (int i = 0; i < frames; ++i) {
        auto frameStart = Clock::now();
        run.Frame();
        // Only the first ten frames can raise worstStartMs, which the caller must set to 0
        // beforehand. The clock is read at the start of every frame, so that small cost is part of
        // the returned total.
        if (i < kStartFrames)
            worstStartMs = std::max(
                worstStartMs, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - loop).count();
}

int PrintRun(int tiles, int frames) {
    ReferenceRun run(tiles);
    if (!run.Loaded()) {
        std::fprintf(stderr, "the reference scene was refused\n");
        return 1;
    }
    double worstStartMs = 0;
    double loopUs = RunFrames(run, frames, worstStartMs);
    engine::SceneObject* player = run.Scene().Find("Player");
    // With no player found, the printed final position is 0 0 0.
    Vec3 at = player ? player->transform.Position() : Vec3{};
    std::printf("engine toybox\ntiles %d\nsteps %d\n", tiles, frames);
    // Zero frames, which atoi also gives for text that is no number, prints 0.000 instead of
    // dividing by zero.
    std::printf("per_frame_us %.3f\n", frames ? loopUs / frames : 0.0);
    std::printf("worst_start_frame_ms %.2f\n", worstStartMs);
    std::printf("obstacle_enters %ld\ncoin_enters %ld\ncoins_left %d\n", ReferencePlayer::obstacleEnters,
                ReferencePlayer::coinEnters, CountWithTag(run.Scene(), "Coin"));
    std::printf("player_final %.2f %.2f %.2f\n", at.x, at.y, at.z);
    std::printf("update_calls %ld\n", Counted::frames);
    return 0;
}

void BM_ReferenceFrame(benchmark::State& state) {
    ReferenceRun run(static_cast<int>(state.range(0)));
    if (!run.Loaded()) return state.SkipWithError("the reference scene was refused");
    // The start frames are stepped before timing begins, so the result shows the running level.
    // One level serves all iterations and the player keeps advancing: 14 tiles are 1400 units,
    // about 1,940 frames at 0.72 each.
    for (int i = 0; i < kStartFrames; ++i)
        run.Frame();
    for (auto _ : state)
        run.Frame();
}
BENCHMARK(BM_ReferenceFrame)->Arg(14)->Arg(140)->Unit(benchmark::kMicrosecond);

// Loading the level and its first frames, the worst of which is the hitch a player would see.
void BM_ReferenceLevelStart(benchmark::State& state) {
    double worst = 0;
    // The run is built and destroyed inside the loop, so writing the scene file and removing the
    // folder are timed too.
    for (auto _ : state) {
        ReferenceRun run(static_cast<int>(state.range(0)));
        if (!run.Loaded()) return state.SkipWithError("the reference scene was refused");
        double worstStartMs = 0;
        RunFrames(run, kStartFrames, worstStartMs);
        // The counter reports the worst frame over all iterations, not an average.
        worst = std::max(worst, worstStartMs);
    }
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_ReferenceLevelStart)->Arg(14)->Arg(140)->Unit(benchmark::kMillisecond);

// The name includes its equals sign: "--frames=" on "--frames=3000" returns a pointer to "3000"
// inside argv. The first match wins; an option given with no value yields an empty string, and a
// missing one null.
const char* Option(int argc, char** argv, const char* name) {
    size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0) return argv[i] + length;
    return nullptr;
}

}  // namespace
}  // namespace reference_bench

int main(int argc, char** argv) {
    // The frames option alone selects the single printed run; tiles without it goes on to Google
    // Benchmark, which reports it as unrecognized, and the program exits with 1.
    if (const char* frames = reference_bench::Option(argc, argv, "--frames=")) {
        const char* tiles = reference_bench::Option(argc, argv, "--tiles=");
        return reference_bench::PrintRun(tiles ? std::atoi(tiles) : 14, std::atoi(frames));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
