// The character's attack, its pointer picking and its run switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooter/AnimationController.h"
#include "game/shooter/Bullet.h"
#include "game/shooter/Shooter.h"
#include "tests/game/shooter/ShooterScratch.h"

namespace {

using engine::PointerAction;
using engine::Vec3;
using shooter_test::CountNamed;
using testing_support::TestEngine;

// The character at (0, 1, 0) faces +x; a camera 10 units back along −z looks at it.
std::string CharacterScene(const std::string& shooterFields) {
    // `shooterFields` is pasted inside the Shooter's braces right after "mode", so it must be
    // empty or begin with a comma, as in `, "attackType": "kick"`. The camera is level with the
    // character, which therefore appears at the centre of the screen.
    return R"({"name": "Main Camera", "position": [0, 1, -10], "components": [{"type": "Camera", "main": true}]},
        {"name": "Man2", "position": [0, 1, 0], "rotation": [0, 90, 0], "components": [
            {"type": "BoxCollider"}, {"type": "Animator", "triggers": ["Kick"], "bools": ["Run"]},
            {"type": "AnimationController"},
            {"type": "Shooter", "projectile": "Shot", "power": 2, "mode": "AddVelocity")" +
           shooterFields + "}]}";
}

class ShooterTest : public ::testing::Test {
protected:
    // Each call replaces the engine, so a test may start afresh for every case, but the reference
    // and `shooter` from an earlier call are then dead.
    TestEngine& Start(const std::string& shooterFields = "") {
        // Without gravity a shot keeps its launch velocity, and a life of 10 s outlasts these
        // tests, so shots can be counted and measured after the fact.
        scratch.Template("Shot", R"({"name": "Shot", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1, "isTrigger": true},
            {"type": "Bullet", "destorySec": 10}]})");
        TestEngine& test = scratch.Start(CharacterScene(shooterFields));
        test.Frames(1);
        shooter = test.Object("Man2")->GetComponent<game::Shooter>();
        return test;
    }
    game::Shooter* shooter = nullptr;
    shooter_test::ScratchScene scratch;
};

TEST_F(ShooterTest, APressShootsOnceAndAFingerHeldAloneShootsEveryFrame) {
    const engine::Vec2 at{100, 100};
    struct Case {
        const char* name;
        int fingers;  // 0: a mouse
        int shots;
    } cases[] = {{"mouse held 10 frames", 0, 1}, {"one finger held 10 frames", 1, 10}, {"two fingers", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so shots left from the one before are not counted.
        TestEngine& test = Start();
        engine::Input& input = test.Get().GetInput();
        input.QueuePointer(PointerAction::Down, at);  // a phone's first finger is the pointer too
        // All fingers go down in the same frame as the pointer, so with two there is no frame in
        // which one finger is held alone, and only the press shoots.
        for (int finger = 1; finger <= c.fingers; ++finger)
            input.QueueTouch(finger, PointerAction::Down, at);
        test.Frames(10);
        EXPECT_EQ(CountNamed(test, "Shot copy"), c.shots);
    }
}

TEST_F(ShooterTest, TheTapShotLeavesAheadAndAboveAt45DegreesUpward) {
    TestEngine& test = Start();
    test.Tap({100, 100});
    engine::SceneObject* shot = test.Scene().Find("Shot copy");
    ASSERT_NE(shot, nullptr);
    Vec3 velocity = shot->GetComponent<engine::Rigidbody>()->Velocity();
    // One ahead plus one up, times the power of 2, gives (2, 2, 0). The diagonal is not
    // normalised: the speed is about 2.83, not 2.
    EXPECT_NEAR(velocity.x, 2, 1e-4f);
    EXPECT_NEAR(velocity.y, 2, 1e-4f);
    EXPECT_NEAR(velocity.z, 0, 1e-4f);
    // Launched from (1, 2, 0), one ahead and one up, it stays on the line x − y = −1.
    Vec3 at = shot->transform.Position();
    // x and y grow by the same amount, so their difference holds however many frames the shot has
    // flown.
    EXPECT_NEAR(at.x - at.y, -1, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
}

TEST_F(ShooterTest, KickModeFiresTheKickTriggerAndNoShot) {
    TestEngine& test = Start(R"(, "attackType": "kick")");
    test.Tap({100, 100});
    EXPECT_TRUE(test.Object("Man2")->GetComponent<engine::Animator>()->IsTriggerSet("Kick"));
    EXPECT_EQ(CountNamed(test, "Shot copy"), 0);
}

TEST_F(ShooterTest, ShootBTSpawnsABulletOfffsetAheadAimedForward) {
    for (float offfset : {0.0f, 2.0f}) {
        SCOPED_TRACE(offfset);
        TestEngine& test = Start(R"(, "offfset": )" + std::to_string(offfset));
        // No frame runs between this call and the checks, so the position read is the spawn point
        // itself. It stays at the character's height of 1, unlike the tap shot, which starts one
        // higher.
        shooter->ShootBT();
        engine::SceneObject* shot = test.Scene().Find("Shot copy");
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->transform.Position().x, offfset, 1e-5f);
        EXPECT_NEAR(shot->transform.Position().y, 1, 1e-5f);
        Vec3 direction = shot->GetComponent<game::Bullet>()->shootDir;
        EXPECT_NEAR(direction.x, 1, 1e-5f);
        EXPECT_NEAR(direction.z, 0, 1e-5f);
    }
}

TEST_F(ShooterTest, PickingNamesAndPulsesWhatLiesUnderThePointer) {
    TestEngine& test = Start();
    engine::Input& input = test.Get().GetInput();
    input.QueuePointer(PointerAction::Move, {10, 10});  // empty sky in the corner
    test.Frames(1);
    EXPECT_EQ(shooter->GetNameTag(), "");

    input.QueuePointer(PointerAction::Down, {540, 960});  // the screen's centre: the character
    test.Frames(1);
    // The tag and the object's name differ: "Man" here, "Man2" in the log line below.
    EXPECT_EQ(shooter->GetNameTag(), "Man");
    shooter->ClickHitName();
    EXPECT_EQ(test.Log().Matching("You selected the Man2").size(), 1u);
    engine::Transform& picked = test.Object("Man2")->transform;
    // The pulse sets the larger scale within the call, before any frame runs, then shrinks back
    // over the following frames.
    EXPECT_NEAR(picked.LocalScale().x, 1.2f, 1e-5f);
    test.Seconds(0.6);
    EXPECT_NEAR(picked.LocalScale().x, 1, 1e-5f);

    // The pointer is still held down since the press above, so this shows that holding is not
    // enough.
    shooter->ClickHitName();  // no fresh press this frame: nothing
    EXPECT_NEAR(picked.LocalScale().x, 1, 1e-5f);
}

TEST_F(ShooterTest, RunIsOnWhileEitherAxisIsPressed) {
    TestEngine& test = Start();
    auto& animator = *test.Object("Man2")->GetComponent<engine::Animator>();
    struct Case {
        const char* key;
        // Both directions of both axes are covered, so a switch that only looked at positive
        // values would fail on Left and S.
        bool run;
    } cases[] = {{nullptr, false}, {"Right", true}, {"Left", true}, {"Up", true}, {"S", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "none");
        if (c.key) test.Get().GetInput().QueueKey(c.key, true);
        test.Frames(1);
        EXPECT_EQ(animator.GetBool("Run"), c.run);
        // The key is released in every round, so the next case starts with none down on the same
        // engine.
        if (c.key) test.Get().GetInput().QueueKey(c.key, false);
        test.Frames(1);
        EXPECT_FALSE(animator.GetBool("Run"));
    }
}

}  // namespace
