// Scenes with renderers, materials, fog settings and particle effects, stepped headless.
#include <gtest/gtest.h>

#include "engine/content/internal/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color;
using testing_support::ScratchContent;
using testing_support::TestEngine;

// Loads a small scene into a headless engine and checks what the render components hold or
// compute, without drawing anything. The fixture writes this scene and the Red material anew for
// each of its tests, so a tint, fog or burst change made in one cannot reach the next. Tests fetch
// components by object name, change them directly and, where time matters, step whole frames of
// 1/60 s. Confetti starts inactive so that each particle test picks the moment it begins. The
// RenderSettings and Camera tests need scenes without these objects and write their own.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#44aa44"}]},
  {"name": "Ball", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Red"}]},
  {"name": "Crate", "components": [{"type": "MeshRenderer", "material": "Red"}]},
  {"name": "Sensor", "components": [{"type": "SpriteRenderer", "shape": "Cone", "color": [1, 0, 0, 0.5]}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight", "intensity": 1.2}]},
  {"name": "Look", "components": [{"type": "RenderSettings", "fog": true, "fogMode": "Linear",
                                   "fogStartDistance": 10, "fogEndDistance": 20}]},
  {"name": "Confetti", "active": false, "position": [0, 2, 0], "components": [{"type": "ParticleSystem",
      "bursts": [[0, 40, 60]], "lifetime": [1, 1], "speed": [2, 4], "gravity": 1,
      "colors": ["#ff3355", "#ffd700", "#33aaff"]}]}
]})";

// Members are destroyed in reverse order, so the engine goes before the content it was given the
// root of.
struct RenderScene : ::testing::Test {
    ScratchContent content;
    std::unique_ptr<TestEngine> game;

    void SetUp() override {
        content.Write("scenes/Look.json", kScene);
        content.Write("assets/Red.json", R"({"type": "Material", "shader": "Standard", "color": [1, 0, 0]})");
        game = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content.Root()});
        // A fatal failure in SetUp keeps the test body from running, so tests may rely on the
        // scene being there.
        ASSERT_TRUE(game->Load("Look"));
    }
    // Both pointers are followed unchecked, so the object must exist and carry a T. Inactive
    // objects are found too: SteadyRateLoopsAndTheCapHolds sets up Confetti this way before
    // showing it.
    template <class T>
    T& On(const char* path) {
        return *game->Object(path)->GetComponent<T>();
    }
};

TEST_F(RenderScene, RenderersReadTheirMeshesAndColours) {
    EXPECT_EQ(On<engine::MeshRenderer>("Ground").Mesh(), engine::PrimitiveMesh::Plane);
    // The scene's "#44aa44" gives 0x44 = 68, so 68 / 255 ≈ 0.267 for red and blue, and 170 / 255 ≈
    // 0.667 for green. With no alpha digits the alpha is 1.
    EXPECT_EQ(On<engine::MeshRenderer>("Ground").DrawColor(),
              (Color{0x44 / 255.f, 0xaa / 255.f, 0x44 / 255.f, 1}));
    // Ball has no colour field of its own; the red comes from its material, whose three-number
    // colour also gets alpha 1.
    EXPECT_EQ(On<engine::MeshRenderer>("Ball").DrawColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(On<engine::SpriteRenderer>("Sensor").Shape(), engine::SpriteShape::Cone);
    // Crate names no mesh in the scene, so this pins the default.
    EXPECT_EQ(On<engine::MeshRenderer>("Crate").Mesh(), engine::PrimitiveMesh::Box);
    EXPECT_EQ(On<engine::RenderSettings>("Look").Mode(), engine::FogMode::Linear);
    EXPECT_NE(engine::DirectionalLight::Main(game->Scene()), nullptr);
}

TEST_F(RenderScene, EnumFieldsAreWrittenBackAsTheirWords) {
    // Looks the field up through the component's runtime type, so one lambda serves three classes.
    // The field name must exist, as the result is dereferenced. WriteField takes a mutable
    // pointer, hence the cast.
    auto written = [&](const engine::Behaviour& component, const char* field) {
        return engine::WriteField(*component.Type()->FindField(field),
                                  const_cast<engine::Behaviour*>(&component));
    };
    EXPECT_EQ(written(On<engine::MeshRenderer>("Ground"), "mesh"), "Plane");
    // A default is written out as a word too, though the scene never gave one.
    EXPECT_EQ(written(On<engine::MeshRenderer>("Crate"), "mesh"), "Box");
    EXPECT_EQ(written(On<engine::SpriteRenderer>("Sensor"), "shape"), "Cone");
    EXPECT_EQ(written(On<engine::RenderSettings>("Look"), "fogMode"), "Linear");
}

TEST_F(RenderScene, SharedMaterialTintsEveryUserAndAMadeOneOnlyItsHolders) {
    auto& ball = On<engine::MeshRenderer>("Ball");
    auto& crate = On<engine::MeshRenderer>("Crate");
    // Ball and Crate both name "Red" and hold the same material object, so a tint made through one
    // shows on the other.
    ball.GetMaterial().SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(crate.DrawColor(), (Color{0, 0, 1, 1}));

    auto made = engine::Material::Create("Standard");
    made->SetColor("_Color", {1, 1, 0, 1});
    ball.SetMaterial(made);
    // Dropping the test's own handle leaves the renderer's as the one that must keep the material
    // valid for the checks below.
    made.reset();  // the renderer keeps it alive
    EXPECT_EQ(ball.DrawColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(ball.GetMaterial().GetColor("_Color"), (Color{1, 1, 0, 1}));
    EXPECT_EQ(crate.DrawColor(), (Color{0, 0, 1, 1}));

    // A renderer without a material gets its own from its colour, tinted alone.
    auto& ground = On<engine::MeshRenderer>("Ground");
    ground.GetMaterial().SetColor("_Color", {1, 1, 1, 1});
    EXPECT_EQ(ground.DrawColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ball.DrawColor(), (Color{1, 1, 0, 1}));
}

TEST_F(RenderScene, FogHidesByDistanceInEachMode) {
    auto& look = On<engine::RenderSettings>("Look");
    EXPECT_EQ(engine::RenderSettings::Find(game->Scene()), &look);
    // With the scene's linear fog from 10 to 20, distance 15 hides (15 - 10) / (20 - 10) = 0.5,
    // while 5 and 40 clamp to 0 and 1. The exponential case has 0.1 * 10 = 1 and the squared one
    // (0.05 * 20)² = 1, so both hide 1 - e^-1 ≈ 0.632.
    struct Case {
        engine::FogMode mode;
        float density, distance, hidden;
    } cases[] = {
        {engine::FogMode::Linear, 0, 5, 0},
        {engine::FogMode::Linear, 0, 15, 0.5f},
        {engine::FogMode::Linear, 0, 40, 1},
        {engine::FogMode::Exponential, 0.1f, 10, 1 - std::exp(-1.0f)},
        {engine::FogMode::ExponentialSquared, 0.05f, 20, 1 - std::exp(-1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " at " +
                     std::to_string(c.distance));
        look.fogMode = c.mode;
        look.fogDensity = c.density;
        EXPECT_NEAR(look.FogFactor(c.distance), c.hidden, 1e-5f);
    }
    look.fog = false;
    EXPECT_EQ(look.FogFactor(1000), 0);
}

TEST(RenderSettings, OfAddsSettingsToASceneWithout) {
    ScratchContent content;
    content.Write("scenes/Bare.json",
                  R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
    TestEngine game({.content = content.Root()});
    ASSERT_TRUE(game.Load("Bare"));
    // Must come before Of, which adds the settings; Find only looks and leaves the scene as it
    // was.
    EXPECT_EQ(engine::RenderSettings::Find(game.Scene()), nullptr);
    engine::RenderSettings& made = engine::RenderSettings::Of(game.Scene());
    made.fogColor = {1, 0, 0, 1};
    // The same address shows that a second call finds the first settings instead of adding more.
    EXPECT_EQ(&engine::RenderSettings::Of(game.Scene()), &made);
}

TEST_F(RenderScene, ParticleBurstEmitsWithinItsCountsFallsAndDies) {
    // Seeded before the effect is shown, so the burst size and the particles' speeds are the same
    // on each run.
    engine::Random::Seed(7);
    game->Object("Confetti")->SetActive(true);
    auto& confetti = On<engine::ParticleSystem>("Confetti");
    game->Frames(1);
    int count = confetti.ParticleCount();
    EXPECT_GE(count, 40);
    EXPECT_LE(count, 60);
    // Sums of heights can stand in for averages because the count is the same at both moments.
    float startHeight = 0;
    for (const auto& p : confetti.Particles())
        startHeight += p.position.y;
    game->Frames(30);
    EXPECT_EQ(confetti.ParticleCount(), count) << "a single burst adds nothing later";
    float laterHeight = 0;
    for (const auto& p : confetti.Particles())
        laterHeight += p.position.y;
    EXPECT_LT(laterHeight, startHeight) << "gravity pulls the cloud down";
    // 1 + 30 + 31 = 62 frames are about 1.03 s, just past the fixed lifetime of 1 s, so the whole
    // burst has died.
    game->Frames(31);
    EXPECT_EQ(confetti.ParticleCount(), 0);
    EXPECT_FALSE(confetti.IsAlive());
}

TEST_F(RenderScene, ParticlesRepeatUnderTheSameSeed) {
    // Each run reseeds before showing the effect and hides it at the end, so the second starts
    // empty and draws the same numbers. Heights are copied out before hiding, which clears the
    // particles.
    auto run = [&] {
        engine::Random::Seed(99);
        game->Object("Confetti")->SetActive(true);
        game->Frames(5);
        std::vector<float> heights;
        for (const auto& p : On<engine::ParticleSystem>("Confetti").Particles())
            heights.push_back(p.position.y);
        game->Object("Confetti")->SetActive(false);
        return heights;
    };
    std::vector<float> first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

TEST_F(RenderScene, ShowingAgainRestartsWithTheChangedFirstBurst) {
    auto* object = game->Object("Confetti");
    object->SetActive(true);
    auto& confetti = On<engine::ParticleSystem>("Confetti");
    game->Frames(2);
    object->SetActive(false);
    EXPECT_EQ(confetti.ParticleCount(), 0) << "hiding clears the effect";
    // Equal lower and upper counts take chance out of the burst, so the check can be exact.
    confetti.SetBurst(0, {0, 100, 100});
    object->SetActive(true);
    game->Frames(1);
    EXPECT_EQ(confetti.ParticleCount(), 100);
    // Set while the old 100 particles still live: hiding must clear them and showing must use the
    // new burst, or the count would not be 0.
    confetti.SetBurst(0, {0, 0, 0});
    object->SetActive(false);
    object->SetActive(true);
    game->Frames(1);
    EXPECT_EQ(confetti.ParticleCount(), 0);
    EXPECT_EQ(confetti.GetBurst(0).maxCount, 0);
}

TEST_F(RenderScene, SteadyRateLoopsAndTheCapHolds) {
    auto* object = game->Object("Confetti");
    auto& confetti = On<engine::ParticleSystem>("Confetti");
    // The scene's burst of 40 to 60 would swamp the steady rate, so it goes before the effect is
    // shown.
    confetti.bursts.clear();
    confetti.rateOverTime = 60;
    confetti.loop = true;
    // Longer than the test runs, so no particle dies and the count shows emission alone.
    confetti.lifetime = {10, 10};
    confetti.maxParticles = 45;
    object->SetActive(true);
    game->Frames(30);
    // 30 frames are 0.5 s, and 60 per second gives 30. After 90 frames the rate alone would give
    // 90, so the 45 below is the cap at work.
    EXPECT_EQ(confetti.ParticleCount(), 30);
    game->Frames(60);
    EXPECT_EQ(confetti.ParticleCount(), 45);
    EXPECT_TRUE(confetti.IsEmitting()) << "a looping effect goes on past its duration";
    confetti.Stop();
    // Stopping leaves the particles already in the air, and the effect counts as alive while they
    // last.
    EXPECT_TRUE(confetti.IsAlive());
}

// The main camera is the first enabled one marked main, else the first enabled: it follows
// cameras switched off and on, destroyed and added while the scene runs.
TEST(Camera, TheMainOneFollowsCamerasSwitchedDestroyedAndAdded) {
    ScratchContent content;
    content.Write("scenes/Two.json", R"({"objects": [
      {"name": "Side", "components": [{"type": "Camera"}]},
      {"name": "Eye", "components": [{"type": "Camera", "main": true}]}]})");
    TestEngine game({.content = content.Root()});
    ASSERT_TRUE(game.Load("Two"));
    // Asks the scene afresh at each check, so no earlier answer is reused.
    auto main = [&] { return engine::Camera::Main(game.Scene()); };
    engine::SceneObject* side = game.Object("Side");
    engine::SceneObject* eye = game.Object("Eye");
    // Eye comes second in the scene, so the mark has to win over scene order.
    EXPECT_EQ(main(), eye->GetComponent<engine::Camera>());
    eye->SetActive(false);
    EXPECT_EQ(main(), side->GetComponent<engine::Camera>());
    eye->SetActive(true);
    EXPECT_EQ(main(), eye->GetComponent<engine::Camera>());
    eye->GetComponent<engine::Camera>()->SetEnabled(false);
    EXPECT_EQ(main(), side->GetComponent<engine::Camera>());
    eye->GetComponent<engine::Camera>()->SetEnabled(true);
    game.Scene().Destroy(eye);
    // Destruction waits for the frame's safe point; after this frame the eye pointer must not be
    // used.
    game.Frames(1);
    EXPECT_EQ(main(), side->GetComponent<engine::Camera>());
    engine::SceneObject* late = game.Scene().CreateObject("Late");
    auto* added = late->AddComponent<engine::Camera>();
    EXPECT_EQ(main(), side->GetComponent<engine::Camera>()) << "not marked main";
    // Writing the field is enough: the next query sees it, with no call to announce the change.
    added->main = true;
    EXPECT_EQ(main(), added);
    side->SetActive(false);
    late->SetActive(false);
    EXPECT_EQ(main(), nullptr);
}

}  // namespace
