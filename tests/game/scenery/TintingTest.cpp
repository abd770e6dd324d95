// The tinting behaviours in a small scene with a palette asset read from JSON, as the palette
// tool writes it: camera and fog, shared materials, prepared materials, warm random colours.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/scenery/ColorConvert.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color;
using testing_support::ScratchContent;
using testing_support::TestEngine;

// The same colour as the palette's one output colour, so a random pick from that list has a known
// result.
constexpr Color kTeal{0.1f, 0.6f, 0.5f, 1};
constexpr const char* kPalette = R"({"type": "MultiColorPalette",
    "inputColors": [{"color": [0.1, 0.6, 0.5], "variationsToGenerate": 4}],
    "outputColors": [[0.1, 0.6, 0.5, 1]]})";

// Background and fog start black, so finding teal there proves they were tinted. The null between
// A and B is an empty slot the painter has to step over.
constexpr const char* kScene = R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "fog": true, "fogColor": "#000000"}]},
    {"name": "World", "components": [{"type": "WorldColors", "colorPalette": "Tint", "myCamera": "Cam"}]},
    {"name": "A", "components": [{"type": "MeshRenderer"}]},
    {"name": "B", "components": [{"type": "MeshRenderer"}]},
    {"name": "C", "components": [{"type": "MeshRenderer"}]},
    {"name": "Painter", "components": [{"type": "CreatePaletteMaterial", "colorPalette": "Tint",
      "renderers": ["A", null, "B"]}]},
    {"name": "Warm", "components": [{"type": "RandomColoredMaterial", "renderers": ["C"]}]},
    {"name": "D", "components": [{"type": "MeshRenderer"},
      {"type": "ChooseRandomMaterial", "materialsToChooseFrom": ["Stone", "Moss"], "thisRenderer": "D"}]}]})";

// The content is declared first so that it outlives the engine that reads from it.
struct TintScene {
    ScratchContent content;
    std::unique_ptr<TestEngine> test;

    // The palette and both materials are written before Load, because the scene refers to them by
    // name.
    explicit TintScene(const char* palette) {
        content.Write("assets/Tint.json", palette);
        content.Write("assets/Stone.json", R"({"type": "Material", "color": "#808080"})");
        content.Write("assets/Moss.json", R"({"type": "Material", "color": "#40A040"})");
        content.Write("scenes/Tinted.json", kScene);
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content.Root()});
        EXPECT_TRUE(test->Load("Tinted")) << testing::PrintToString(test->Log().Lines());
        test->Frames(1);
    }
    engine::MeshRenderer* Renderer(const char* path) {
        return test->Object(path)->GetComponent<engine::MeshRenderer>();
    }
};

TEST(Tinting, SkyFogAndRenderersTakeThePaletteColour) {
    TintScene scene(kPalette);
    EXPECT_EQ(scene.test->Object("Cam")->GetComponent<engine::Camera>()->backgroundColor, kTeal);
    auto* look = engine::RenderSettings::Find(scene.test->Scene());
    EXPECT_EQ(look->fogColor, kTeal);
    EXPECT_GE(look->fogDensity, 0.04f);  // the defaults have fogMin above fogMax
    EXPECT_LE(look->fogDensity, 0.05f);

    const engine::Material* a = scene.Renderer("A")->CurrentMaterial();
    ASSERT_NE(a, nullptr);
    // Compares addresses, not colours: two equal but separate materials would fail.
    EXPECT_EQ(a, scene.Renderer("B")->CurrentMaterial());  // one material shared, the empty slot skipped
    EXPECT_EQ(a->GetColor("_Color"), kTeal);
    EXPECT_EQ(a->shader, "Standard");

    const engine::Material* prepared = scene.Renderer("D")->CurrentMaterial();
    // Fatal because the next line reads the material's name. The choice is random, so either name
    // passes.
    ASSERT_NE(prepared, nullptr);
    EXPECT_TRUE(prepared->Name() == "Stone" || prepared->Name() == "Moss") << prepared->Name();
}

TEST(Tinting, RandomColoursStayBetweenRedAndYellowGreen) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding has to come before the scene is built, since the colour is picked while it loads
        // and runs its first frame. Each seed then gives a repeatable colour, and a failure can be
        // traced to its number.
        engine::Random::Seed(seed);
        TintScene scene(kPalette);
        Color warm = scene.Renderer("C")->CurrentMaterial()->GetColor("_Color");
        float h = 0, s = 0, v = 0;
        // Hue runs from 0 to 1 here, so the limit of 0.25 is 90 degrees, a yellow-green, and red
        // is 0. The colour was stored as RGB, and the small slack allows for rounding on the way
        // back.
        game::ColorConvert::RGBToHSV(warm, h, s, v);
        if (v < 1e-3f) continue;  // black carries no hue
        EXPECT_LE(h, 0.25f + 1e-4f);
        EXPECT_GE(s, 0.4f - 1e-4f);
    }
}

}  // namespace
