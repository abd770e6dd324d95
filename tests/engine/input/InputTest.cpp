// Input as the engine applies it at the start of each frame: pointer edges, touches, axes, Jump,
// and the scripted-input format shared with headless runs.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// BeginFrame() applies what was queued. Pressed and released then hold for that one frame, while
// held lasts from press to release.
TEST(Input, PointerEdgesLastOneFrameEvenWhenDownAndUpShareIt) {
    Input input;
    input.QueuePointer(PointerAction::Down, {10, 20});
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerPressed() && input.PointerHeld());
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
    input.QueuePointer(PointerAction::Up, {12, 22});
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{12, 22}));

    // Both events wait for the same BeginFrame(), as in a quick tap: the up must not cancel the
    // down, or the tap would be lost.
    input.QueuePointer(PointerAction::Down, {1, 1});
    input.QueuePointer(PointerAction::Up, {1, 1});
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerPressed() && input.PointerReleased());
}

// The id 3 ties the events to one touch. A frame without an event turns it Still, and an ended
// touch stays listed for one frame so that its end can be read.
TEST(Input, TouchesGoThroughTheirPhases) {
    Input input;
    input.QueueTouch(3, PointerAction::Down, {5, 5});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Still);
    input.QueueTouch(3, PointerAction::Move, {9, 5});
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    input.QueueTouch(3, PointerAction::Up, {9, 5});
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.Touches().empty());
}

TEST(Input, AxesFollowTheKeysSmoothlyWhileRawAxesJump) {
    Input input;
    input.QueueKey("D", true);
    input.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(input.AxisUnsmoothed("Horizontal"), 1);
    // The smoothed axis moves 3 units a second, so 0.1 s gives 0.3.
    EXPECT_NEAR(input.Axis("Horizontal"), 0.3f, 1e-5);
    // Without a cap at 1, five more frames would bring it to 1.8.
    for (int i = 0; i < 5; ++i)
        input.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(input.Axis("Horizontal"), 1);  // saturates

    // Reversing snaps through zero instead of gliding back across it.
    input.QueueKey("D", false);
    // D and Left drive the same axis from opposite sides, so one frame carries the whole reversal.
    // From 1, gliding back would read 0.7; dropping to 0 first and then moving 0.3 reads -0.3.
    input.QueueKey("Left", true);
    input.BeginFrame(0.1f);
    EXPECT_NEAR(input.Axis("Horizontal"), -0.3f, 1e-5);

    input.QueueKey("W", true);
    input.QueueKey("Space", true);
    input.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(input.AxisUnsmoothed("Vertical"), 1);
    EXPECT_TRUE(input.IsButtonHeld("Jump") && input.WasButtonPressed("Jump"));
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.IsButtonHeld("Jump"));
    EXPECT_FALSE(input.WasButtonPressed("Jump"));
    // An unknown axis name reads as 0.
    EXPECT_EQ(input.Axis("NoSuchAxis"), 0);
}

TEST(InputScript, ReadsBothEventKindsAndRefusesMalformedOnes) {
    std::string error;
    auto script = InputScript::Parse(R"([{"frame": 2, "pointer": "down", "x": 10, "y": 20},
        {"frame": 2, "key": "Space", "state": "down"}, {"frame": 5, "pointer": "up", "x": 10, "y": 20}])",
                                     error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LastFrame(), 5);
    auto again = InputScript::Parse(script->ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->Events().size(), 3u);

    Input input;
    // Feeding frame 2 queues its press and its key, and BeginFrame() must follow before either can
    // be read.
    script->Feed(input, 2);
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.IsButtonHeld("Jump"));

    // In order: not an array, no frame, a negative frame, an unknown pointer action, an unknown
    // key state and an unclosed array.
    for (const char* bad :
         {"{}", R"([{"pointer": "down", "x": 1, "y": 1}])", R"([{"frame": -1, "key": "A", "state": "down"}])",
          R"([{"frame": 0, "pointer": "sideways", "x": 1, "y": 1}])",
          R"([{"frame": 0, "key": "A", "state": "pressed"}])", "[1"}) {
        EXPECT_FALSE(InputScript::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine

namespace {

// The caller owns the cursor, which EventsOf() moves forward through events ordered by frame, so
// frames must be asked for in rising order. The key of frame 0 stands second in the file yet plays
// first, while the two events of frame 2 keep their file order.
TEST(InputScript, PlaysEachFramesEventsInFileOrderWalkingTheScriptOnce) {
    std::string error;
    auto script = engine::InputScript::Parse(R"([
        {"frame": 2, "pointer": "down", "x": 1, "y": 1},
        {"frame": 0, "key": "Space", "state": "down"},
        {"frame": 2, "pointer": "up", "x": 2, "y": 2},
        {"frame": 6, "key": "Space", "state": "up"}])",
                                             error);
    ASSERT_TRUE(script) << error;
    size_t next = 0;
    struct Step {
        int frame;
        std::vector<float> xs;  // pointer x of each event, -1 for a key
    };
    // Frames 1 and 3 have no events and must leave the cursor short of later ones. The jump from 3
    // to 7 is what skips frame 6.
    for (const Step& step : {Step{0, {-1}}, Step{1, {}}, Step{2, {1, 2}}, Step{3, {}}, Step{7, {}}}) {
        SCOPED_TRACE(step.frame);
        std::vector<float> xs;
        for (const auto& event : script->EventsOf(step.frame, next))
            xs.push_back(event.isKey ? -1 : event.position.x);
        EXPECT_EQ(xs, step.xs);
    }
    EXPECT_EQ(next, 4u);  // frame 6 was passed over, never played late
}

}  // namespace
