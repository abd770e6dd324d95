// The sandbox as a player meets it: the seed on the label, new worlds, the seed stepper, and a
// seeded world that is laid out the same on every run and build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "game/scenery/SeedPicker.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

constexpr const char* kLabel = "Canvas/SeedPanel/SeedLabel";
// The pieces are joined by the compiler, so the macro has to be a string literal. Pointing into
// the source tree lets a rewritten layout be checked in directly.
constexpr const char* kGolden = TOYBOX_SOURCE_DIR "/tests/game/scenery/fixtures/ScenerySandbox-2024.txt";

/// One placed piece of scenery: its template and where it stands.
struct Piece {
    std::string name;
    float x = 0, y = 0, z = 0;
};

// The scenery pieces (houses, trees, rocks, flowers) in creation order; the droppers and pickers
// that placed them are left out.
std::vector<Piece> Layout(engine::Scene& scene) {
    // Only roots are visited, so parts below a piece are not counted separately. Objects authored
    // in the scene lack the " copy" of an instance and drop out by that.
    std::vector<Piece> pieces;
    for (engine::SceneObject* root : scene.Roots()) {
        const std::string& name = root->Name();
        if (name.find(" copy") == std::string::npos || name.find("Dropper") != std::string::npos ||
            name.find("Pick") != std::string::npos)
            continue;
        engine::Vec3 p = root->transform.Position();
        // Cuts the name at the first " copy", so "SceneryPine copy" becomes "SceneryPine".
        pieces.push_back({name.substr(0, name.find(" copy")), p.x, p.y, p.z});
    }
    return pieces;
}

// Writes one piece a line with three decimals, the form that Parse reads back. The tests also
// compare these texts directly, so worlds that differ by less than the rounding count as the same.
std::string Text(const std::vector<Piece>& pieces) {
    std::ostringstream out;
    char line[128];
    for (const Piece& piece : pieces) {
        std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f\n", piece.name.c_str(), piece.x, piece.y,
                      piece.z);
        out << line;
    }
    return out.str();
}

// Fields are split at white space, so a piece's name must not contain any. Reading stops at the
// first incomplete or malformed entry, and a file that cannot be opened gives an empty list.
std::vector<Piece> Parse(std::istream& in) {
    std::vector<Piece> pieces;
    Piece piece;
    while (in >> piece.name >> piece.x >> piece.y >> piece.z)
        pieces.push_back(piece);
    return pieces;
}

std::string Label(TestEngine& test) {
    return test.Object(kLabel)->GetComponent<engine::TextLabel>()->text;
}

// Loads the scene and runs three frames before anything is read from it. It returns the engine it
// was given, so that a call can be chained.
TestEngine& Visit(TestEngine& test) {
    EXPECT_TRUE(test.Load("ScenerySandbox")) << testing::PrintToString(test.Log().Lines());
    test.Frames(3);
    return test;
}

TEST(ScenerySandbox, ASeededWorldMatchesTheCheckedInLayout) {
    TestEngine test({.screenSize = {720, 1280}});
    // The seed has to be chosen before Visit loads the scene that is built from it.
    game::SeedPicker::ChooseSeed(2024);
    std::vector<Piece> layout = Layout(Visit(test).Scene());
    EXPECT_EQ(Label(test), "Seed 2024");

    // After a deliberate change of the scene, TOYBOX_WRITE_GOLDEN=1 writes the new layout to check in.
    if (std::getenv("TOYBOX_WRITE_GOLDEN")) std::ofstream(kGolden) << Text(layout);
    // The stream that writes the new layout is a temporary, closed at the end of its statement, so
    // the file is complete when it is opened here.
    std::ifstream file(kGolden);
    std::vector<Piece> golden = Parse(file);
    // Catches a missing or cut-off file, which Parse would otherwise turn into a short list
    // without complaint.
    ASSERT_GT(golden.size(), 50u) << "no layout in " << kGolden;
    // An assertion and not an expectation, because the loop below indexes both lists by the size
    // of one.
    ASSERT_EQ(layout.size(), golden.size()) << Text(layout);
    for (size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "piece " << i << " " << golden[i].name);
        EXPECT_EQ(layout[i].name, golden[i].name);
        // The file is rounded to three decimals, which alone can put a value off by 0.0005; the
        // tolerance leaves room for that and for small differences in arithmetic.
        EXPECT_NEAR(layout[i].x, golden[i].x, 2e-3f);
        EXPECT_NEAR(layout[i].y, golden[i].y, 2e-3f);
        EXPECT_NEAR(layout[i].z, golden[i].z, 2e-3f);
    }
    for (const char* kind : {"SceneryCottage", "SceneryPine", "SceneryBoulder", "SceneryTulip"}) {
        bool found = false;
        for (const Piece& piece : layout)
            found = found || piece.name.rfind(kind, 0) == 0 || piece.name == "SceneryTownhouse";
        EXPECT_TRUE(found) << kind;
    }
}

TEST(ScenerySandbox, EachVisitBuildsANewWorldAndShowsItsSeed) {
    TestEngine test;
    std::string first = Label(Visit(test));
    std::string firstLayout = Text(Layout(test.Scene()));
    // rfind with position 0 only matches at the very start, so this tests for a prefix.
    ASSERT_EQ(first.rfind("Seed ", 0), 0u) << first;
    std::string second = Label(Visit(test));
    EXPECT_NE(second, first);
    EXPECT_NE(Text(Layout(test.Scene())), firstLayout);

    test.TapUi("Canvas/NewWorld");
    test.Frames(3);
    EXPECT_NE(Label(test), second);
    EXPECT_EQ(test.SceneName(), "ScenerySandbox");
}

TEST(ScenerySandbox, TheStepperBuildsTheNeighbouringSeedsAndComesBackToTheSameWorld) {
    TestEngine test;
    // Zero is a seed like any other here and does not mean that none was chosen.
    game::SeedPicker::ChooseSeed(0);
    std::string seedZero = Text(Layout(Visit(test).Scene()));

    test.TapUi("Canvas/SeedPanel/Previous");
    test.Frames(3);
    // The seeds run from 0 to 99998, so one step forward from here arrives at 0 again.
    EXPECT_EQ(Label(test), "Seed 99998");  // below 0 wraps to the top of the seed range
    EXPECT_NE(Text(Layout(test.Scene())), seedZero);

    test.TapUi("Canvas/SeedPanel/Next");
    test.Frames(3);
    EXPECT_EQ(Label(test), "Seed 0");
    EXPECT_EQ(Text(Layout(test.Scene())), seedZero);
}

TEST(ScenerySandbox, HoldingRerollBuildsAWorldEveryFrameUntilLetGo) {
    TestEngine test({.screenSize = {1280, 720}});  // a phone turned sideways
    Visit(test);
    engine::Vec2 onButton =
        test.Object("Canvas/Reroll")->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    int loads = 0;
    // Set after the first visit, so that load is not counted.
    test.Get().onSceneLoaded = [&](const std::string&) { ++loads; };
    // Worlds differ in size from seed to seed, so half of this one serves as the lower bound for a
    // world that is fully built.
    const size_t wholeWorld = Layout(test.Scene()).size();
    std::vector<int32_t> seeds;
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, onButton);
    for (int frame = 0; frame < 5; ++frame) {
        test.Frames(1);
        // The object is looked up anew in every frame, since each load replaces the scene it
        // belonged to.
        seeds.push_back(test.Object("Seed")->GetComponent<game::SetRandomSeed>()->seed);
        // What the frame leaves is what is drawn: a whole world and its seed, never a bare one.
        EXPECT_GT(Layout(test.Scene()).size(), wholeWorld / 2) << "frame " << frame;
        EXPECT_EQ(Label(test), "Seed " + std::to_string(seeds.back())) << "frame " << frame;
    }
    EXPECT_EQ(loads, 5);  // one new world in every frame the finger rests on the button
    EXPECT_NE(seeds.front(), seeds.back());
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, onButton);
    // Several frames after letting go, to show that no further load follows the release.
    test.Frames(4);
    EXPECT_EQ(loads, 5);
    EXPECT_FALSE(test.Get().GetInput().IsButtonHeld("Jump"));
}

TEST(ScenerySandbox, TheGardenInFrontIsARegularBedOfFlowers) {
    TestEngine test;
    Visit(test);
    int flowers = 0;
    for (const Piece& piece : Layout(test.Scene())) {
        // The front row lies at z = -8 and the next grid line at -6.9, so the limit of -7.5 lets
        // only the front row through.
        if (piece.z > -7.5f || (piece.name != "SceneryTulip" && piece.name != "SceneryDaisy")) continue;
        // Turns the position into grid steps of 1.1 counted from x = -2.75, z = -8. A flower on
        // the grid gives whole numbers: x = -0.55 is column 2. Six columns span -2.75 to 2.75.
        const float column = (piece.x + 2.75f) / 1.1f, row = (piece.z + 8) / 1.1f;
        if (std::fabs(column - std::round(column)) < 1e-3f && std::fabs(row) < 1e-3f) ++flowers;
    }
    EXPECT_EQ(flowers, 6) << "a full front row on the grid";
}

TEST(ScenerySandbox, SlidingAFingerOverTheWorldLooksAround) {
    TestEngine test({.screenSize = {720, 1280}});
    Visit(test);
    engine::SceneObject& camera = *test.Object("Main Camera");
    const engine::Vec3 start = camera.transform.Position();
    engine::Input& input = test.Get().GetInput();
    const engine::Vec2 middle{360, 640};
    input.QueuePointer(engine::PointerAction::Down, middle);
    // The press gets a frame of its own, so the move that follows is seen as a slide by a finger
    // already down.
    test.Frames(1);
    input.QueuePointer(engine::PointerAction::Move, middle + engine::Vec2{100, 0});
    test.Seconds(1);
    input.QueuePointer(engine::PointerAction::Up, middle + engine::Vec2{100, 0});
    test.Seconds(1);
    // Measured a second after the finger is lifted, from the position before it came down.
    const engine::Vec3 moved = camera.transform.Position() - start;
    EXPECT_GT(moved.x, 3) << "slid right";
    EXPECT_NEAR(moved.y, 0, 1e-3f) << "over the ground, at its height";
    EXPECT_EQ(test.SceneName(), "ScenerySandbox") << "no button under the finger";
}

TEST(ScenerySandbox, OpensFromThePlaygroundMenuAndGoesBack) {
    TestEngine test({.screenSize = {720, 1280}});
    ASSERT_TRUE(test.Load("PlaygroundMenu"));
    test.Frames(1);
    test.TapUi("Canvas/Entries/ScenerySandbox");
    test.Seconds(0.2);
    // Stops the test here if the menu did not open the sandbox, since the back button is looked up
    // in that scene.
    ASSERT_EQ(test.SceneName(), "ScenerySandbox");
    test.Frames(2);
    test.TapUi("Canvas/BackButton");
    test.Seconds(0.2);
    EXPECT_EQ(test.SceneName(), "PlaygroundMenu");
}

}  // namespace
