// An animated character in a scene: states from clips, parameters, triggers and clip events.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// Counts calls across all tests of the process, so SetUp sets it back to zero before each one.
int handWaves = 0;

class Hand : public engine::Behaviour {
public:
    // The string given here is the name by which the Idle clip's eventCalls finds the method; the
    // two must match.
    static void Describe(engine::Schema<Hand>& schema) { schema.Operation("Wave", &Hand::Wave); }
    void Wave() { ++handWaves; }
};

// Hand sits on the same object as the Animator, so a clip event can reach Wave, and Leg is a child
// because the Kick clip targets it. Run names both a state and a bool, Kick both a state and a
// trigger. The transitions cover a bool, its negation, a trigger from any state and the end of a
// clip.
constexpr const char* kScene = R"({"objects": [
  {"name": "Man", "components": [
    {"type": "Hand"},
    {"type": "Animator", "clips": ["Idle", "Run", "Kick"], "bools": ["Run"], "triggers": ["Kick"],
     "transitions": ["Idle -> Run if Run", "Run -> Idle if !Run", "Any -> Kick if Kick", "Kick -> Idle on end"]}],
   "children": [{"name": "Leg"}]}
]})";

// The members are destroyed in reverse order, so the engine goes before the content it was started
// on. The animator pointer is not owned; it points into the loaded scene.
struct AnimatedScene : ::testing::Test {
    ScratchContent content;
    std::unique_ptr<TestEngine> game;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        handWaves = 0;
        content.Write("scenes/Yard.json", kScene);
        // The sway rises to y = 1 at 1 s and falls back by 2 s, and the event sits at the top of
        // it.
        content.Write("assets/Idle.json", R"({"type": "AnimationClip", "loop": true, "length": 2,
            "times": [0, 1, 2], "positions": [[0, 0, 0], [0, 1, 0], [0, 0, 0]],
            "eventTimes": [1], "eventCalls": ["Wave"]})");
        // No length is given here or for Kick, so it comes from the last key time, 0.5 s.
        content.Write("assets/Run.json", R"({"type": "AnimationClip", "loop": true,
            "times": [0, 0.5], "rotations": [[0, 0, 0], [0, 90, 0]]})");
        // Without loop the clip comes to an end, which the "on end" transition needs.
        content.Write("assets/Kick.json", R"({"type": "AnimationClip", "target": "Leg",
            "times": [0, 0.5], "positions": [[0, 0, 0], [0, 0, 2]], "scales": [[1, 1, 1], [2, 2, 2]]})");
        game = std::make_unique<TestEngine>(testing_support::TestEngineOptions{
            .content = content.Root(),
            .registerTypes = [](engine::Registry& r) { r.Register<Hand>("Hand"); }});
        // A fatal failure here leaves SetUp and keeps the test body from running, so no test uses
        // a null animator after a failed load.
        ASSERT_TRUE(game->Load("Yard"));
        animator = game->Object("Man")->GetComponent<engine::Animator>();
    }
    engine::Transform& Man() { return game->Object("Man")->transform; }
};

TEST_F(AnimatedScene, StartsInTheFirstStateAndListsClipsInOrder) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    std::vector<std::string> names;
    // The order is that of the component's clips list. std::to_string prints six decimals, hence
    // 2.000000.
    for (const auto* clip : animator->Clips())
        names.push_back(clip->Name() + "/" + std::to_string(clip->Length()));
    EXPECT_EQ(names, (std::vector<std::string>{"Idle/2.000000", "Run/0.500000", "Kick/0.500000"}));
}

TEST_F(AnimatedScene, PlayFromANormalizedTimePosesAtOnceAndInterpolates) {
    // A quarter of 2 s is 0.5 s, halfway between the keys y = 0 and y = 1, so y is 0.5 before any
    // frame has run.
    animator->Play("Idle", 0, 0.25f);
    EXPECT_NEAR(Man().LocalPosition().y, 0.5f, 1e-5f);
    game->Frames(30);  // 0.5 s later: the top of the sway
    EXPECT_NEAR(Man().LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    // An unknown state leaves the current one playing and logs one line.
    animator->Play("Fly");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(game->Log().Matching("no state 'Fly'").size(), 1u);
}

TEST_F(AnimatedScene, BoolSwitchesStatesBothWays) {
    animator->SetBool("Run", true);
    game->Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Run");
    // The turn covers 90 degrees in 30 frames, 3 a frame, so a tolerance of 0.5 also catches a
    // clip that starts one frame early or late.
    game->Frames(15);  // 0.25 s into the run: halfway through the turn
    EXPECT_NEAR(Man().LocalEulerAngles().y, 45, 0.5f);
    animator->SetBool("Run", false);
    game->Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetBool("Jump", true);
    EXPECT_EQ(game->Log().Matching("no bool parameter 'Jump'").size(), 1u);
}

TEST_F(AnimatedScene, TriggerFiresOnceAndTheKickReturnsAtItsEnd) {
    animator->SetTrigger("Kick");
    game->Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Kick");
    EXPECT_FALSE(animator->IsTriggerSet("Kick")) << "used up by its transition";
    // Halfway through the 0.5 s kick, z is half of 2 and the scale is halfway from 1 to 2.
    game->Frames(15);
    auto& leg = game->Object("Man/Leg")->transform;
    EXPECT_NEAR(leg.LocalPosition().z, 1.0f, 1e-4f);
    EXPECT_NEAR(leg.LocalScale().x, 1.5f, 1e-4f);
    // That makes 31 frames since the kick began, one more than its 30, so the end has been passed.
    game->Frames(16);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatedScene, ClipEventsCallTheObjectsOperationEveryCycle) {
    // The event lies at 1 s, frame 60. 59 frames stop short of it and 61 are past it; 181 frames,
    // about 3.02 s, are past the second one at 3 s.
    game->Frames(59);
    EXPECT_EQ(handWaves, 0);
    game->Frames(2);
    EXPECT_EQ(handWaves, 1);
    game->Frames(120);  // one more cycle of 2 s
    EXPECT_EQ(handWaves, 2);
}

TEST(Animator, UnreadableTransitionsAreNamedInTheLog) {
    ScratchContent content;
    // Two complaints are expected: the first text has no arrow and the second no condition after
    // "if". The last two are well formed, and the scene loads in spite of the bad ones.
    content.Write("scenes/Bad.json", R"({"objects": [{"name": "Prop", "components": [
        {"type": "Animator", "transitions": ["Idle to Run", "A -> B if", "A -> B on end", "A -> B if X and !Y"]}]}]})");
    TestEngine game({.content = content.Root()});
    ASSERT_TRUE(game.Load("Bad"));
    EXPECT_EQ(game.Log().Matching("cannot read the transition").size(), 2u);
}

}  // namespace
