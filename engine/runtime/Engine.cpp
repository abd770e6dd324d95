#include "engine/runtime/Engine.h"

#include "engine/ads/AdService.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"

namespace engine {

Engine::Engine(EngineOptions options)
    // The content keeps a reference to `context`, which it reads only once a scene is built.
    : content(std::make_unique<Content>(context, options.contentDir)),
      input(std::make_unique<Input>()),
      settings(options.settings ? std::move(options.settings) : MakeMemorySettingsStore()),
      audio(options.audio ? std::move(options.audio) : std::make_unique<RecordingAudioOutput>()),
      ads(std::move(options.ads)),
      screenSize(options.screenSize),
      context{*this,  registry,  time,       *input,  *settings, content->GetConfig(),
              *audio, ads.get(), screenSize, safeArea} {
    RegisterEngineTypes(registry);
    if (options.registerTypes) options.registerTypes(registry);
    time.SetPhysicsStep(static_cast<float>(content->GetConfig().Number("physicsStep", 0.02)));
    if (ads) ads->Connect(time, [this](std::function<void()> work) { PostToMainThread(std::move(work)); });
}

// Members die in reverse order of declaration, so without the explicit reset the mutex and work
// queue would be gone before the service that posts to them.
Engine::~Engine() {
    if (scene) scene->Shutdown();
    scene.reset();
    // The advertising service may run a thread that posts to us: it goes while we are whole.
    ads.reset();
}

namespace {

bool FingerDown(const Input& input) {
    if (input.PointerHeld()) return true;
    for (const Touch& touch : input.Touches())
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Lost) return true;
    return false;
}

}  // namespace

void Engine::Step(double frameSeconds) {
    time.BeginFrame(frameSeconds);
    input->BeginFrame(time.FrameTime());
    if (ads) ads->SetFingerDown(FingerDown(*input));
    RunMainThreadWork();
    audio->Advance(time.FrameSeconds());
    if (!scene) return;

    scene->RunPendingStarts();
    scene->TakeInput();
    time.BeginFixedSteps();
    while (time.NextFixedStep())
        scene->RunPhysicsStep(time.PhysicsStepTime());
    scene->RoutePointer();
    scene->RunFrame();
    scene->RunScheduler(time.Now());
    scene->DestroyPending();
    if (!requestedScene.empty()) {
        std::string name = std::exchange(requestedScene, {});
        if (Replace(name)) StartLoadedScene();
    }
}

void Engine::StartLoadedScene() {
    // A scene is drawn only once it has started: what its behaviours build at scene start is there
    // in the frame that loaded it, so a scene loaded in every frame is always whole. Objects that
    // scene start creates start too, a few generations deep (a spawner's droppers, their pieces);
    // a bound keeps a scene that spawns without end from holding the frame.
    constexpr int kGenerations = 4;
    for (int generation = 0; generation < kGenerations && scene->HasPendingStarts(); ++generation)
        scene->RunPendingStarts();
}

bool Engine::KnowsScene(std::string_view name) const {
    if (content->HasScene(name)) return true;
    Log("Scene '" + std::string(name) + "' cannot be loaded: no scene bears that name");
    return false;
}

bool Engine::LoadScene(std::string_view name) {
    if (!KnowsScene(name)) return false;
    requestedScene = std::string(name);
    return true;
}

void Engine::SetPaused(bool paused) {
    time.SetPaused(paused);
    audio->SetPaused(paused || away);
}

void Engine::SetAway(bool isAway) {
    if (away == isAway) return;
    away = isAway;
    audio->SetPaused(away || IsPaused());
    if (away && scene) scene->Interrupt();
}

void Engine::ReloadScene() {
    if (scene) requestedScene = scene->Name();
}

bool Engine::LoadSceneNow(std::string_view name) {
    // Replacing the scene here would destroy the objects that the pass is still walking.
    if (scene && scene->IsIterating()) {
        Log("LoadSceneNow called during a frame pass; use LoadScene");
        return false;
    }
    if (!KnowsScene(name)) return false;
    return Replace(std::string(name));
}

bool Engine::Replace(const std::string& name) {
    std::unique_ptr<Scene> next;
    try {
        // Built before the old scene is touched, so a ContentError leaves the current one playing.
        next = content->BuildScene(name);
    } catch (const ContentError& error) {
        Log(error.what());
        return false;
    }
    // The old scene is disabled and destroyed whole before the new one wakes.
    if (scene) {
        scene->Shutdown();
        scene.reset();
    }
    scene = std::move(next);
    // Comes before Awaken(), so that a pause set by the new scene's own start-up code holds.
    SetPaused(false);
    scene->Awaken();
    if (onSceneLoaded) onSceneLoaded(name);
    return true;
}

void Engine::PostToMainThread(std::function<void()> work) {
    std::lock_guard lock(mainThreadMutex);
    mainThreadWork.push_back(std::move(work));
}

void Engine::RunMainThreadWork() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap: a work item may itself call PostToMainThread() without
        // deadlock, and what it posts waits for the next frame.
        std::lock_guard lock(mainThreadMutex);
        work.swap(mainThreadWork);
    }
    for (auto& item : work)
        item();
}

}  // namespace engine
