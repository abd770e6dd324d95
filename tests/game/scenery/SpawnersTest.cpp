// The spawners play in small scenes of their own: a peg template, a ground box, the spawner under
// test. Spawned copies are new root objects named after their template, in creation order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/TextHash.h"
#include "engine/input/Input.h"
#include "game/scenery/SetRandomSeed.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ExpectNear;
using testing_support::ScratchContent;
using testing_support::TestEngine;

// A peg on layer 3, turned on its template so that copies that keep it show.
constexpr const char* kPeg = R"({"name": "Peg", "rotation": [0, 45, 0], "components": [
    {"type": "BoxCollider", "size": [0.5, 0.5, 0.5], "layer": 3}]})";
// The box is 1 high and centred at y -0.5, so its top face lies at y 0, and it reaches 30 units
// from the centre along x and z. A dropper at x 100 is therefore past its edge and has nothing
// below it.
constexpr const char* kGround = R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [60, 1, 60]}]})";

// Tests compare the result index by index, so it keeps the order of the scene's roots, which is
// creation order. An object marked destroyed but still listed is left out.
std::vector<Vec3> SpawnedPositions(engine::Scene& scene, const std::string& name = "Peg copy") {
    std::vector<Vec3> positions;
    for (engine::SceneObject* root : scene.Roots())
        if (root->Name() == name && !root->IsDestroyed()) positions.push_back(root->transform.Position());
    return positions;
}

/// A scratch scene of `objects` (JSON array items) with the peg template; loaded and started.
struct Playground {
    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine was given this content's root to read from.
    ScratchContent content;
    std::unique_ptr<TestEngine> test;

    // The template and the scene must be on disk before Load asks for them. `objects` is pasted
    // between array brackets, so it holds JSON objects separated by commas, with no comma at the
    // end.
    explicit Playground(const std::string& objects) {
        content.Write("templates/Peg.json", kPeg);
        content.Write("scenes/Play.json", "{\"objects\": [" + objects + "]}");
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.content = content.Root()});
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor. The log lines are printed on failure to show why the scene did
        // not load.
        EXPECT_TRUE(test->Load("Play")) << testing::PrintToString(test->Log().Lines());
        // The spawners work when they start, so frames must pass before a test looks for copies.
        test->Frames(2);
    }
    engine::Scene& Scene() { return test->Scene(); }
};

// The x index is the outer loop and z the inner one. With origin (10, 0, 0) and spacing 2, cell x
// 1, z 1 is the fourth copy, at (12, 0, 2). The first case puts its object at (-50, 7, 0) to show
// that the prefab grid ignores it; the second gives an origin of 100s to show that the other grid
// ignores that.
TEST(Grids, LayCellsAlongXThenZInOrder) {
    struct Case {
        const char* name;
        std::string spawner;
        std::vector<Vec3> cells;
    } cases[] = {
        {"prefab grid from its world origin",
         R"({"name": "Grid", "position": [-50, 7, 0], "components": [{"type": "SpawnPrefabGrid",
            "itemsToPickFrom": ["Peg"], "gridX": 3, "gridZ": 2, "gridSpacingOffset": 2,
            "gridOrigin": [10, 0, 0]}]})",
         {{10, 0, 0}, {10, 0, 2}, {12, 0, 0}, {12, 0, 2}, {14, 0, 0}, {14, 0, 2}}},
        {"unjittered grid from its own position, whatever the origin says",
         R"({"name": "Grid", "position": [5, 1, -3], "components": [{"type": "SpawnGridWithRandomizedPosition",
            "itemsToPickFrom": ["Peg"], "gridX": 2, "gridZ": 2, "gridSpacingOffset": 1.5,
            "gridOrigin": [100, 100, 100], "positionRandomization": [0, 0, 0]}]})",
         {{5, 1, -3}, {5, 1, -1.5f}, {6.5f, 1, -3}, {6.5f, 1, -1.5f}}},
        {"no cells below one",
         R"({"name": "Grid", "components": [{"type": "SpawnPrefabGrid", "itemsToPickFrom": ["Peg"],
            "gridX": -2, "gridZ": 3}]})",
         {}},
        {"no candidates",
         R"({"name": "Grid", "components": [{"type": "SpawnPrefabGrid", "itemsToPickFrom": [],
            "gridX": 2, "gridZ": 3}]})",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playground play(c.spawner);
        std::vector<Vec3> spawned = SpawnedPositions(play.Scene());
        // Fatal, since the loop below indexes both lists by the same i and would run past the
        // shorter one.
        ASSERT_EQ(spawned.size(), c.cells.size());
        for (size_t i = 0; i < spawned.size(); ++i)
            ExpectNear(spawned[i], c.cells[i]);
        // The template is turned by 45 degrees, so an identity rotation proves that the grid sets
        // the rotation itself and does not keep the template's.
        for (engine::SceneObject* root : play.Scene().Roots())  // grids place copies unturned
            if (root->Name() == "Peg copy") {
                EXPECT_EQ(root->transform.Rotation(), engine::Quat::Identity());
            }
    }
}

// The y range is 0 while x and z have different ranges, so a spawner that used one range for more
// than one axis would fail here.
TEST(Grids, JitterStaysWithinItsBoundsPerAxis) {
    Playground play(R"({"name": "Grid", "position": [0, 2, 0], "components": [
        {"type": "SpawnGridWithRandomizedPosition", "itemsToPickFrom": ["Peg"], "gridX": 6, "gridZ": 6,
         "gridSpacingOffset": 4, "positionRandomization": [1, 0, 0.5]}]})");
    std::vector<Vec3> spawned = SpawnedPositions(play.Scene());
    ASSERT_EQ(spawned.size(), 36u);
    // The bounds alone would also pass if no jitter were applied, so at least one copy has to
    // leave its cell visibly.
    bool moved = false;
    for (size_t k = 0; k < spawned.size(); ++k) {
        // Undoes the x-then-z order to find the cell a copy came from. Copy 8 has row 1 and column
        // 2, so with spacing 4 its cell is (4, 2, 8).
        size_t row = k / 6, column = k % 6;
        Vec3 cell{4.0f * static_cast<float>(row), 2, 4.0f * static_cast<float>(column)};
        Vec3 jitter = spawned[k] - cell;
        EXPECT_LE(std::fabs(jitter.x), 1.0f);
        EXPECT_EQ(jitter.y, 0.0f);
        EXPECT_LE(std::fabs(jitter.z), 0.5f);
        moved = moved || std::fabs(jitter.x) > 0.01f;
    }
    EXPECT_TRUE(moved);
}

// The scene gives neither a count nor a range, so ten copies and 10 units to each side are the
// component's defaults. Around (3, 2, -4) that allows x from -7 to 13 and z from -14 to 6, with y
// held at 2.
TEST(ItemAreaSpawner, ScattersTenCopiesOnItsPlaneWithTheTemplatesRotation) {
    Playground play(R"({"name": "Scatter", "position": [3, 2, -4], "components": [
        {"type": "ItemAreaSpawner", "itemToSpread": "Peg"}]})");
    std::vector<Vec3> spawned = SpawnedPositions(play.Scene());
    ASSERT_EQ(spawned.size(), 10u);
    for (Vec3 p : spawned) {
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_LE(std::fabs(p.x - 3), 10.0f);
        EXPECT_LE(std::fabs(p.z + 4), 10.0f);
    }
    for (engine::SceneObject* root : play.Scene().Roots())
        if (root->Name() == "Peg copy") {
            // The angles are compared with a tolerance because they are worked out from the stored
            // rotation and may pick up rounding.
            ExpectNear(root->transform.EulerAngles(), {0, 45, 0}, 1e-3f);
        }
}

TEST(RaycastItemAligner, StandsTheCopyOnTheSlopeItHits) {
    // Sine and cosine of 45 degrees are the same number, about 0.7071, so it serves for both parts
    // of the slab's normal.
    const float slope = std::sqrt(0.5f);
    Playground play(R"({"name": "Slope", "rotation": [0, 0, 45], "components": [
        {"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Dropper", "position": [0, 10, 0], "components": [
        {"type": "RaycastItemAligner", "objectToSpawn": "Peg"}]},
        {"name": "Short", "position": [4, 10, 0], "components": [
        {"type": "RaycastItemAligner", "objectToSpawn": "Peg", "raycastDistance": 5}]})");
    // At x 4 the slab's surface is at y 4 + 0.707 = 4.707, while a ray of length 5 from y 10 ends
    // at y 5, just above it. The one copy thus comes from the dropper that sets no distance.
    ASSERT_EQ(SpawnedPositions(play.Scene()).size(), 1u);  // the short ray hits nothing
    engine::SceneObject* peg = play.Scene().FindPath("Peg copy");
    // The upper face lies 0.5 from the slab's centre along its normal. Straight up from the centre
    // that is 0.5 / 0.7071, about 0.707, which is where the ray meets it.
    ExpectNear(peg->transform.Position(), {0, 0.5f / slope, 0}, 1e-3f);
    // Turning the up axis by 45 degrees about z gives (-0.707, 0.707, 0), so the copy's up has to
    // match the surface normal.
    ExpectNear(peg->transform.Up(), {-slope, slope, 0}, 1e-4f);
}

// The layer value is a bit mask: 8 is 1 << 3, the layer of the peg and of the first blocker. The
// blocker on layer 4 stands in the same place and is not counted. In the case with two droppers,
// the first one's copy must already be found by the overlap query when the second one runs.
TEST(RaycastAlignerNoOverlap, SpawnsOnlyWhereNothingOfItsLayersStands) {
    struct Case {
        const char* name;
        std::string objects;
        std::vector<std::string> log;
        size_t pegs;
    } cases[] = {
        {"clear ground",
         R"({"name": "Dropper", "position": [10, 10, 0], "components": [{"type": "RaycastAlignerNoOverlap",
            "itemsToPickFrom": ["Peg"], "spawnedObjectLayer": 8}]})",
         {"number of colliders found 0", "spawned robot"},
         1},
        {"a blocker in the box",
         R"({"name": "Blocker", "position": [0.8, 0.5, 0], "components": [{"type": "BoxCollider", "layer": 3}]},
            {"name": "Dropper", "position": [0, 10, 0], "components": [{"type": "RaycastAlignerNoOverlap",
            "itemsToPickFrom": ["Peg"], "spawnedObjectLayer": 8}]})",
         {"number of colliders found 1", "name of collider 0 found Blocker"},
         0},
        {"a blocker on another layer",
         R"({"name": "Blocker", "position": [0.8, 0.5, 0], "components": [{"type": "BoxCollider", "layer": 4}]},
            {"name": "Dropper", "position": [0, 10, 0], "components": [{"type": "RaycastAlignerNoOverlap",
            "itemsToPickFrom": ["Peg"], "spawnedObjectLayer": 8}]})",
         {"number of colliders found 0", "spawned robot"},
         1},
        {"the second of two keeps clear of the first's copy",
         R"({"name": "First", "position": [0, 10, 0], "components": [{"type": "RaycastAlignerNoOverlap",
            "itemsToPickFrom": ["Peg"], "spawnedObjectLayer": 8}]},
            {"name": "Second", "position": [0.5, 10, 0], "components": [{"type": "RaycastAlignerNoOverlap",
            "itemsToPickFrom": ["Peg"], "spawnedObjectLayer": 8}]})",
         {"number of colliders found 0", "spawned robot", "number of colliders found 1",
          "name of collider 0 found Peg copy"},
         1},
        {"over nothing, silence",
         R"({"name": "Dropper", "position": [100, 10, 0], "components": [{"type": "RaycastAlignerNoOverlap",
            "itemsToPickFrom": ["Peg"], "spawnedObjectLayer": 8}]})",
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playground play(std::string(kGround) + ", " + c.objects);
        // The whole log is compared, in order, so a stray line from loading the scene would fail
        // the case too.
        EXPECT_EQ(play.test->Log().Lines(), c.log);
        EXPECT_EQ(SpawnedPositions(play.Scene()).size(), c.pegs);
    }
}

TEST(RandomizeTransforms, TurnAndScaleWithinTheirRanges) {
    Playground play(R"({"name": "Turned", "rotation": [10, 20, 30], "components": [
        {"type": "RandomizeRotation", "randomRotationRange": [0, 90, 0]}]},
        {"name": "Even", "components": [{"type": "RandomizeScale", "scaleUniformly": true,
         "uniformScaleMin": 0.5, "uniformScaleMax": 0.75, "globalScaleMultiplier": 2}]},
        {"name": "Uneven", "components": [{"type": "RandomizeScale", "xScaleMin": 1, "xScaleMax": 1,
         "yScaleMin": 2, "yScaleMax": 3, "zScaleMin": 4, "zScaleMax": 4}]})");
    Vec3 angles = play.Scene().FindPath("Turned")->transform.EulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-3f);  // a constraint of 0 keeps the angle
    EXPECT_NEAR(angles.z, 30, 1e-3f);
    // Brings the turn into -180 to 180, since the angle may be reported a full circle away. For
    // 300 the sum is 300 - 20 + 540 = 820, which leaves 100 after fmod and gives -80; for -60 the
    // result is -80 as well.
    float turn = std::fmod(angles.y - 20 + 540, 360.0f) - 180;
    EXPECT_LE(std::fabs(turn), 90.001f);
    Vec3 even = play.Scene().FindPath("Even")->transform.LocalScale();
    // Exact equality holds because a uniform scale uses one random factor for the three axes.
    // Drawn from 0.5 to 0.75 and doubled by the multiplier, it ends between 1 and 1.5.
    EXPECT_TRUE(even.x == even.y && even.y == even.z);
    EXPECT_GE(even.x, 1.0f);
    EXPECT_LE(even.x, 1.5f);
    Vec3 uneven = play.Scene().FindPath("Uneven")->transform.LocalScale();
    // A minimum equal to the maximum leaves nothing to chance, so x and z can be compared exactly
    // while y is only bounded.
    EXPECT_EQ(uneven.x, 1.0f);
    EXPECT_GE(uneven.y, 2.0f);
    EXPECT_LE(uneven.y, 3.0f);
    EXPECT_EQ(uneven.z, 4.0f);
}

// A seeded scatter, with the seed object listed after the spawner: seeding on creation still
// comes before every spawner's start.
std::string SeededScatter(const std::string& seedFields) {
    // The caller's text is spliced into the open SetRandomSeed object after a comma, so it must
    // hold at least one field and no trailing comma.
    return R"({"name": "Scatter", "components": [{"type": "ItemAreaSpawner", "itemToSpread": "Peg",
        "numItemsToSpawn": 5}]}, {"name": "Seed", "components": [{"type": "SetRandomSeed", )" +
           seedFields + "}]}";
}

// Reads the seed from the component after the scene has started, so it shows the value that was
// used and not just the one in the JSON. The scene must contain an object named Seed.
int32_t SeedUsed(Playground& play) {
    return play.Scene().FindPath("Seed")->GetComponent<game::SetRandomSeed>()->seed;
}

TEST(SetRandomSeed, TheSameTextGivesTheSameSeedAndLayout) {
    // Each Playground finishes its scatter inside its constructor, before the next one seeds
    // again, so the scenes do not disturb each other's random numbers.
    Playground first(SeededScatter(R"("useStringSeed": true)"));
    Playground again(SeededScatter(R"("useStringSeed": true)"));
    // The scene gives no text of its own, so this is the hash of the component's default text,
    // cast because the seed field is signed.
    EXPECT_EQ(SeedUsed(first), static_cast<int32_t>(engine::HashText("seed string")));
    EXPECT_EQ(SeedUsed(again), SeedUsed(first));
    EXPECT_EQ(SpawnedPositions(again.Scene()), SpawnedPositions(first.Scene()));

    Playground other(SeededScatter(R"("useStringSeed": true, "stringSeed": "another")"));
    EXPECT_NE(SpawnedPositions(other.Scene()), SpawnedPositions(first.Scene()));
}

TEST(SetRandomSeed, AFreshSeedWinsOverTheTextAndIsWrittenBack) {
    Playground fresh(SeededScatter(R"("useStringSeed": true, "randomizeSeed": true)"));
    // The drawn seed cannot be known beforehand, so it is read back. Putting it in a second scene
    // as a plain seed must then give the same layout, which proves that the written value is the
    // one the scatter used.
    int32_t seed = SeedUsed(fresh);
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 99999);
    EXPECT_NE(seed, static_cast<int32_t>(engine::HashText("seed string")));
    Playground fixed(SeededScatter(R"("seed": )" + std::to_string(seed)));
    EXPECT_EQ(SpawnedPositions(fixed.Scene()), SpawnedPositions(fresh.Scene()));
}

int CountLoadsWhileHeld(TestEngine& test, const std::function<void(bool)>& hold, int frames) {
    int loads = 0;
    test.Get().onSceneLoaded = [&](const std::string&) { ++loads; };
    hold(true);
    test.Frames(frames);
    hold(false);
    // Frames after the release catch loads that come late, so the count also shows that reloading
    // stops.
    test.Frames(3);
    return loads;
}

TEST(SceneReloader, ReloadsInEveryFrameWhileJumpIsHeld) {
    ScratchContent content;
    content.Write("scenes/Again.json",
                  R"({"objects": [{"name": "Reloader", "components": [{"type": "SceneReloader"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]},
         {"type": "UiRect"}], "children": [{"name": "Jump", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [200, 200]},
         {"type": "Image"}, {"type": "ScreenButton", "button": "Jump"}]}]}]})");
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Again"));
    test.Frames(1);

    auto key = [&](bool down) { test.Get().GetInput().QueueKey("Space", down); };
    EXPECT_EQ(CountLoadsWhileHeld(test, key, 4), 4);

    // A finger resting on the on-screen button holds "Jump" across every reload it causes. The
    // reloader comes first in the scene, so it sees the press, and the lift, a frame late.
    engine::Vec2 onButton{100, 1820};
    // The button fills the lower left 200 by 200 of a canvas 1920 high. Its centre is 100 above
    // the bottom edge, and pointer y counts down from the top, hence 1820.
    auto finger = [&](bool down) {
        test.Get().GetInput().QueuePointer(down ? engine::PointerAction::Down : engine::PointerAction::Up,
                                           onButton);
    };
    EXPECT_EQ(CountLoadsWhileHeld(test, finger, 4), 4);
    // The button pressed in one scene is gone by the time the finger lifts, so the lift must still
    // clear "Jump" and not leave it stuck.
    EXPECT_FALSE(test.Get().GetInput().IsButtonHeld("Jump"));
}

}  // namespace
