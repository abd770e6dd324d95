// Truck parts under a finger, on a small board whose camera maps pixels to world units exactly
// (1024 x 2048 pixels, 128 to the unit), so that "released 1.5 units away" means exactly that.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "game/assembly/PartBottom.h"
#include "tests/game/assembly/AssemblyPlay.h"
#include "tests/game/shell/ShellScratch.h"

namespace {

using assembly_test::Drag;
using assembly_test::ScreenPoint;
using assembly_test::SnapCounter;
using assembly_test::XY;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;

// Part A rests at (0, -5) and belongs at (0, 3); part B rests at (3, -5) and belongs at (3, 3);
// part Near already lies 1.4 below its outline.
constexpr const char* kBoard = R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "main": true, "orthographic": true, "orthographicSize": 8}]},
    {"name": "SoundManager", "template": "SoundManager"},
    {"name": "Board", "children": [
        {"name": "OutlineA", "position": [0, 3, 0]},
        {"name": "OutlineB", "position": [3, 3, 0]},
        {"name": "OutlineNear", "position": [-3, 3, 0]},
        {"name": "PartA", "position": [0, -5, 0], "scale": [1.25, 1.25, 1], "components": [
            {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PartBottom", "partTop": "Board/OutlineA"}]},
        {"name": "PartB", "position": [3, -5, 0], "scale": [1.25, 1.25, 1], "components": [
            {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PartBottom", "partTop": "Board/OutlineB"}]},
        {"name": "PartNear", "position": [-3, 1.6, 0], "scale": [1.25, 1.25, 1], "components": [
            {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PartBottom", "partTop": "Board/OutlineNear"}]}]}]})";

// Gives each test a board of its own, written as a scene file to a scratch folder that serves as
// the engine's content root. The helpers take a part's name without the "Board/" prefix and look
// it up each time, so they keep working after the engine has been replaced.
class PartBottomTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/Board.json", kBoard);
        // The camera shows twice its orthographic size in height, 16 units, so 2048 pixels make
        // 128 to the unit and the 1024 across cover x from -4 to 4. Targets outside that range
        // would lie off the screen.
        test = std::make_unique<TestEngine>(
            testing_support::TestEngineOptions{.content = content.Root(), .screenSize = {1024, 2048}});
        ASSERT_TRUE(test->Load("Board")) << testing::PrintToString(test->Log().Lines());
        test->Frames(1);
    }

    engine::SceneObject& Object(const std::string& name) { return *test->Object("Board/" + name); }
    game::PartBottom& Part(const std::string& name) { return *Object(name).GetComponent<game::PartBottom>(); }
    // Depth is dropped because a held part is moved to another z; the tests compare where it lies
    // on the board.
    Vec2 PositionOf(const std::string& name) { return XY(Object(name).transform.Position()); }
    // The board scales its parts alike in x and y, so x stands for both.
    float ScaleOf(const std::string& name) { return Object(name).transform.LocalScale().x; }
    int Clicks() {
        int count = 0;
        for (const std::string& clip : test->Audio().ClipNames())
            count += clip == "part_snap" ? 1 : 0;
        return count;
    }
    /// Presses part `name` at its centre and lets go at the world point `target`.
    void DragTo(const std::string& name, Vec2 target) {
        // The press lands on the part's centre, so the part's centre follows the finger with no
        // offset and `target` is where it is let go. The start is read at the time of the call, so
        // a part that has moved is picked up where it now lies.
        Drag(*test, ScreenPoint(*test, Object(name).transform.Position()),
             ScreenPoint(*test, {target.x, target.y, 0}));
    }
    void Tap(const std::string& name) { test->Tap(ScreenPoint(*test, Object(name).transform.Position())); }

    shell_test::ShellScratch content;
    std::unique_ptr<TestEngine> test;
    SnapCounter snaps;
};

TEST_F(PartBottomTest, SnapsWhenReleasedWithinReachOnBothAxes) {
    // The reach is 1.5 on each axis taken by itself, edge included. A release at (1.5, 1.5) is
    // about 2.12 away in a straight line and still snaps, while (1.5, 1.51) fails on y alone. On
    // this board 1.5 units are exactly 192 pixels, so the edge case is not blurred by rounding.
    const struct {
        Vec2 offset;  // from the outline, where the part is let go
        bool snaps;
    } cases[] = {
        {{1.5f, 1.5f}, true}, {{-1.5f, -1.5f}, true}, {{0, 0}, true},          {{1.51f, 0}, false},
        {{0, -1.51f}, false}, {{1.5f, 1.51f}, false}, {{-1.51f, 1.5f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("released at outline + (" + std::to_string(c.offset.x) + ", " +
                     std::to_string(c.offset.y) + ")");
        // Called again by hand to get a fresh board and engine, since a snapped part would spoil
        // the next case. The snap counter belongs to the fixture and outlives the engine, so it is
        // set back separately.
        SetUp();
        snaps.snaps = 0;
        DragTo("PartA", Vec2{0, 3} + c.offset);
        if (c.snaps) {
            EXPECT_EQ(PositionOf("PartA"), (Vec2{0, 3}));
            EXPECT_EQ(ScaleOf("PartA"), 1.7f) << "it keeps the size it was dragged at";
            EXPECT_TRUE(Part("PartA").mouseButtonReleased);
            // The collider has to be off as well as the flag set, so that the placed part no
            // longer offers a shape for a press to hit.
            EXPECT_FALSE(Object("PartA").GetComponent<engine::BoxCollider2D>()->IsEnabled());
        } else {
            EXPECT_EQ(PositionOf("PartA"), (Vec2{0, -5})) << "back where it lay";
            EXPECT_EQ(ScaleOf("PartA"), 1.25f) << "at its resting size";
            EXPECT_FALSE(Part("PartA").mouseButtonReleased);
        }
        EXPECT_EQ(snaps.snaps, c.snaps ? 1 : 0);
        EXPECT_EQ(Clicks(), c.snaps ? 1 : 0);
    }
}

TEST_F(PartBottomTest, FollowsTheFingerAtItsPressOffsetAndGrowsWhileDragged) {
    engine::Input& input = test->Get().GetInput();
    Vec2 press =
        ScreenPoint(*test, {0.25f, -4.875f, 0});  // a quarter right of and an eighth above the centre
    input.QueuePointer(engine::PointerAction::Down, press);
    test->Frames(1);
    EXPECT_EQ(ScaleOf("PartA"), 1.25f) << "a press alone does not move or grow it";
    // The press was (0.25, 0.125) from the centre. With the finger at (2.25, -3.875), taking that
    // offset away gives (2, -4), where the centre must be; a part that jumped to the finger would
    // miss it. These fractions are whole pixels here, so the positions can be compared exactly.
    input.QueuePointer(engine::PointerAction::Move, ScreenPoint(*test, {2.25f, -3.875f, 0}));
    test->Frames(1);
    EXPECT_EQ(PositionOf("PartA"), (Vec2{2, -4}));
    EXPECT_EQ(Object("PartA").transform.Position().z, game::PartBottom::kHeldDepth)
        << "drawn above the parts on the tray";
    EXPECT_EQ(ScaleOf("PartA"), 1.7f);
    // Let go at (2, -4), the part is 7 below its outline at (0, 3), far out of reach, so it
    // returns to the tray and its resting size.
    input.QueuePointer(engine::PointerAction::Up, ScreenPoint(*test, {2.25f, -3.875f, 0}));
    test->Frames(1);
    EXPECT_EQ(PositionOf("PartA"), (Vec2{0, -5}));
    EXPECT_EQ(ScaleOf("PartA"), 1.25f);
}

TEST_F(PartBottomTest, ATapSnapsOnlyAPartThatAlreadyLiesWithinReach) {
    Tap("PartA");
    EXPECT_EQ(PositionOf("PartA"), (Vec2{0, -5}));
    EXPECT_EQ(ScaleOf("PartA"), 1.25f);
    EXPECT_EQ(snaps.snaps, 0);

    // A tap ends in the same reach check as a drag. This part lies at y 1.6 under an outline at y
    // 3, a distance of 1.4, and snaps without being moved; part A is 8 away and stays.
    Tap("PartNear");
    EXPECT_EQ(PositionOf("PartNear"), (Vec2{-3, 3}));
    EXPECT_EQ(snaps.snaps, 1);
}

TEST_F(PartBottomTest, APartSnapsOnlyOntoItsOwnOutline) {
    // The release is dead on part B's outline but 3 units from part A's own in x, so part A goes
    // home. Part B let go at the same point then snaps, which shows that the point itself was
    // good.
    DragTo("PartA", {3, 3});
    EXPECT_EQ(PositionOf("PartA"), (Vec2{0, -5})) << "part B's outline is not part A's";
    DragTo("PartB", {3, 3});
    EXPECT_EQ(PositionOf("PartB"), (Vec2{3, 3}));
    EXPECT_EQ(snaps.snaps, 1);
}

TEST_F(PartBottomTest, ASnappedPartIgnoresTheFinger) {
    // Half a unit off on both axes is within reach, so this first drag places the part.
    DragTo("PartA", {0.5f, 2.5f});
    ASSERT_EQ(PositionOf("PartA"), (Vec2{0, 3}));
    // This drag starts from the outline, where the part now lies. A part that still listened would
    // be pulled away, or would snap a second time and raise the counts checked below.
    DragTo("PartA", {-4, -6});
    EXPECT_EQ(PositionOf("PartA"), (Vec2{0, 3}));
    Tap("PartA");
    EXPECT_EQ(snaps.snaps, 1);
    EXPECT_EQ(Clicks(), 1);
}

}  // namespace
