/*
 * Builds an engine on a content folder and steps it by hand, so tests run in simulated time at a
 * fixed frame length. Input is only queued and takes effect in the next step, which is why the tap
 * and script helpers alternate events with frames. Content comes from the repository or from a
 * scratch folder that lives as long as its object.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "engine/ads/AdService.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"

namespace testing_support {

std::filesystem::path RepoContent() {
    return std::filesystem::path(TOYBOX_SOURCE_DIR) / "content";
}

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(RepoContent() / "scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting gives the same order of cases on each run.
    std::sort(names.begin(), names.end());
    return names;
}

ScratchContent::ScratchContent() {
    // The process id keeps parallel test runs apart, the counter the folders within one process.
    static std::atomic<int> counter{0};
    root = std::filesystem::temp_directory_path() /
           ("toybox-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root / "scenes");
}

ScratchContent::~ScratchContent() {
    // The error code overload does not throw, which would end the program from a destructor. A
    // folder that cannot be removed is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void ScratchContent::Write(const std::string& relative, std::string_view text) const {
    std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TestEngine::TestEngine(TestEngineOptions options) {
    engine::EngineOptions engineOptions;
    engineOptions.contentDir = options.content;
    engineOptions.screenSize = options.screenSize;
    engineOptions.settings = std::move(options.settings);
    engineOptions.ads = std::move(options.ads);
    auto recorder = std::make_unique<engine::RecordingAudioOutput>();
    // Taken before ownership moves to the engine, so `audio` is valid only while the engine lives.
    audio = recorder.get();
    engineOptions.audio = std::move(recorder);
    // `extra` is copied because `options` ends with this constructor.
    engineOptions.registerTypes = [extra = options.registerTypes](engine::Registry& registry) {
        game::RegisterGameTypes(registry);
        if (extra) extra(registry);
    };
    engine = std::make_unique<engine::Engine>(std::move(engineOptions));
}

std::string TestEngine::SceneName() const {
    return engine->CurrentScene() ? engine->CurrentScene()->Name() : std::string();
}

void TestEngine::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i)
        engine->Step(seconds);
}

void TestEngine::Seconds(double seconds) {
    // Rounded up so that "0.1 s later" has certainly passed, and never a frame more.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
    Frames(frames);
}

engine::Vec2 TestEngine::ScreenPoint(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::Main(Scene());
    // ASSERT_NE cannot be used in a function that returns a value, hence the separate return.
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void TestEngine::Tap(engine::Vec2 point) {
    engine->GetInput().QueuePointer(engine::PointerAction::Down, point);
    Frames(1);
    engine->GetInput().QueuePointer(engine::PointerAction::Up, point);
    Frames(1);
}

void TestEngine::TapUi(std::string_view path) {
    engine::SceneObject* object = Object(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(object, nullptr) << "no object " << path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is hidden";
    auto* rect = object->GetComponent<engine::UiRect>();
    ASSERT_NE(rect, nullptr) << path << " has no UiRect";
    Tap(rect->GetScreenRect().Center());
}

engine::Vec2 TestEngine::UiCenter(std::string_view path) {
    engine::SceneObject* object = Object(path);
    auto* rect = object ? object->GetComponent<engine::UiRect>() : nullptr;
    EXPECT_TRUE(rect && object->ActiveInHierarchy()) << path << " is not on screen";
    return rect ? rect->GetScreenRect().Center() : engine::Vec2{};
}

void TestEngine::Finger(engine::PointerAction action, engine::Vec2 point, int finger) {
    engine->GetInput().QueueTouch(finger, action, point);
    if (finger == 1) engine->GetInput().QueuePointer(action, point);
}

void TestEngine::Play(const engine::InputScript& script) {
    // Includes the last frame, so a script ending at frame 5 steps 6 times.
    for (int frame = 0; frame <= script.LastFrame(); ++frame) {
        script.Feed(engine->GetInput(), frame);
        Frames(1);
    }
}

}  // namespace testing_support
