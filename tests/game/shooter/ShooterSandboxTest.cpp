// The sandbox scene as a player meets it: steering with the floating joystick, the FIRE button,
// mobs, portals and the hit counter.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "game/shooter/Bullet.h"
#include "game/shooter/CharacterHits.h"
#include "game/shooter/Mob.h"
#include "tests/game/shooter/ShooterScratch.h"

namespace {

using engine::PointerAction;
using engine::Vec2;
using engine::Vec3;
using shooter_test::AngleBetween;
using testing_support::TestEngine;

constexpr Vec2 kStickOrigin{540, 900};  // inside the joystick's area on the default 1080 × 1920
// In window pixels. A direction in [−1, 1] is scaled by it, so {−1, 0} drags the finger from (540,
// 900) to (410, 900).
constexpr float kFullDeflection = 130;

// Every test gets its own engine with the scene already one frame old. `character` is a raw
// pointer into the current round: after a restart it must be looked up again before use.
class ShooterSandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test.Load("ShooterSandbox"));
        test.Frames(1);
        character = test.Object("Man2");
        ASSERT_NE(character, nullptr);
    }
    /// Holds the stick deflected by (right, up) in [−1, 1] for `seconds`, then lets go.
    void Steer(Vec2 direction, double seconds) {
        engine::Input& input = test.Get().GetInput();
        // Input is queued and only seen by the next frame. The press gets a frame of its own, so
        // the stick is taken hold of at kStickOrigin before the move deflects it.
        input.QueuePointer(PointerAction::Down, kStickOrigin);
        test.Frames(1);
        // Window y grows downward, hence the minus: {0, −1} puts the finger at (540, 1030).
        Vec2 at{kStickOrigin.x + direction.x * kFullDeflection,
                kStickOrigin.y - direction.y * kFullDeflection};
        input.QueuePointer(PointerAction::Move, at);
        test.Seconds(seconds);
        input.QueuePointer(PointerAction::Up, at);
        test.Frames(1);
    }
    /// How often the clip `name` has been played so far.
    int Plays(const std::string& name) {
        // The list covers the whole life of the engine, restarts included, so callers compare
        // against running totals.
        const auto& names = test.Audio().ClipNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Finds the label anew on each call, so it also reads the right one after a restart.
    std::string HitsText() { return test.Object("Canvas/Top/Hits")->GetComponent<engine::TextLabel>()->text; }

    TestEngine test;
    engine::SceneObject* character = nullptr;
};

TEST_F(ShooterSandboxTest, AMobTurnsToTheCharacterFiresOnlyInItsConeAndTurnsBackWhenItLeaves) {
    character->GetComponent<game::CharacterHits>()->maxHits = 1000;  // stay in the round
    auto& mob = *test.Object("Mob1")->GetComponent<game::Mob>();
    engine::Quat start = mob.GetTransform().Rotation();

    Steer({-1, 0}, 0.6);  // out of the crates' way, still out of every range
    EXPECT_FALSE(mob.target);
    EXPECT_NEAR(AngleBetween(mob.GetTransform().Rotation(), start), 0, 1e-3f);

    // Walk up into Mob1's range, watching every frame.
    engine::Input& input = test.Get().GetInput();
    // The stick is worked by hand here because Steer would run all its frames at once, leaving no
    // chance to look at the mob between them.
    input.QueuePointer(PointerAction::Down, kStickOrigin);
    test.Frames(1);
    input.QueuePointer(PointerAction::Move, {kStickOrigin.x, kStickOrigin.y - kFullDeflection});
    int shots = 0;
    bool turned = false;
    for (int frame = 0; frame < 90; ++frame) {
        // A shot shows as projectilePool going from empty to set, so its state is taken before the
        // frame and compared after it.
        bool wasEmpty = !mob.projectilePool;
        test.Frames(1);
        if (!mob.target) continue;
        EXPECT_EQ(mob.target.Get(), character);
        turned = turned || AngleBetween(mob.GetTransform().Rotation(), start) > 10;
        if (wasEmpty && mob.projectilePool) {
            ++shots;
            EXPECT_LT(mob.TargetAngle(*character), game::Mob::kConeDegrees) << "frame " << frame;
        }
    }
    // The checks in the loop are skipped while the mob has no target. These two make sure it did
    // aim and fire, so the test cannot pass on an idle mob.
    EXPECT_TRUE(turned);
    EXPECT_GT(shots, 0);
    input.QueuePointer(PointerAction::Up, kStickOrigin);
    test.Frames(1);

    // 96 frames down against at most 90 up, so the character ends no nearer than it began.
    Steer({0, -1}, 1.6);  // back down and out of range
    EXPECT_FALSE(mob.target);
    // Leaves time for the slow turn back to the starting rotation.
    test.Seconds(8);
    EXPECT_NEAR(AngleBetween(mob.GetTransform().Rotation(), start), 0, 1);
    EXPECT_EQ(test.Object("Mob1/Sensor")->GetComponent<engine::SpriteRenderer>()->color.a, 0);
    EXPECT_FALSE(test.Object("Mob1/Boundary")->ActiveSelf());
}

TEST_F(ShooterSandboxTest, TheFireButtonsBulletFliesAheadAndExpiresAfterItsLifetime) {
    test.TapUi("Canvas/Bottom/Fire");
    // The press is also a tap shot; the button's bullet is the one given a direction.
    game::Bullet* bullet = nullptr;
    for (engine::SceneObject* object : test.Scene().Objects())
        if (auto* candidate = object->GetComponent<game::Bullet>(); candidate && candidate->shootDir.z == 1)
            bullet = candidate;
    ASSERT_NE(bullet, nullptr);
    // A Ref turns false when its object is destroyed, which is how the expiry is seen below. The
    // plain `bullet` pointer must not be used after that, so its lifetime is copied now.
    engine::Ref<engine::SceneObject> shot = &bullet->Object();
    float lifetime = bullet->destorySec;
    Vec3 launched = shot->transform.Position();

    // Looks 0.1 s before and 0.1 s after the end of the lifetime. The two frames the tap has
    // already used, about 0.03 s, fit within that margin.
    test.Seconds(lifetime - 0.1);
    ASSERT_TRUE(shot);
    EXPECT_GT(shot->transform.Position().z, launched.z + 5);  // straight ahead, up the screen
    EXPECT_NEAR(shot->transform.Position().x, launched.x, 1e-3f);
    test.Seconds(0.2);
    EXPECT_FALSE(shot);
    EXPECT_EQ(test.Scene().Find("ShooterBurst copy"), nullptr);  // it expired; it hit nothing
}

TEST_F(ShooterSandboxTest, AFireBulletKnocksACrateOver) {
    engine::SceneObject* crate = test.Object("Crate3");
    Vec3 toCrate = crate->transform.Position() - character->transform.Position();
    // The height difference is dropped so that the character turns about the vertical only and
    // stays upright.
    character->transform.SetRotation(engine::Quat::LookRotation({toCrate.x, 0, toCrate.z}));
    test.Frames(1);
    test.TapUi("Canvas/Bottom/Fire");
    EXPECT_EQ(Plays("part_snap"), 1) << "the tap shot and the button's leave together: one sound";
    test.Seconds(1.5);
    // Up().y is the cosine of the tilt, so below 0.5 means tipped by more than 60°.
    EXPECT_LT(crate->transform.Up().y, 0.5f);  // lying on its side, not just nudged
    EXPECT_EQ(Plays("box_burst"), 1) << "it sounds as it falls, once";
}

TEST_F(ShooterSandboxTest, APortalMovesTheCharacterToItsPartnerOnce) {
    Vec3 partner = test.Object("PortalBlueB")->transform.Position();
    engine::Input& input = test.Get().GetInput();
    input.QueuePointer(PointerAction::Down, kStickOrigin);
    test.Frames(1);
    // Toward PortalBlueA, down and left of the start.
    input.QueuePointer(PointerAction::Move,
                       {kStickOrigin.x - 0.98f * kFullDeflection, kStickOrigin.y + 0.18f * kFullDeflection});
    int jumps = 0;
    Vec3 last = character->transform.Position();
    for (int frame = 0; frame < 150; ++frame) {
        test.Frames(1);
        Vec3 now = character->transform.Position();
        // No walk covers 3 units in one frame (that would be 180 units a second), so such a step
        // must be a portal's jump. A jump back would be counted too, and would fail the position
        // checks.
        if ((now - last).Length() > 3) {
            ++jumps;
            EXPECT_NEAR(now.x, partner.x, 0.3f);
            EXPECT_NEAR(now.z, partner.z, 0.3f);
        }
        last = now;
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_GT(character->transform.Position().z, 5);  // walked on from the far end, not sent back
}

TEST_F(ShooterSandboxTest, EachMobHitSoundsAndFlashesAndTheFifthSaysCaughtBeforeTheRestart) {
    const engine::Template& mobShot = test.Get().GetContent().GetTemplate("MobShot");
    engine::SceneObject* flash = test.Object("Man2/Flash");
    engine::SceneObject* caught = test.Object("Canvas/Caught");
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(caught, nullptr);
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_FALSE(caught->ActiveInHierarchy());
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        test.Scene().Instantiate(mobShot, character->transform.Position() + Vec3{0, 2, 0},
                                 engine::Quat::Identity());
        bool flashed = false;
        // Stops on the frame the hit sounds, or after half a second without one. `flashed` is
        // overwritten each time, so it tells whether the flash shows on that very frame.
        for (int frame = 0; frame < 30 && Plays("crash") < hit; ++frame) {
            test.Frames(1);
            flashed = flash->ActiveSelf();
        }
        EXPECT_EQ(Plays("crash"), hit);
        EXPECT_TRUE(flashed) << "the character flashes as it is hit";
        EXPECT_EQ(HitsText(), "Hits " + std::to_string(hit) + " / 5");
        test.Seconds(0.3);
        EXPECT_FALSE(flash->ActiveSelf()) << "for a moment only";
        EXPECT_EQ(caught->ActiveInHierarchy(), hit == 5);
    }
    EXPECT_EQ(test.Object("Canvas/Caught/Card/Title")->GetComponent<engine::TextLabel>()->text,
              "Caught! 5 hits");
    EXPECT_EQ(Plays("game_over"), 1);
    // With the 0.3 s at the end of the loop, 1.2 s have passed since the fifth hit. The next wait
    // brings it to 1.7 s, so the restart must fall between the two.
    test.Seconds(0.9);
    EXPECT_EQ(test.Object("Man2"), character) << "still the same round: the player reads why first";

    test.Seconds(0.5);
    character = test.Object("Man2");
    EXPECT_EQ(HitsText(), "Hits 0 / 5");
    EXPECT_FALSE(test.Object("Canvas/Caught")->ActiveInHierarchy());
    EXPECT_NEAR(character->transform.Position().z, -9, 1e-3f);
}

TEST_F(ShooterSandboxTest, TheCaughtPanelsButtonRestartsAtOnce) {
    character->GetComponent<game::CharacterHits>()->maxHits = 1;
    test.Scene().Instantiate(test.Get().GetContent().GetTemplate("MobShot"),
                             character->transform.Position() + Vec3{0, 2, 0}, engine::Quat::Identity());
    // Long enough for the shot to land, short enough that the panel is still up and the round has
    // not restarted by itself.
    test.Seconds(0.8);
    ASSERT_TRUE(test.Object("Canvas/Caught")->ActiveInHierarchy());
    test.TapUi("Canvas/Caught/Card/Again");
    test.Frames(1);
    // The limit reads 5 again although this test set it to 1, so the scene was really loaded
    // afresh and not just its counter cleared.
    EXPECT_EQ(HitsText(), "Hits 0 / 5");
}

}  // namespace

namespace {

TEST(ShooterSandboxMenu, ThePlaygroundMenuOpensTheSandboxAndItsBackButtonReturns) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    test.Frames(1);
    test.TapUi("Canvas/Buttons/Playground");
    // TapUi looks its path up in the current scene, so each scene change needs time to finish
    // before the next tap.
    test.Seconds(0.3);
    test.TapUi("Canvas/Entries/ShooterSandbox");
    test.Seconds(0.3);
    EXPECT_EQ(test.SceneName(), "ShooterSandbox");
    test.TapUi("Canvas/Top/Back");
    test.Seconds(0.3);
    EXPECT_EQ(test.SceneName(), "PlaygroundMenu");
}

}  // namespace
