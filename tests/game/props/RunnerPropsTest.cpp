// The props that act on the runner: bouncers, kill zones with checkpoints, falling platforms. Each
// test builds a small yard around one prop and steps it by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/props/Bounce.h"
#include "game/props/CourseCharacter.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

constexpr double kStep = 0.02;  // one physics step a frame

// A floor at y 0 from x −4 to 4 (z −20 to 20) with a runner on it at (0, 1, 0), and open air beyond.
std::string Yard(
    const std::string& props, const std::string& runnerTag = "Player",
    const std::string& runnerShape = R"({"type": "CapsuleCollider", "radius": 0.4, "height": 1.8})") {
    // The props text is pasted straight after the runner's object, so it must be empty or begin
    // with a comma. The shape is one whole component without a comma of its own. Frozen rotation
    // keeps the runner upright, so the resting heights in the tests hold.
    return R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [8, 1, 40]}]},
        {"name": "Runner", "tag": ")" +
           runnerTag + R"(", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
            )" +
           runnerShape + R"(, {"type": "CourseCharacter"}]})" + props + "]}";
}

// There is no common scene here: each test passes its own to Start before using any accessor,
// since they all go through the engine that Start creates.
class RunnerProps : public ::testing::Test {
protected:
    // Writes the scene into scratch content, builds a new engine over it and runs one step. A
    // second call replaces the engine, so references taken from the earlier one are no longer
    // valid.
    TestEngine& Start(const std::string& scene) {
        content.Write("scenes/Yard.json", scene);
        test = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded and the test goes on.
        EXPECT_TRUE(test->Load("Yard"));
        test->Frames(1, kStep);
        return *test;
    }
    engine::SceneObject& Runner() { return *test->Object("Runner"); }
    engine::Rigidbody& Body() { return *Runner().GetComponent<engine::Rigidbody>(); }
    game::CourseCharacter& Character() { return *Runner().GetComponent<game::CourseCharacter>(); }
    Vec3 Position() { return Runner().transform.Position(); }
    void Teleport(Vec3 to) { Body().SetPosition(to); }
    // Rounds to the nearest step, because a quotient that comes out just under a whole number
    // would lose a step if cut off. 0.12 s is 6 steps.
    void Seconds(double seconds) { test->Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    // Declared before the engine, so it is destroyed after it and the scratch content outlives its
    // user.
    ScratchContent content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(RunnerProps, ABouncerPushesTheRunnerOnceAlongTheFirstContactNormal) {
    // A box-shaped runner lands flat on the bouncer: a contact of several points.
    Start(Yard(R"(, {"name": "Pad", "position": [0, 3, 6], "components": [
                       {"type": "BoxCollider", "size": [2, 1, 2]}, {"type": "Bounce", "force": 12, "stunTime": 0.5}]})",
               "Player", R"({"type": "BoxCollider", "size": [1, 1, 1]})"));
    // The pad's top is at 3.5 and the box is 1 high, so contact comes with the runner's centre
    // near 4.0, after a drop of 0.2.
    Teleport({0, 4.2f, 6});
    auto& pad = *test->Object("Pad")->GetComponent<game::Bounce>();
    int frames = 0;
    // Stops on the step in which the direction is first set, so the velocity is read before later
    // steps can fade the push. The limit of 50 steps is one second.
    while (pad.hitDir.SquaredLength() == 0 && frames++ < 50)
        test->Frames(1, kStep);
    ASSERT_GT(pad.hitDir.SquaredLength(), 0) << "the runner never touched the pad";
    EXPECT_LT((pad.hitDir - Vec3{0, -1, 0}).Length(), 1e-3f);  // from the runner above toward the pad
    // The push goes against the recorded direction: (0, -1, 0) with a force of 12 gives 12 upward.
    EXPECT_LT((Body().Velocity() - Vec3{0, 12, 0}).Length(), 1e-3f);
    EXPECT_TRUE(Character().IsStunned());
}

TEST_F(RunnerProps, ABouncerIgnoresWhatIsNotThePlayer) {
    Start(Yard(R"(, {"name": "Pad", "position": [0, 3, 6], "components": [
                       {"type": "BoxCollider", "size": [2, 1, 2]}, {"type": "Bounce"}]})",
               "Untagged"));
    Teleport({0, 4.6f, 6});
    Seconds(1);
    EXPECT_EQ(test->Object("Pad")->GetComponent<game::Bounce>()->hitDir.SquaredLength(), 0);
    // The pad's top at 3.5 plus half the capsule's height of 1.8 puts the resting centre at 4.4.
    EXPECT_NEAR(Position().y, 4.4f, 0.05f) << "it rests on the pad";
}

TEST_F(RunnerProps, APushTakesTheControlsForItsStunTimeWhileItFadesAndASecondPushStartsOver) {
    TestEngine& test = Start(Yard(""));
    test.Get().GetInput().QueueKey("Up", true);
    Seconds(1);
    ASSERT_NEAR(Body().Velocity().z, Character().moveSpeed, 0.1f);

    Character().Push({8, 0, 0}, 0.4f);
    // Checked with no step in between: the push replaces the forward speed at once and does not
    // add to it.
    EXPECT_LT((Body().Velocity() - Vec3{8, 0, 0}).Length(), 1e-4f);
    Seconds(0.2);
    EXPECT_TRUE(Character().IsStunned());
    EXPECT_NEAR(Body().Velocity().x, 4, 0.05f) << "half the stun gone, half the push";
    EXPECT_NEAR(Body().Velocity().z, 0, 1e-4f) << "the held key does nothing while stunned";

    // Comes 0.2 s into the first stun, which would have ended 0.2 s from now. The check 0.3 s
    // later can therefore find the runner stunned only if the time started over.
    Character().Push({0, 0, -6}, 0.4f);
    EXPECT_LT((Body().Velocity() - Vec3{0, 0, -6}).Length(), 1e-4f);
    Seconds(0.3);
    EXPECT_TRUE(Character().IsStunned()) << "the second push runs its own stun time";
    // Three quarters of the 0.4 s have gone, so a quarter of the push of 6 is left.
    EXPECT_NEAR(Body().Velocity().z, -1.5f, 0.05f);
    // Brings the total to 0.42 s, one step past the stun. Up has been held throughout, so the
    // speed returns without a new key press.
    Seconds(0.12);
    EXPECT_FALSE(Character().IsStunned());
    EXPECT_NEAR(Body().Velocity().z, Character().moveSpeed, 0.1f) << "the controls are back";
}

TEST_F(RunnerProps, AKillZoneSendsTheRunnerToWhereItStartedUntilACheckpointIsPassed) {
    Start(Yard(R"(,
        {"name": "Pit", "position": [20, -10, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [20, 2, 20]}, {"type": "KillZone"}]},
        {"name": "Gate", "position": [2, 1, 2], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}, {"type": "Checkpoint"}]})"));
    Teleport({20, -5, 0});
    int frames = 0;
    // The pit spans x 10 to 30, so dropping to x 10 or less means the runner was sent back.
    // Stopping on that very step leaves no time for it to land and lose its falling speed.
    while (Position().x > 10 && frames++ < 100)
        test->Frames(1, kStep);
    EXPECT_LT((Position() - Vec3{0, 1, 0}).Length(), 0.15f);
    EXPECT_LT(Body().Velocity().y, -5) << "the fall's velocity is kept";

    // Lets the runner land and come to rest, so the second part does not begin with the speed of
    // the first fall.
    Seconds(1);
    Teleport({2, 1, 2});
    // Five steps inside the gate's volume give the trigger time to register the runner.
    Seconds(0.1);
    Teleport({20, -5, 0});
    frames = 0;
    while (Position().x > 10 && frames++ < 100)
        test->Frames(1, kStep);
    EXPECT_LT((Position() - Vec3{2, 1, 2}).Length(), 0.15f);
}

TEST_F(RunnerProps, AKillZoneLetsAnythingElseFallThrough) {
    Start(Yard(R"(,
        {"name": "Pit", "position": [20, -10, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [20, 2, 20]}, {"type": "KillZone"}]})",
               "Untagged"));
    Teleport({20, -5, 0});
    Seconds(1.5);
    // The pit's volume ends at y -11, so a height below -12 shows the runner went right through
    // it.
    EXPECT_LT(Position().y, -12);
}

// A falling platform at x 6 (beyond the floor), its trigger volume on top.
std::string Platform(const char* trigger) {
    // The solid box has its top at y 0, level with the floor, and starts at x 4.5, half a unit
    // beyond the floor's edge. A runner there stands on the platform alone.
    return std::string(R"(, {"name": "Plat", "position": [6, -0.25, 0], "components": [
        {"type": "BoxCollider", "size": [3, 0.5, 3]}, )") +
           trigger + R"({"type": "FallPlat", "fallTime": 0.5}]})";
}
// Ends in a comma so that it can be put in front of the FallPlat component, or left out
// altogether. The volume covers y -0.05 to 0.55 in the scene, where the feet of a standing runner
// are.
constexpr const char* kTopTrigger =
    R"({"type": "BoxCollider", "isTrigger": true, "size": [2.8, 0.6, 2.8], "center": [0, 0.5, 0]}, )";

TEST_F(RunnerProps, AFallingPlatformVanishesItsFallTimeAfterTheFirstEntryEvenWhenEnteredAgain) {
    Start(Yard(Platform(kTopTrigger)));
    // At y 1 the capsule's lower end is at 0.1, already inside the trigger, so the fall time
    // starts with this move and not after a landing.
    Teleport({6, 1, 0});
    Seconds(0.3);  // standing on it: entered
    ASSERT_NE(test->Object("Plat"), nullptr);
    Teleport({0, 1, 0});
    Seconds(0.06);
    Teleport({6, 1, 0});  // a second entry 0.36 s after the first
    // 0.46 s after the first entry the platform must still be there; the next wait brings it to
    // 0.58 s. Had the second entry restarted the time, it would last until about 0.86 s.
    Seconds(0.1);
    EXPECT_NE(test->Object("Plat"), nullptr);
    Seconds(0.12);
    EXPECT_EQ(test->Object("Plat"), nullptr) << "gone 0.5 s after the first entry, not after the second";
    Seconds(1);
    EXPECT_LT(Position().y, -1) << "and the runner falls";
}

TEST_F(RunnerProps, AFallingPlatformStaysForAnythingButTheRunnerInItsTrigger) {
    // One case has the trigger but the wrong tag, the other the right tag but only the solid box.
    // Together they show that both the tag and the trigger are needed.
    const struct {
        const char* name;
        std::string scene;
    } cases[] = {
        {"something else on it", Yard(Platform(kTopTrigger), "Untagged")},
        {"the runner on a platform with no trigger volume", Yard(Platform(""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.scene);
        Teleport({6, 1, 0});
        // Three times the fall time, so a platform that had been set off would be gone by now.
        Seconds(1.5);
        EXPECT_NE(test->Object("Plat"), nullptr);
        // A runner standing on the platform has its centre at 0.9, so this also rules out a
        // platform that is still listed but no longer holds it up.
        EXPECT_GT(Position().y, 0.5f);
    }
}

}  // namespace
