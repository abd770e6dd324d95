// How fast the app starts and draws under the software renderer (Mesa llvmpipe, offscreen EGL):
// the time to the first frame on screen, frames per second of simple scenes, and the drawn frames
// of the runners under way at a tall phone's size, with their draw calls and triangles.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/Font.h"
#include "engine/backend/Gl.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/Window.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"

namespace {

std::filesystem::path Content() {
    return std::filesystem::path(TOYBOX_SOURCE_DIR) / "content";
}

// Everything the executable does before a player sees something: window and context, font atlas,
// shaders, engine and content, the scene, one step and one drawn, finished frame.
struct Session {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<engine::Engine> engine;
    std::string error;

    bool Open(const char* scene, int width, int height) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string searched;
        auto font = engine::Font::Load(engine::Font::FindDefault(searched), error);
        window = engine::Window::Open({width, height, true, false, "bench"}, error);
        if (!font || !window) return false;
        renderer = engine::GlRenderer::Create(std::move(font), window->IsGles(), error);
        engine::EngineOptions options;
        options.contentDir = Content();
        options.screenSize = window->PixelSize();
        options.registerTypes = [](engine::Registry& registry) { game::RegisterGameTypes(registry); };
        engine = std::make_unique<engine::Engine>(std::move(options));
        return renderer && engine->LoadSceneNow(scene);
    }
    void Frame() {
        engine->Step(1.0 / 60);
        window->BeginFrame();
        renderer->Draw(*engine, window->PixelSize(), 1);
        window->Present();
        engine::glFinish();
    }
    ~Session() {
        renderer.reset();
        engine.reset();
        window.reset();
    }
};

void FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        if (!session.Open("MainMenu", 540, 960)) {
            state.SkipWithError(session.error.c_str());
            return;
        }
        session.Frame();
    }
}
BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void SteadyFrames(benchmark::State& state, const char* scene) {
    Session session;
    if (!session.Open(scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i)
        session.Frame();  // past the first, warm frames
    for (auto _ : state)
        session.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(SteadyFrames, MainMenu, "MainMenu")
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SteadyFrames, RenderShowcase, "RenderShowcase")
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A runner as a player sees it: seed 7, the finger held low on the screen from the first frame
// (the boat or truck under way), each frame stepped and drawn.
void RunnerFrames(benchmark::State& state, const char* scene) {
    engine::Random::Seed(7);
    Session session;
    if (!session.Open(scene, 1080, 2400)) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    session.engine->GetInput().QueuePointer(engine::PointerAction::Down, {540, 1800});
    for (int i = 0; i < 60; ++i)
        session.Frame();
    for (auto _ : state)
        session.Frame();
    const engine::DrawStats& sent = session.renderer->LastFrame();
    state.counters["draw_calls"] = sent.drawCalls;
    state.counters["triangles"] = static_cast<double>(sent.triangles);
}
BENCHMARK_CAPTURE(RunnerFrames, Game2Level, "Game2Level")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RunnerFrames, Game3Level, "Game3Level")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
