// The obstacle course as a player meets it: joystick and jump button on the phone, the finish
// panel, and a whole run by a player who watches the hazards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "game/props/CourseGoal.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::PointerAction;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;

// Each test starts from a freshly loaded course. The accessors look the runner up again at every
// call, so no test holds an object from before the Again button began a fresh run.
class ObstacleCourse : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing looks
        // up objects in a scene that did not load.
        ASSERT_TRUE(test.Load("ObstacleCourse"));
        test.Frames(30);
    }
    engine::SceneObject& Runner() { return *test.Object("Runner"); }
    engine::Rigidbody& Body() { return *Runner().GetComponent<engine::Rigidbody>(); }
    Vec3 Position() { return Runner().transform.Position(); }
    Vec2 Centre(const char* path) {
        return test.Object(path)->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    }
    void Key(const char* key, bool down) { test.Get().GetInput().QueueKey(key, down); }
    bool Grounded() { return std::fabs(Body().Velocity().y) < 0.05f; }

    TestEngine test;
};

TEST_F(ObstacleCourse, ASecondFingerOnTheJumpButtonJumpsWhileTheFirstOneSteers) {
    engine::Input& input = test.Get().GetInput();
    // The press lands 200 pixels left of the stick's centre, and the drag then goes straight up
    // from that point. Screen y grows downward, hence the minus 300 for a push up.
    const Vec2 stick = Centre("Canvas/Stick") - Vec2{200, 0};
    // The first finger is sent both as the pointer and as touch 1, at the same spots. The jump
    // finger is sent as touch 2 alone, so the pointer stays where it holds the stick.
    input.QueuePointer(PointerAction::Down, stick);
    input.QueueTouch(1, PointerAction::Down, stick);
    // One frame separates the press from the drag, so the stick sees a touch begin before it sees
    // it move.
    test.Frames(1);
    input.QueuePointer(PointerAction::Move, stick - Vec2{0, 300});
    input.QueueTouch(1, PointerAction::Move, stick - Vec2{0, 300});
    test.Seconds(0.5);
    EXPECT_GT(Body().Velocity().z, 5) << "the stick pushed up runs forward";
    const float ground = Position().y;

    input.QueueTouch(2, PointerAction::Down, Centre("Canvas/Jump"));
    test.Seconds(0.3);
    EXPECT_GT(Position().y - ground, 1);
    EXPECT_GT(Body().Velocity().z, 5) << "still running while in the air";
}

TEST_F(ObstacleCourse, TheGoalShowsTheTimeTakenAndStopsTheRunner) {
    EXPECT_FALSE(test.Object("Canvas/Finish")->ActiveInHierarchy());
    test.Seconds(2);
    // The clock is read before the move to the goal. The three frames after that add about 0.05 s,
    // which the 0.1 s tolerance below has to absorb along with the label's rounding.
    const float clock = test.Object("Goal")->GetComponent<game::CourseGoal>()->RunTime();
    Body().SetPosition(test.Object("Goal")->transform.Position());
    test.Frames(3);

    ASSERT_TRUE(test.Object("Canvas/Finish")->ActiveInHierarchy());
    const std::string shown = test.Object("Canvas/Finish/Card/Time")->GetComponent<engine::TextLabel>()->text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The prefix is six characters long, which is why the number is cut out from index 6.
    EXPECT_EQ(shown.rfind("Time: ", 0), 0u) << shown;
    EXPECT_NEAR(std::stof(shown.substr(6)), clock, 0.1f) << shown;
    EXPECT_EQ(test.Audio().ClipNames().back(), "game_win");

    // Forward is held for a full second after the finish, so a runner still under control would
    // pick up speed, and a clock still running would drift from the text on the card.
    Key("Up", true);
    test.Seconds(1);
    EXPECT_LT(std::fabs(Body().Velocity().z), 0.01f) << "the run is over";
    EXPECT_EQ(test.Object("Canvas/Clock/Text")->GetComponent<engine::TextLabel>()->text, shown.substr(6))
        << "the clock stopped at the goal";

    // Only one frame passes before the checks because Up is still held: a longer wait would let
    // the new run carry the runner away from the start.
    test.TapUi("Canvas/Finish/Card/Again");
    test.Frames(1);
    EXPECT_FALSE(test.Object("Canvas/Finish")->ActiveInHierarchy()) << "a fresh run";
    EXPECT_LT(Position().z, 1);
}

TEST_F(ObstacleCourse, FallingOffBeforeAnyCheckpointStartsOverAtTheStart) {
    const Vec3 start = Position();
    Body().SetPosition({12, 0, 15});
    test.Seconds(2);
    EXPECT_LT((Position() - start).Length(), 0.5f);
}

TEST_F(ObstacleCourse, TheRestartOnTheHudRunsTheCourseAgainWithEveryPlatformBack) {
    Body().SetPosition(test.Object("FallPlat1")->transform.Position() + Vec3{0, 1, 0});
    test.Seconds(1.5);
    ASSERT_EQ(test.Object("FallPlat1"), nullptr) << "the platform vanished under the runner";

    test.TapUi("Canvas/Restart");
    test.Frames(2);
    EXPECT_NE(test.Object("FallPlat1"), nullptr);
    EXPECT_LT(Position().z, 1) << "back at the start";
    EXPECT_LT(test.Object("Goal")->GetComponent<game::CourseGoal>()->RunTime(), 0.1f) << "a fresh clock";
}

TEST_F(ObstacleCourse, ARunnerPressedAgainstALedgeSlidesDownItNeverHangsThere) {
    struct Ledge {
        const char* what;
        Vec3 at;
    };
    static constexpr Ledge kLedges[] = {
        {"the wall's top edge, after a weak bounce", {0, 3.44f, 30.1f}},
        {"the side of a vanishing platform, after a short jump", {-0.78f, 2.31f, 66.4f}},
    };
    for (const Ledge& ledge : kLedges) {
        SCOPED_TRACE(ledge.what);
        Body().SetPosition(ledge.at);
        Body().SetVelocity({});
        Key("Up", true);
        test.Seconds(0.5);
        EXPECT_LT(Position().y, ledge.at.y - 1) << "hanging";
        Key("Up", false);
        test.Frames(1);
    }
}

/// What the scripted players share: one decision a frame, with the keys, until the finish panel.
class CoursePlayer {
public:
    explicit CoursePlayer(TestEngine& test_) : test(test_) {}
    virtual ~CoursePlayer() = default;

    /// Plays until the finish panel shows or `seconds` of game time have passed.
    bool Run(double seconds) {
        // Sixty frames make one second, the same rate ArmComing uses to turn a change per frame
        // into a speed. 120 seconds is a limit of 7200 frames.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Decide();
            test.Frames(1);
            if (test.Object("Canvas/Finish")->ActiveInHierarchy()) return true;
        }
        return false;
    }

protected:
    virtual void Decide() = 0;
    Vec3 Runner() { return test.Object("Runner")->transform.Position(); }
    void Hold(const char* key, bool down) {
        if (test.Get().GetInput().IsKeyHeld(key) != down) test.Get().GetInput().QueueKey(key, down);
    }

    TestEngine& test;
};

/// A player who holds forward, steers to a lane, waits for a pendulum or a slider to swing away
/// and jumps a sweeping arm just before it arrives. It plays with the keys, one frame at a time.
class WatchingPlayer : public CoursePlayer {
public:
    using CoursePlayer::CoursePlayer;

private:
    Vec3 At(const std::string& path) { return test.Object(path)->transform.Position(); }

    void Decide() override {
        const Vec3 p = Runner();
        Hold("Up", !Waiting(p));
        const float error = Lane(p) - p.x;
        Hold("Right", error > 0.3f);
        Hold("Left", error < -0.3f);
        // Both arms are watched every frame: each call keeps its arm's last side.
        const bool first = ArmComing(p, "Sweeper1/Arm", lastSweep1);
        const bool second = ArmComing(p, "Sweeper2/Arm", lastSweep2);
        Hold("Space", first || second);
    }

    float Lane(Vec3 p) {
        if (p.z > 38 && p.z < 58) return 2;  // beside the spinners' posts
        static constexpr float kPlatforms[][2] = {
            {61.1f, 0}, {64.7f, 1.2f}, {68.3f, -0.6f}, {71.9f, 0.9f}, {75.5f, 0}};
        // Each row is a platform's z and x. Its window runs from 3.6 before z to 0.6 past it, and
        // the first match wins where windows overlap: at z 61.5 the player still keeps to x 0, and
        // at 61.8 it already steers for 1.2.
        for (const auto& [z, x] : kPlatforms)
            if (p.z < z + 0.6f && p.z > z - 3.6f) return x;
        return 0;
    }

    bool Waiting(Vec3 p) {
        for (const char* pendulum : {"Pendulum1/Bob", "Pendulum2/Bob", "Pendulum3/Bob"}) {
            const Vec3 bob = At(pendulum);
            // The player stops only inside this short stretch before the bob. Past its far edge
            // the answer is no longer to wait, so a crossing once begun is not broken off beneath
            // the pendulum.
            if (p.z > bob.z - 2.8f && p.z < bob.z - 1.4f) {
                // Go once the bob is well aside and swinging further out.
                const bool away =
                    std::fabs(bob.x) > 2.5f && std::fabs(bob.x) > std::fabs(lastBob[pendulum[8] - '1']);
                // Stored after the comparison, which needs the previous frame's value. The
                // character at index 8 is the pendulum's digit, so "Pendulum2/Bob" uses slot 1. A
                // bob going from 2.6 to 2.8 lets the player go; from 2.8 to 2.6 it is coming back.
                lastBob[pendulum[8] - '1'] = bob.x;
                return !away;
            }
            // Kept up to date outside the stretch too, so the first frame inside it compares with
            // a recent position.
            lastBob[pendulum[8] - '1'] = bob.x;
        }
        for (const char* slider : {"Slider1/Block", "Slider2/Block"}) {
            const Vec3 block = At(slider);
            if (p.z > block.z - 2.4f && p.z < block.z - 1.2f) return block.x > -1.2f;
        }
        return false;
    }

    /// Whether the arm's line will sweep over the runner within the next few tenths of a second.
    bool ArmComing(Vec3 p, const std::string& arm, float& last) {
        const engine::Transform& t = test.Object(arm)->transform;
        const Vec3 along = t.Right(), r = p - t.Position();
        // The signed distance from the arm's line to the runner on the ground plane; its sign
        // tells which side the runner is on.
        const float side = along.x * r.z - along.z * r.x;
        const float rate = (side - last) * 60;
        // Stored before the early return, or the rate would span many frames once the runner comes
        // within reach.
        last = side;
        if (r.Length() > 4.3f || rate == 0) return false;
        // A side falling from 1.3 to 1.2 in one frame is a rate of -6 a second, so the line
        // arrives in 0.2 s and the player jumps. An arm moving away gives a negative time.
        const float arrival = -side / rate;
        return arrival > 0 && arrival < 0.35f;
    }

    float lastBob[3]{};
    float lastSweep1 = 0, lastSweep2 = 0;
};

TEST(ObstacleCourseRun, APlayerWhoWatchesTheHazardsReachesTheGoalWhateverThePendulumsPhases) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Seeded before the scene loads, so random draws made while loading already follow this
        // seed.
        engine::Random::Seed(seed);
        TestEngine test;
        ASSERT_TRUE(test.Load("ObstacleCourse"));
        WatchingPlayer player(test);
        EXPECT_TRUE(player.Run(120)) << "stuck at " << test.Object("Runner")->transform.Position().z;
        const float time = test.Object("Goal")->GetComponent<game::CourseGoal>()->RunTime();
        // A lower bound on the time catches a run that reaches the goal by skipping part of the
        // course.
        EXPECT_GT(time, 14) << "no short cut";
    }
}

/// A player who runs onto the vanishing platforms, stands on the `fallAt`-th until it drops away,
/// and then, back at the last checkpoint, makes for the goal over whatever still stands: from
/// each surface one jump to the nearest one ahead, letting go of forward over its middle.
class FallingPlayer : public CoursePlayer {
public:
    FallingPlayer(TestEngine& test_, int fallAt_) : CoursePlayer(test_), fallAt(fallAt_) {}

    /// The platform the runner stood on last before it fell; 0 before a fall.
    int FellAt() const { return fellAt; }

private:
    float Climb() { return test.Object("Runner")->GetComponent<engine::Rigidbody>()->Velocity().y; }

    /// The surfaces the course may be crossed on, in no particular order; the goal last.
    std::vector<Vec3> Surfaces() {
        std::vector<Vec3> found;
        for (const char* name : {"FallPlat1", "FallPlat2", "FallPlat3", "FallPlat4", "FallPlat5", "Stone1",
                                 "Stone2", "Stone3", "Stone4", "Stone5", "Finish"})
            if (engine::SceneObject* surface = test.Object(name))
                found.push_back(surface->transform.Position());
        return found;
    }

    /// Before the fall, the next platform up to the one to fall at; after it, the nearest
    /// surface ahead of the runner, and on the finish the goal itself.
    std::optional<Vec3> Target(Vec3 p) {
        if (!fell) {
            const std::string next = "FallPlat" + std::to_string(std::min(platformsTaken + 1, fallAt));
            engine::SceneObject* platform = test.Object(next);
            return platform ? std::optional(platform->transform.Position()) : std::nullopt;
        }
        if (p.z > 78) return test.Object("Goal")->transform.Position();
        std::optional<Vec3> nearest;
        for (Vec3 surface : Surfaces())
            if (surface.z > p.z + 1 && (!nearest || surface.z < nearest->z)) nearest = surface;
        return nearest;
    }

    /// The number of the vanishing platform the runner stands on, 0 for none.
    int PlatformUnder(Vec3 p) {
        for (int i = 1; i <= 5; ++i)
            if (engine::SceneObject* platform = test.Object("FallPlat" + std::to_string(i))) {
                const Vec3 d = platform->transform.Position() - p;
                if (std::fabs(d.x) < 1.5f && std::fabs(d.z) < 1.5f) return i;
            }
        return 0;
    }

    void Decide() override {
        const Vec3 p = Runner();
        if (p.y < 0 && !fell) {
            fell = true;
            fellAt = platformsTaken;
        }
        // Standing on a surface of the upper level: its top is at 3, the runner's middle 0.9 above.
        const bool standing = std::fabs(p.y - 3.9f) < 0.08f && std::fabs(Climb()) < 0.3f;
        if (standing && jumpFrames > 10) jumpFrames = 0;
        if (jumpFrames > 0) ++jumpFrames;
        if (standing && !fell) platformsTaken = std::max(platformsTaken, PlatformUnder(p));
        // A jump keeps the target it was aimed at.
        if (jumpFrames == 0) {
            const std::optional<Vec3> next = Target(p);
            hasTarget = next.has_value();
            target = next.value_or(Vec3{});
        }
        if (!hasTarget || (!fell && platformsTaken == fallAt)) {
            for (const char* key : {"Up", "Left", "Right", "Space"})
                Hold(key, false);
            return;
        }
        const float dx = target.x - p.x, dz = target.z - p.z;
        // Lining up first is for the deck; on a small or vanishing surface the jump steers.
        const bool aligned = std::fabs(dx) < 0.4f || p.z > kDeckEnd;
        Hold("Right", dx > 0.2f);
        Hold("Left", dx < -0.2f);
        // On the ground sideways first, so that no run-up leaves the surface askew; in a jump
        // forward until the runner will coast to the target's middle.
        Hold("Up", jumpFrames > 0 ? dz > kCoast : dz > 0.1f && standing && aligned && p.z > 78);
        const bool jump = standing && aligned && dz > 1.2f && p.z < 78;
        Hold("Space", jump);
        if (jump && jumpFrames == 0) jumpFrames = 1;
    }

    static constexpr float kDeckEnd = 59;
    static constexpr float kCoast =
        1;  // how far the smoothed "Vertical" axis carries on after a key's release

    int fallAt;
    int platformsTaken = 0;
    int jumpFrames = 0;  // counts from a jump until the runner stands again
    Vec3 target;
    bool hasTarget = false;
    bool fell = false;
    int fellAt = 0;
};

TEST(ObstacleCourseFalls, AfterAFallAtAnyVanishingPlatformTheRunnerStillFinishesFromTheCheckpoint) {
    for (int fallAt = 1; fallAt <= 5; ++fallAt) {
        SCOPED_TRACE(fallAt);
        TestEngine test;
        ASSERT_TRUE(test.Load("ObstacleCourse"));
        test.Frames(2);
        // Straight onto the last checkpoint: the hazards before it are another test's.
        test.Object("Runner")->GetComponent<engine::Rigidbody>()->SetPosition({0, 3.95f, 58});
        FallingPlayer player(test, fallAt);
        const bool finished = player.Run(60);
        EXPECT_EQ(player.FellAt(), fallAt);
        EXPECT_TRUE(finished) << "stuck at " << test.Object("Runner")->transform.Position().z;
    }
}

}  // namespace
