// The obstacle course as a player meets it: joystick and jump button on the phone, the finish
// panel, and a whole run by a player who watches the hazards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

class ObstacleCourse : public ::testing::Test {
protected:
    void SetUp() override {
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
    const Vec2 stick = Centre("Canvas/Stick") - Vec2{200, 0};
    input.QueuePointer(PointerAction::Down, stick);
    input.QueueTouch(1, PointerAction::Down, stick);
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
    const float clock = test.Object("Goal")->GetComponent<game::CourseGoal>()->RunTime();
    Body().SetPosition(test.Object("Goal")->transform.Position());
    test.Frames(3);

    ASSERT_TRUE(test.Object("Canvas/Finish")->ActiveInHierarchy());
    const std::string shown = test.Object("Canvas/Finish/Card/Time")->GetComponent<engine::TextLabel>()->text;
    EXPECT_EQ(shown.rfind("Time: ", 0), 0u) << shown;
    EXPECT_NEAR(std::stof(shown.substr(6)), clock, 0.1f) << shown;
    EXPECT_EQ(test.Audio().ClipNames().back(), "game_win");

    Key("Up", true);
    test.Seconds(1);
    EXPECT_LT(std::fabs(Body().Velocity().z), 0.01f) << "the run is over";
    EXPECT_EQ(test.Object("Canvas/Clock/Text")->GetComponent<engine::TextLabel>()->text, shown.substr(6))
        << "the clock stopped at the goal";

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

/// A player who holds forward, steers to a lane, waits for a pendulum or a slider to swing away
/// and jumps a sweeping arm just before it arrives. It plays with the keys, one frame at a time.
class WatchingPlayer {
public:
    explicit WatchingPlayer(TestEngine& test_) : test(test_) {}

    /// Plays until the finish panel shows or `seconds` of game time have passed.
    bool Run(double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Decide();
            test.Frames(1);
            if (test.Object("Canvas/Finish")->ActiveInHierarchy()) return true;
        }
        return false;
    }

private:
    Vec3 Runner() { return test.Object("Runner")->transform.Position(); }
    Vec3 At(const std::string& path) { return test.Object(path)->transform.Position(); }
    void Hold(const char* key, bool down) {
        if (test.Get().GetInput().IsKeyHeld(key) != down) test.Get().GetInput().QueueKey(key, down);
    }

    void Decide() {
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
        for (const auto& [z, x] : kPlatforms)
            if (p.z < z + 0.6f && p.z > z - 3.6f) return x;
        return 0;
    }

    bool Waiting(Vec3 p) {
        for (const char* pendulum : {"Pendulum1/Bob", "Pendulum2/Bob", "Pendulum3/Bob"}) {
            const Vec3 bob = At(pendulum);
            if (p.z > bob.z - 2.8f && p.z < bob.z - 1.4f) {
                // Go once the bob is well aside and swinging further out.
                const bool away =
                    std::fabs(bob.x) > 2.5f && std::fabs(bob.x) > std::fabs(lastBob[pendulum[8] - '1']);
                lastBob[pendulum[8] - '1'] = bob.x;
                return !away;
            }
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
        const float side = along.x * r.z - along.z * r.x;
        const float rate = (side - last) * 60;
        last = side;
        if (r.Length() > 4.3f || rate == 0) return false;
        const float arrival = -side / rate;
        return arrival > 0 && arrival < 0.35f;
    }

    TestEngine& test;
    float lastBob[3]{};
    float lastSweep1 = 0, lastSweep2 = 0;
};

TEST(ObstacleCourseRun, APlayerWhoWatchesTheHazardsReachesTheGoalWhateverThePendulumsPhases) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        TestEngine test;
        ASSERT_TRUE(test.Load("ObstacleCourse"));
        WatchingPlayer player(test);
        EXPECT_TRUE(player.Run(120)) << "stuck at " << test.Object("Runner")->transform.Position().z;
        const float time = test.Object("Goal")->GetComponent<game::CourseGoal>()->RunTime();
        EXPECT_GT(time, 14) << "no short cut";
    }
}

}  // namespace
