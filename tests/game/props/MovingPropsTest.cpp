// The props that move on their own: pendulums, spinners and animated props started out of step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "game/props/Pendulum.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// Runs self-moving props in a scratch scene and compares their angles or animation state with
// values worked out from the stepped time. Start writes the scene and three short clips, then
// builds a new engine on that content and loads it. Tests choose the frame length themselves where
// timing matters, and seed the random generator before Start where a prop draws from it, so their
// results repeat. Roll reads the z angle with a sign, which the pendulum limits need.
class MovingProps : public ::testing::Test {
protected:
    // The returned reference lasts until the next Start, which replaces the engine; tests that
    // loop over frame or step lengths take a new one each time round.
    TestEngine& Start(const std::string& objects) {
        content.Write("scenes/Movers.json", R"({"objects": [)" + objects + "]}");
        content.Write("assets/Swing.json",
                      R"({"type": "AnimationClip", "times": [0, 2], "positions": [[0, 0, 0], [4, 0, 0]]})");
        content.Write("assets/Spin.json",
                      R"({"type": "AnimationClip", "times": [0, 1], "rotations": [[0, 0, 0], [0, 90, 0]]})");
        content.Write("assets/Hop.json",
                      R"({"type": "AnimationClip", "times": [0, 3], "positions": [[0, 0, 0], [0, 3, 0]]})");
        test = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        EXPECT_TRUE(test->Load("Movers"));
        return *test;
    }
    /// The signed angle about z, in (−180, 180].
    float Roll(const char* path) {
        float z = test->Object(path)->transform.LocalEulerAngles().z;
        // A swing to -75 degrees can read back as 285, which becomes -75 again here.
        return z > 180 ? z - 360 : z;
    }

    ScratchContent content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(MovingProps, APendulumSwingsWithinItsLimitFromZeroEvery2PiSeconds) {
    TestEngine& test = Start(R"({"name": "Swing", "components": [{"type": "Pendulum", "limit": 75}]})");
    // The first frame is tiny because the swing follows the clock: 75 sin(0.0001) is about 0.0075
    // degrees, inside the 0.01 tolerance.
    test.Frames(1, 1e-4);
    EXPECT_NEAR(Roll("Swing"), 0, 0.01f) << "in step with the clock: 0 at t = 0";
    float low = 0, high = 0;
    // With 400 frames to a period, frames 100 and 300 fall on the quarter points, so the sampled
    // extremes reach the full 75 degrees both ways.
    for (int frame = 0; frame < 400; ++frame) {  // one period in 400 frames
        test.Frames(1, 2 * M_PI / 400);
        low = std::min(low, Roll("Swing"));
        high = std::max(high, Roll("Swing"));
        EXPECT_NEAR(test.Object("Swing")->transform.LocalEulerAngles().x, 0, 1e-3f);
    }
    EXPECT_NEAR(high, 75, 0.01f);
    EXPECT_NEAR(low, -75, 0.01f);
    EXPECT_NEAR(Roll("Swing"), 0, 0.01f) << "back where it started after 2 pi seconds";
}

TEST_F(MovingProps, PendulumsWithARandomStartSwingOutOfStep) {
    engine::Random::Seed(7);
    Start(R"({"name": "A", "components": [{"type": "Pendulum", "randomStart": true}]},
             {"name": "B", "components": [{"type": "Pendulum", "randomStart": true}]},
             {"name": "C", "components": [{"type": "Pendulum"}]})");
    test->Frames(1);
    const float a = test->Object("A")->GetComponent<game::Pendulum>()->random;
    const float b = test->Object("B")->GetComponent<game::Pendulum>()->random;
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 1);
    EXPECT_NE(a, b);
    // Without randomStart the offset stays 0, which keeps the pendulum in step with the clock.
    EXPECT_EQ(test->Object("C")->GetComponent<game::Pendulum>()->random, 0);
    EXPECT_NE(Roll("A"), Roll("B"));
}

TEST_F(MovingProps, ARotatorTurns100TimesItsSpeedInDegreesASecondAtAnyFrameRate) {
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(frame);
        TestEngine& test = Start(R"({"name": "Wheel", "components": [{"type": "Rotator", "speed": 3}]})");
        // Rounding guards the frame count against a quotient just below a whole number; the three
        // rates give 15, 30 and 72 frames. The expected 150 degrees stays below 180, so Roll does
        // not wrap it.
        test.Frames(static_cast<int>(std::lround(0.5 / frame)), frame);
        EXPECT_NEAR(Roll("Wheel"), 150, 0.01f);  // 300 degrees a second for half a second
    }
}

TEST_F(MovingProps, AZarnRotatorTurnsByItsRateEveryPhysicsStepNotByTime) {
    // Half a second of 0.01 s steps turns it twice as far as half a second of 0.02 s steps.
    for (const auto& [step, turn] : {std::pair{0.02, 50.0f}, std::pair{0.01, 100.0f}}) {
        SCOPED_TRACE(step);
        // Written before Start because the engine built there has to run with this step length.
        content.Write("config.json", "{\"physicsStep\": " + std::to_string(step) + "}");
        TestEngine& test =
            Start(R"({"name": "Arm", "components": [{"type": "ZarnRotator", "rotationSpeed": [0, 2, 0]}]})");
        // Each frame is as long as a physics step: 25 steps of 2 degrees make 50, and 50 steps
        // make 100.
        test.Frames(static_cast<int>(std::lround(0.5 / step)), step);
        EXPECT_NEAR(test.Object("Arm")->transform.LocalEulerAngles().y, turn, 0.01f);
    }
}

TEST_F(MovingProps, ARandomStartPlaysTheNamedClipFromARandomPointAndNamesThePropForEveryOtherClip) {
    engine::Random::Seed(3);
    TestEngine& test = Start(R"(
        {"name": "Slider", "components": [{"type": "Animator", "clips": ["Spin", "Swing", "Hop"]},
                                          {"type": "RandomAniStart", "clipString": "Swing"}]},
        {"name": "Twin", "components": [{"type": "Animator", "clips": ["Swing"]},
                                        {"type": "RandomAniStart", "clipString": "Swing"}]},
        {"name": "Unnamed", "components": [{"type": "Animator", "clips": ["Spin", "Hop"]}, {"type": "RandomAniStart"}]})");
    // A very short frame lets the props start while hardly advancing a clip: Spin lasts 1 s, so it
    // moves on by at most 0.0001 of its length, well under the tolerance below.
    test.Frames(1, 1e-4);
    const auto lines = test.Log().Matching("There is no clip name or no matching clips : ");
    // One line is expected for each clip that does not match: Slider has two besides Swing, Twin
    // has none, and Unnamed sets no clipString, so both of its clips count.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "There is no clip name or no matching clips : Slider",
                         "There is no clip name or no matching clips : Slider",
                         "There is no clip name or no matching clips : Unnamed",
                         "There is no clip name or no matching clips : Unnamed",
                     }));
    auto* slider = test.Object("Slider")->GetComponent<engine::Animator>();
    auto* twin = test.Object("Twin")->GetComponent<engine::Animator>();
    // Swing is second in Slider's list, so this shows the clip was chosen by name and not by
    // position.
    EXPECT_EQ(slider->CurrentState(), "Swing");
    EXPECT_GT(slider->NormalizedTime(), 0);
    EXPECT_LE(slider->NormalizedTime(), 1);
    EXPECT_NE(slider->NormalizedTime(), twin->NormalizedTime()) << "two copies out of step";
    auto* unnamed = test.Object("Unnamed")->GetComponent<engine::Animator>();
    EXPECT_EQ(unnamed->CurrentState(), "Spin");
    EXPECT_NEAR(unnamed->NormalizedTime(), 0, 1e-3f) << "no match: the animation runs from its start";
}

}  // namespace
