// The UI as a finger meets it: layout against the reference resolution, buttons that click on
// release over them, canvases stacked by sorting order, and the floating joystick.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::PointerAction;
using engine::Vec2;
using testing_support::ScratchContent;
using testing_support::TestEngine;

// Stands in for the game code a button calls. The scene wires the "Go" button's click to this
// component, so a test queues pointer events, steps frames, and reads here whether the press came
// through the canvases to the button and with what argument. The layout tests skip input and only
// compare rectangles worked out from the same scene.
class Counter : public engine::Behaviour {
public:
    int hits = 0;
    // Argument of the latest HitWith; `hits` counts calls to either method.
    int last = 0;
    // The scene file names operations by these strings, so "HitWith" has to match the "call" of
    // the button's onClick.
    static void Describe(engine::Schema<Counter>& schema) {
        schema.Operation("Hit", &Counter::Hit).Operation("HitWith", &Counter::HitWith);
    }
    void Hit() { ++hits; }
    void HitWith(int value) { ++hits, last = value; }
};

// Half-size screen: one reference pixel is half a screen pixel.
constexpr Vec2 kScreen{540, 960};

// Each test gets its own content directory, written before its body runs. The directory is a
// member and the engine a local of the test, so the files outlive the engine that reads them.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Positions and sizes are in reference pixels with y growing upward; anchors are fractions
        // of the parent. "Go" lies inside the area of "Stick", the lower half of the canvas, and
        // comes after it among the children. Tests hard-code numbers derived from this layout, so
        // moving an element means recomputing them.
        content.Write("scenes/Ui.json", R"({"objects": [
          {"name": "Counter", "components": [{"type": "Counter"}]},
          {"name": "Back", "components": [{"type": "Canvas"}], "children": [
            {"name": "Stick", "components": [
              {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "size": [0, 0]},
              {"type": "FloatingJoystick", "background": "Back/Stick/Pad", "handle": "Back/Stick/Pad/Knob",
               "handleRange": 100}],
             "children": [{"name": "Pad", "components": [{"type": "UiRect", "size": [300, 300]}],
               "children": [{"name": "Knob", "components": [{"type": "UiRect", "size": [120, 120]}]}]}]},
            {"name": "Go", "components": [
              {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "position": [100, 100], "size": [200, 200]},
              {"type": "Image"},
              {"type": "Button", "onClick": [{"target": "Counter", "type": "Counter", "call": "HitWith", "arg": 7}]}]},
            {"name": "Title", "components": [
              {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [800, 200]},
              {"type": "LandscapeRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
               "position": [40, 0], "size": [600, 200]}]}]},
          {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
            {"name": "Corner", "components": [
              {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [200, 200]}]},
            {"name": "Cover", "active": false, "components": [
              {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, {"type": "Image"}]}]}]})");
    }

    // Counter is registered here because the scene refers to it by name, so the type must be known
    // before Load.
    TestEngine MakeEngine() {
        return TestEngine({.content = content.Root(),
                           .screenSize = kScreen,
                           .registerTypes = [](engine::Registry& r) { r.Register<Counter>("Counter"); }});
    }
    ScratchContent content;
};

TEST_F(UiTest, ElementsScaleFromTheReferenceResolutionAndAnchorToTheirParent) {
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("Ui"));
    engine::ScreenRect go = test.Object("Back/Go")->GetComponent<engine::UiRect>()->GetScreenRect();
    // Position 100 and size 200 halve to 50 and 100.
    EXPECT_FLOAT_EQ(go.min.x, 50);
    // The bottom edge is 50 above the screen's bottom and the button is 100 tall, so its top is at
    // 960 - 50 - 100 = 810.
    EXPECT_FLOAT_EQ(go.min.y, 960 - 150);  // y grows downward on the screen
    EXPECT_FLOAT_EQ(go.size.x, 100);
    engine::ScreenRect stickArea = test.Object("Back/Stick")->GetComponent<engine::UiRect>()->GetScreenRect();
    // Size [0, 0] with stretched anchors means exactly the anchored span: the full width and the
    // lower half, from 480 down.
    EXPECT_FLOAT_EQ(stickArea.min.y, 480);
    EXPECT_FLOAT_EQ(stickArea.size.x, 540);
}

// Turned, a control keeps its size (the canvas scales by the shorter sides) and an element with a
// LandscapeRect moves where that puts it.
TEST_F(UiTest, TurningThePhoneKeepsTheScaleAndTakesTheLandscapePlacement) {
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("Ui"));
    // Asks for the rectangle afresh on each call, so the same path can be compared before and
    // after the turn.
    auto rect = [&](const char* path) {
        return test.Object(path)->GetComponent<engine::UiRect>()->GetScreenRect();
    };
    // Centred on 270 and 400 wide: 270 - 200 = 70.
    EXPECT_FLOAT_EQ(rect("Back/Title").min.x, 70);
    EXPECT_FLOAT_EQ(rect("Back/Title").size.x, 400);
    test.Get().SetScreenSize({960, 540});
    EXPECT_FLOAT_EQ(rect("Back/Go").size.x, 100);
    EXPECT_FLOAT_EQ(rect("Back/Go").min.y, 540 - 150);
    engine::ScreenRect title = rect("Back/Title");
    // From the LandscapeRect: position 40 and width 600 halve to 20 and 300, and the 100 tall box
    // is centred on the left edge's middle, 270.
    EXPECT_FLOAT_EQ(title.min.x, 20);
    EXPECT_FLOAT_EQ(title.min.y, 270 - 50);
    EXPECT_FLOAT_EQ(title.size.x, 300);
}

// A notch: what sits on a canvas keeps clear of it; a background still reaches the screen's edges.
TEST_F(UiTest, ControlsKeepInsideTheSafeAreaWhileBackgroundsFillTheScreen) {
    TestEngine test = MakeEngine();
    // The insets are left, top, right, bottom, in screen pixels.
    test.Get().SetSafeArea({60, 40, 0, 20});
    ASSERT_TRUE(test.Load("Ui"));
    auto* corner = test.Object("Front/Corner")->GetComponent<engine::UiRect>();
    EXPECT_FLOAT_EQ(corner->GetScreenRect().min.x, 60);
    EXPECT_FLOAT_EQ(corner->GetScreenRect().min.y, 40);
    EXPECT_FLOAT_EQ(corner->DrawnRect().min.x, 0);  // it touches the safe edges: its image bleeds out
    // The 100 wide corner grows by the 60 pixel inset on its left only.
    EXPECT_FLOAT_EQ(corner->DrawnRect().size.x, 160);
    auto* go = test.Object("Back/Go")->GetComponent<engine::UiRect>();
    EXPECT_FLOAT_EQ(go->GetScreenRect().min.x, 60 + 50);
    EXPECT_FLOAT_EQ(go->DrawnRect().min.x, 60 + 50);  // clear of the edges: drawn where it is
    auto* cover = test.Object("Front/Cover")->GetComponent<engine::UiRect>();
    // Cover is inactive in the scene, yet its layout can still be queried.
    EXPECT_FLOAT_EQ(cover->GetScreenRect().size.y, 960 - 40 - 20);
    engine::ScreenRect drawn = cover->DrawnRect();
    EXPECT_TRUE(drawn.min.x == 0 && drawn.min.y == 0 && drawn.size.x == 540 && drawn.size.y == 960);
}

TEST_F(UiTest, AButtonClicksOnReleaseOverItAndNotWhenTheFingerSlidesOff) {
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("Ui"));
    auto* counter = test.Object("Counter")->GetComponent<Counter>();
    engine::Input& input = test.Get().GetInput();

    // The centre of "Go", which spans 50 to 150 across and 810 to 910 down.
    input.QueuePointer(PointerAction::Down, {100, 860});
    test.Frames(1);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_TRUE(input.PointerOverUi());
    input.QueuePointer(PointerAction::Up, {100, 860});
    test.Frames(1);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->last, 7);

    input.QueuePointer(PointerAction::Down, {100, 860});
    test.Frames(1);
    // Move and release arrive in one frame, so the click must be judged by where the finger ends,
    // not where it was when the frame began.
    input.QueuePointer(PointerAction::Move, {400, 100});
    input.QueuePointer(PointerAction::Up, {400, 100});
    test.Frames(1);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(UiTest, AHigherCanvasCatchesThePressFirst) {
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("Ui"));
    // Cover has an Image but no Button: it swallows the press that would otherwise click "Go" at
    // this very point.
    test.Object("Front/Cover")->SetActive(true);
    test.Tap({100, 860});
    EXPECT_EQ(test.Object("Counter")->GetComponent<Counter>()->hits, 0);
}

TEST_F(UiTest, TheJoystickAppearsUnderTheFingerAndReportsItsDeflection) {
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("Ui"));
    auto* stick = test.Object("Back/Stick")->GetComponent<engine::FloatingJoystick>();
    engine::SceneObject* pad = test.Object("Back/Stick/Pad");
    engine::Input& input = test.Get().GetInput();
    // The scene doesn't mark the pad inactive; the joystick hides it until a press.
    EXPECT_FALSE(pad->ActiveSelf());

    // Inside the stick's area and clear of "Go", which would otherwise be in the way.
    input.QueuePointer(PointerAction::Down, {300, 700});
    test.Frames(1);
    EXPECT_TRUE(pad->ActiveSelf());
    Vec2 padCenter = pad->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    EXPECT_NEAR(padCenter.x, 300, 0.01);
    EXPECT_NEAR(padCenter.y, 700, 0.01);

    struct Drag {
        // An absolute screen point, not an offset; deflection is measured from the press at (300,
        // 700).
        Vec2 to;
        float horizontal, vertical;
    };
    // handleRange 100 reference px = 50 screen px; the stick saturates at full deflection.
    for (Drag drag : {Drag{{325, 700}, 0.5f, 0}, Drag{{300, 650}, 0, 1}, Drag{{500, 700}, 1, 0}}) {
        input.QueuePointer(PointerAction::Move, drag.to);
        test.Frames(1);
        EXPECT_NEAR(stick->Horizontal(), drag.horizontal, 1e-4);
        EXPECT_NEAR(stick->Vertical(), drag.vertical, 1e-4);
    }
    input.QueuePointer(PointerAction::Up, {500, 700});
    test.Frames(1);
    // Release resets the deflection to exactly zero, hence no tolerance.
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_FALSE(pad->ActiveSelf());
}

}  // namespace
