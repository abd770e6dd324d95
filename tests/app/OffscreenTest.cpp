// Frames drawn offscreen through the real window, context and renderer, checked pixel by pixel
// where a player would look; and the interstitial flow from request to close.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/HouseAdService.h"
#include "engine/backend/Font.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/Window.h"
#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "game/shell/HouseAds.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// The tests load a scene into a TestEngine, step it by frames, draw it through the suite's shared
// window and renderer, then sample the bytes that Draw leaves in pixels. At, Near and HasText see
// the last frame drawn, so a colour wanted across two frames must be read before the second Draw.
// Where to sample comes mostly from the engine's own camera maths, UI rectangles and ad layout,
// which ties the picture to the positions input uses. AdFlow builds on the same fixture with a
// scratch content folder and an ad service, and follows one ad across a scene change.
struct Rgb {
    int r, g, b;
};

class Offscreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A driver already named in the environment wins. SDL reads the variable when video
        // starts, so it has to be set before the window opens.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string searched, error;
        std::filesystem::path file = engine::Font::FindDefault(searched);
        if (file.empty()) {
            // Each failure leaves renderer null and its reason in problem; SetUp turns that into a
            // skip, not a failed test.
            problem = "no DejaVu Sans font";
            return;
        }
        // The static pointers own what release() hands over, until TearDownTestSuite deletes it.
        window = engine::Window::Open({360, 640, true, false, "test"}, error).release();
        if (!window) {
            problem = error;
            return;
        }
        // The window must be open by now: it says whether its context is GLES.
        renderer =
            engine::GlRenderer::Create(engine::Font::Load(file, error), window->IsGles(), error).release();
        if (!renderer) problem = error;
    }
    static void TearDownTestSuite() {
        // The renderer goes before the window, whose OpenGL context its objects belong to. Either
        // may still be null here, which delete accepts.
        delete renderer;
        delete window;
        // AdFlow inherits these statics and runs the suite set-up again, so they must not be left
        // dangling: SetUp judges by a null renderer.
        renderer = nullptr;
        window = nullptr;
        SDL_Quit();
    }
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no offscreen OpenGL here: " << problem;
    }

    // Gives the engine the window's size before drawing, so layout, camera and frame share one
    // pixel grid. A test that measures rectangles or queues pointers before its first Draw has to
    // set that size itself.
    void Draw(engine::Engine& engine) {
        engine.SetScreenSize(window->PixelSize());
        window->BeginFrame();
        renderer->Draw(engine, window->PixelSize(), 1);
        window->Present();
        pixels = window->ReadFrame();
    }
    // Reads row-major pixels of four bytes, row 0 at the top, and drops alpha. Fractions are cut
    // off, and p must lie inside the frame. In a frame 360 wide, (4, 4) starts at byte (4 * 360 +
    // 4) * 4 = 5776.
    Rgb At(engine::Vec2 p) const {
        size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(window->PixelSize().x) +
                    static_cast<size_t>(p.x)) *
                   4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Each channel must agree on its own, the tolerance included: red 0x8F (143) with tolerance 6
    // accepts 137 to 149.
    static bool Near(Rgb a, Rgb b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Whether the rectangle holds both light and dark pixels: something is written there.
    bool HasText(const engine::ScreenRect& rect) const {
        int light = 0, dark = 0;
        for (float y = rect.min.y; y < rect.min.y + rect.size.y; y += 1)
            for (float x = rect.min.x; x < rect.min.x + rect.size.x; x += 1) {
                Rgb c = At({x, y});
                int sum = c.r + c.g + c.b;
                // The sum runs from 0 to 765, and the gap between the limits leaves middling
                // colours uncounted. The showcase's sky, 143 + 220 + 255 = 618, is neither light
                // nor dark, so bare sky never passes for text.
                light += sum > 650 ? 1 : 0;
                dark += sum < 450 ? 1 : 0;
            }
        // Minimum counts keep a few stray pixels from passing as writing.
        return light > 20 && dark > 5;
    }

    static inline engine::Window* window = nullptr;
    static inline engine::GlRenderer* renderer = nullptr;
    static inline std::string problem;
    // The RGBA bytes of the last frame; each Draw replaces them.
    std::vector<uint8_t> pixels;
};

TEST_F(Offscreen, ShowcaseDrawsSkyMeshesAndReadableUi) {
    TestEngine game;
    ASSERT_TRUE(game.Load("RenderShowcase"));
    game.Frames(10);
    Draw(game.Get());
    // The sky at the top corner is the camera's background; the big pink ball sits mid-screen.
    EXPECT_TRUE(Near(At({4, 4}), {0x8F, 0xDC, 0xFF}, 6));
    engine::Camera* camera = engine::Camera::Main(game.Scene());
    // Asked after Draw, when the engine's screen size is the window's, so the point is in frame
    // pixels.
    engine::Vec3 ball = camera->WorldToScreenPoint(game.Object("Ball")->transform.Position());
    Rgb pink = At({ball.x, ball.y + 10});
    EXPECT_GT(pink.r, 150);
    EXPECT_LT(pink.g, 120);
    auto* title = game.Object("Canvas/Title")->GetComponent<engine::UiRect>();
    EXPECT_TRUE(HasText(title->GetScreenRect()));
}

TEST_F(Offscreen, ANoticeAtTheTopSaysWhenProgressCannotBeSaved) {
    const engine::ScreenRect top{{30, 8}, {300, 30}};
    for (bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "saving" : "not saving");
        testing_support::TestEngineOptions options;
        // The flag is the only difference between the two runs, so a notice seen in one and not in
        // the other comes from the store.
        options.settings = engine::MakeMemorySettingsStore({}, saving);
        TestEngine game(std::move(options));
        ASSERT_TRUE(game.Load("RenderShowcase"));
        game.Frames(1);
        Draw(game.Get());
        EXPECT_EQ(HasText(top), !saving);
    }
}

TEST_F(Offscreen, PressedButtonSinksAndDarkens) {
    TestEngine game;
    ASSERT_TRUE(game.Load("RenderShowcase"));
    // Set before the first step, because the button's rectangle is measured, and the press aimed,
    // in window pixels.
    game.Get().SetScreenSize(window->PixelSize());
    game.Frames(1);
    auto* play = game.Object("Canvas/Play")->GetComponent<engine::UiRect>();
    engine::ScreenRect rect = play->GetScreenRect();
    // Four pixels below the top edge: the strip that the button uncovers when it sinks.
    engine::Vec2 probe{rect.min.x + 12, rect.min.y + 4};
    Draw(game.Get());
    Rgb up = At(probe);
    // The press waits in the queue until the next frame is stepped. No Up follows, so the button
    // is still held when drawn.
    game.Get().GetInput().QueuePointer(engine::PointerAction::Down, rect.Center());
    game.Frames(1);
    Draw(game.Get());
    Rgb down = At(probe);
    EXPECT_TRUE(Near(up, {0xFF, 0x8C, 0x42}, 8));
    EXPECT_FALSE(Near(down, up, 20)) << "the top edge of a pressed button moves down and is tinted";
}

TEST_F(Offscreen, MeshesAppearWhereTheCameraSaysTheyAreInBothProjections) {
    // Where the engine's camera maths (pointer rays, the dump) puts an object is where it is drawn.
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        ScratchContent content;
        // Pure red, green and blue on a black background leave each mesh a single channel to be
        // recognised by. Only the projection flag changes between the two runs.
        content.Write("scenes/Lot.json", std::string(R"({"objects": [
          {"name": "Eye", "position": [1, 12, -3], "rotation": [70, 10, 0],
           "components": [{"type": "Camera", "main": true, "backgroundColor": "#000000", "orthographicSize": 6, "orthographic": )") +
                                             (orthographic ? "true" : "false") + R"(}]},
          {"name": "Red", "position": [-1, 0, 1], "scale": [0.6, 0.6, 0.6], "components": [{"type": "MeshRenderer", "color": "#FF0000"}]},
          {"name": "Green", "position": [3, 0.5, 4], "scale": [0.6, 0.6, 0.6], "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#00FF00"}]},
          {"name": "Blue", "position": [0, 0, -1], "scale": [0.6, 0.6, 0.6], "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#0000FF"}]}]})");
        TestEngine game({.content = content.Root()});
        ASSERT_TRUE(game.Load("Lot"));
        game.Frames(1);
        Draw(game.Get());
        engine::Camera* camera = engine::Camera::Main(game.Scene());
        struct Expect {
            const char* path;
            int channel;
        } expects[] = {{"Red", 0}, {"Green", 1}, {"Blue", 2}};
        for (const Expect& e : expects) {
            SCOPED_TRACE(e.path);
            engine::Vec3 at = camera->WorldToScreenPoint(game.Object(e.path)->transform.Position());
            // At indexes straight into the frame, so the point is checked first, against a size
            // one pixel smaller to stay within the last column and row. The extra parentheses keep
            // the commas in the braces from splitting the macro's argument.
            ASSERT_TRUE((
                engine::ScreenRect{{0, 0}, window->PixelSize() - engine::Vec2{1, 1}}.Contains({at.x, at.y})));
            Rgb c = At({at.x, at.y});
            int channels[3] = {c.r, c.g, c.b};
            // Shading may darken a mesh well below 255, so the test asks only for a clear lead of
            // its own channel.
            EXPECT_GT(channels[e.channel], 60);
            for (int other = 0; other < 3; ++other) {
                if (other == e.channel) continue;
                EXPECT_LT(channels[other], 40);
            }
        }
    }
}

// Asks for an interstitial and moves on to the next scene, as a level's next button does.
class AdAsker : public engine::Behaviour {
public:
    static void Describe(engine::Schema<AdAsker>& schema) { schema.Operation("Ask", &AdAsker::Ask); }
    void Ask() {
        auto ad = Ads()->CreateInterstitial("house");
        ad->LoadAd();
        // The handler captures nothing and works through sender, so it does not depend on this
        // behaviour, whose scene may be gone when the ad arrives.
        ad->OnAdLoaded([](engine::InterstitialAd& sender, const engine::AdEventArgs&) { sender.Show(); });
        LoadScene("Next");
    }
};

struct AdFlow : Offscreen {
    ScratchContent content;
    // Not owned: the service belongs to game and is valid only while game lives.
    engine::HouseAdService* service = nullptr;
    // Declared after content so that it is destroyed first, while the scratch folder it loads from
    // still exists.
    std::unique_ptr<TestEngine> game;

    void Start(bool offline) {
        content.Write("scenes/Level.json",
                      R"({"objects": [{"name": "Asker", "components": [{"type": "AdAsker"}]}]})");
        // The next scene is the showcase, with one more effect that keeps every particle it makes.
        std::ifstream showcase(testing_support::RepoContent() / "scenes/RenderShowcase.json");
        nlohmann::json next = nlohmann::json::parse(showcase);
        // Particles live 10 seconds and the test runs for little more than one, so the count can
        // only grow while the scene runs. Alpha 0 keeps them out of the sampled picture.
        next["objects"].push_back(nlohmann::json::parse(
            R"({"name": "Spinner", "components": [{"type": "ParticleSystem", "loop": true, "rateOverTime": 30,
                "lifetime": [10, 10], "colors": [[1, 1, 1, 0]]}]})"));
        content.Write("scenes/Next.json", next.dump());
        // The game reads from the scratch folder alone, so these two assets are copied there
        // beside the scene.
        for (const char* clip : {"ShowcaseBounce", "ShowcaseSway"}) {
            std::ifstream asset(testing_support::RepoContent() / "assets" / (std::string(clip) + ".json"));
            content.Write("assets/" + std::string(clip) + ".json",
                          std::string(std::istreambuf_iterator<char>(asset), {}));
        }
        auto made = std::make_unique<engine::HouseAdService>(engine::HouseAdService::Options{1.0, offline});
        // A short-lived engine on the default content, needed only to load the creatives, which
        // the scratch folder does not hold.
        TestEngine real;
        made->SetCreatives(game::HouseAds::Load(real.Get().GetContent()));
        // Taken before the move below, which leaves made empty.
        service = made.get();
        game = std::make_unique<TestEngine>(testing_support::TestEngineOptions{
            .content = content.Root(),
            .registerTypes = [](engine::Registry& r) { r.Register<AdAsker>("AdAsker"); },
            .ads = std::move(made)});
        ASSERT_TRUE(game->Load("Level"));
        game->Object("Asker")->GetComponent<AdAsker>()->Ask();
    }
};

TEST_F(AdFlow, LoadedAdShowsOverTheNextSceneWhichGoesOnUntilClosed) {
    Start(false);
    game->Frames(1);
    EXPECT_EQ(game->SceneName(), "Next");
    EXPECT_EQ(service->Showing(), nullptr) << "not before it has loaded";
    game->Seconds(1.1);
    ASSERT_NE(service->Showing(), nullptr);
    auto* effect = game->Object("Spinner")->GetComponent<engine::ParticleSystem>();
    int before = effect->ParticleCount();
    game->Frames(10);
    EXPECT_GT(effect->ParticleCount(), before) << "the scene runs on under the ad";

    Draw(game->Get());
    // TOYBOX_SHOT_DIR=docs keeps this frame as the README's picture of the interstitial.
    if (const char* folder = SDL_getenv("TOYBOX_SHOT_DIR")) {
        int w = static_cast<int>(window->PixelSize().x), h = static_cast<int>(window->PixelSize().y);
        // Rows are packed without padding, hence a stride of w * 4 bytes.
        stbi_write_png((std::filesystem::path(folder) / "interstitial.png").c_str(), w, h, 4, pixels.data(),
                       w * 4);
    }
    engine::AdOverlay::Layout layout = engine::AdOverlay::Arrange(window->PixelSize());
    const engine::HouseAdCreative* creative = engine::HouseAdService::CreativeOf(*service->Showing());
    ASSERT_NE(creative, nullptr);
    Rgb card = At({layout.card.min.x + 30, layout.card.Center().y + 40});
    // The cast cuts fractions, so 0.5 becomes 127; the tolerance of 6 covers the loss.
    Rgb expected{int(creative->background.r * 255), int(creative->background.g * 255),
                 int(creative->background.b * 255)};
    EXPECT_TRUE(Near(card, expected, 6));

    engine::AdOverlay overlay;
    engine::Vec2 screen = window->PixelSize();
    // A full click, Down then Up on the button, goes through one overlay, and both events must be
    // reported as taken. The ad is gone after the Up.
    EXPECT_TRUE(overlay.Route(service, engine::PointerAction::Down, layout.closeButton.Center(), screen));
    EXPECT_TRUE(overlay.Route(service, engine::PointerAction::Up, layout.closeButton.Center(), screen));
    EXPECT_EQ(service->Showing(), nullptr);
    Draw(game->Get());
    EXPECT_FALSE(Near(At({layout.card.min.x + 30, layout.card.Center().y + 40}), expected, 6))
        << "the scene shows again";
}

TEST_F(AdFlow, OfflineTheNextSceneRunsAndNoAdEverShows) {
    Start(true);
    // Well past the 1.1 seconds in which the online case has its ad showing.
    game->Seconds(3);
    EXPECT_EQ(game->SceneName(), "Next");
    EXPECT_EQ(service->Showing(), nullptr);
}

// An interpolated body is drawn where its drawn pose says, not where the last step left it: on a
// frame between steps the two lie a box apart.
TEST_F(Offscreen, AnInterpolatedBodyIsDrawnAtItsDrawnPose) {
    TestEngine game;
    ASSERT_TRUE(game.Load("RenderShowcase"));
    game.Get().SetScreenSize(window->PixelSize());
    game.Frames(1);
    const engine::Camera* camera = engine::Camera::Main(game.Scene());
    const engine::Transform& eye = camera->GetTransform();
    engine::SceneObject* box = game.Scene().CreateObject("Glider", nullptr);
    // Close to the eye, so that nothing of the showcase stands in front of it.
    box->transform.SetPosition(eye.Position() + eye.Forward() * 3 - eye.Right() * 0.9f);
    box->transform.SetLocalScale({0.08f, 0.08f, 0.08f});
    auto* mesh = box->AddComponent<engine::MeshRenderer>();
    mesh->color = {0, 1, 0, 1};
    auto* body = box->AddComponent<engine::Rigidbody>();
    // Without gravity or collisions the body keeps its velocity and slides straight across the
    // view.
    body->SetUseGravity(false);
    body->SetDetectCollisions(false);
    body->SetInterpolate(true);
    body->SetVelocity(eye.Right() * 12);  // 0.24 units a step: three times the box's width
    // Frames of 16.7 ms against steps of 20 ms keep falling between steps: the time left over runs
    // 16.7, 13.3, 10, 6.7, 3.3, 0 ms and then repeats.
    game.Frames(3, 1.0 / 60);
    int checked = 0;
    for (int frame = 0; frame < 6; ++frame) {
        game.Frames(1, 1.0 / 60);
        engine::Vec3 drawn = camera->WorldToScreenPoint(body->DrawnPosition());
        engine::Vec3 stepped = camera->WorldToScreenPoint(body->Position());
        if (std::abs(drawn.x - stepped.x) < 12) continue;  // too close to a step to tell apart
        Draw(game.Get());
        Rgb atDrawn = At({drawn.x, drawn.y}), atStepped = At({stepped.x, stepped.y});
        EXPECT_GT(atDrawn.g, atDrawn.r + 60) << "frame " << frame;
        // Sky also has green well above red (220 against 143), so blue tells them apart: 255 in
        // the sky, low in the box.
        EXPECT_FALSE(atStepped.g > atStepped.r + 60 && atStepped.b < 80) << "frame " << frame;
        ++checked;
    }
    // Frames too close to a step are skipped, so this makes sure that at least three were really
    // compared.
    EXPECT_GT(checked, 2);
}

// Batching changes how meshes reach the GPU, not the picture: every shipped scene, a second into
// play, drawn batched matches its frame drawn one draw a mesh but for a few pixels where coplanar
// faces meet, in a few draw calls.
TEST_F(Offscreen, EveryShippedSceneDrawsBatchedAsOneDrawAMeshInAFewDrawCalls) {
    std::vector<std::string> scenes;
    for (const auto& file : std::filesystem::directory_iterator(testing_support::RepoContent() / "scenes"))
        scenes.push_back(file.path().stem().string());
    // Directory order is unspecified; sorting makes the runs repeatable.
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        // Seeded anew for each scene, so its random effects do not depend on the scenes before it.
        engine::Random::Seed(7);
        TestEngine game;
        ASSERT_TRUE(game.Load(name));
        game.Get().SetScreenSize(window->PixelSize());
        game.Frames(50, 0.02);
        // Both frames are drawn with no step between them, so the renderer's mode is all that
        // differs. Batching is switched on again below, which also leaves it on for later tests.
        renderer->SetBatching(false);
        Draw(game.Get());
        // Copied, since the next Draw overwrites pixels; the call count is likewise read before
        // then.
        std::vector<uint8_t> single = pixels;
        int singleCalls = renderer->LastFrame().drawCalls;
        renderer->SetBatching(true);
        Draw(game.Get());
        EXPECT_LE(renderer->LastFrame().drawCalls, 30) << "one draw a mesh took " << singleCalls;
        size_t differing = 0;
        // Steps a pixel at a time and leaves alpha out. A pixel counts once, however many of its
        // channels differ by more than 8.
        for (size_t i = 0; i < pixels.size(); i += 4)
            differing += std::abs(pixels[i] - single[i]) > 8 || std::abs(pixels[i + 1] - single[i + 1]) > 8 ||
                         std::abs(pixels[i + 2] - single[i + 2]) > 8;
        // One pixel in 2000 may differ: at 360 by 640 that is 230400 / 2000, or 115 pixels.
        EXPECT_LE(differing, pixels.size() / 4 / 2000) << "pixels that differ";
    }
}

}  // namespace
