// Mobs: who they watch, how they turn, when they fire, and how they rest again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/shooter/Mob.h"
#include "tests/game/shooter/ShooterScratch.h"

namespace {

using engine::Vec3;
using shooter_test::AngleBetween;
using shooter_test::CountNamed;
using testing_support::TestEngine;

// Moves a character in and out of a mob's trigger sphere and, frame by frame, reads the mob's
// target, rotation, sensor colour, boundary and current shot. Start must come first in a test: it
// writes the shot template, loads the scene and looks up the mob and the character that the other
// helpers use. Place then sets the character's position directly, so entering or leaving range
// takes a single step.
const engine::Color kNormal{1, 1, 0, 0.4f};
const engine::Color kDetect{1, 0, 0, 0.6f};

// A mob at the origin facing +z, seeing 5 units around; its shot (bulletSpeed 0) hangs where it
// is spawned. The character starts far out of range.
std::string MobScene(const std::string& name, float damping) {
    return R"({"name": "Mob", "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 5},
            {"type": "Mob", "damping": )" +
           std::to_string(damping) + R"(, "sensor": "Mob/Sensor", "boundary": "Mob/Boundary",
             "detectColor": [1, 0, 0, 0.6], "projectile": "Shot", "bulletSpeed": 0, "speed": 2}],
          "children": [
            {"name": "Sensor", "components": [{"type": "SpriteRenderer", "shape": "Cone", "color": [1, 1, 0, 0.4]}]},
            {"name": "Boundary", "active": false, "components": [{"type": "ParticleSystem", "loop": true}]}]},
        {"name": ")" +
           name + R"(", "position": [0, 0, -40], "components": [
            {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.5}]})";
}

class MobTest : public ::testing::Test {
protected:
    // The template is written before the scene starts, so `shotLife` applies to the shots of that
    // scene. Tests that loop over cases call this once per case, which points `mob` and
    // `character` at the objects of the newest scene.
    TestEngine& Start(const std::string& name = "Man2", float damping = 3, float shotLife = 0.5f) {
        scratch.Template("Shot", R"({"name": "Shot", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2, "isTrigger": true},
            {"type": "Bullet", "destorySec": )" +
                                     std::to_string(shotLife) + "}]}");
        TestEngine& test = scratch.Start(MobScene(name, damping));
        test.Frames(1);
        mob = test.Object("Mob")->GetComponent<game::Mob>();
        character = test.Object(name);
        return test;
    }
    void Place(Vec3 position) { character->transform.SetPosition(position); }
    engine::Color Sensor() const { return mob->sensor->color; }

    shooter_test::ScratchScene scratch;
    game::Mob* mob = nullptr;
    engine::SceneObject* character = nullptr;
};

TEST_F(MobTest, OnlyANameBeginningMan2BecomesTheTarget) {
    struct Case {
        const char* name;
        bool watched;
    } cases[] = {{"Man2", true}, {"Man2_Hero", true}, {"Man", false},
                 {"M", false},   {"man2", false},     {"Woman2", false}};
    // The near misses cover a name shorter than the prefix, a different case, and a name that
    // merely ends in similar letters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine& test = Start(c.name);
        Place({0, 0, 3});
        test.Frames(3);
        EXPECT_EQ(mob->target.Get() == character, c.watched);
        EXPECT_EQ(test.Object("Mob/Boundary")->ActiveSelf(), c.watched);
    }
}

TEST_F(MobTest, TurnsTowardTheCharacterFiresOnlyInsideTheConeAndReturnsWhenItLeaves) {
    TestEngine& test = Start();
    engine::Quat start = mob->GetTransform().Rotation();
    EXPECT_EQ(Sensor().a, 0);  // hidden until someone is seen

    Place({0, 0, -3});  // in range, straight behind the mob
    int shots = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Sampled before the step, so that a slot going from empty to filled marks a shot fired in
        // exactly this frame.
        bool wasEmpty = !mob->projectilePool;
        test.Frames(1);
        if (!mob->target) continue;
        bool inCone = mob->TargetAngle(*character) < game::Mob::kConeDegrees;
        EXPECT_EQ(Sensor(), inCone ? kDetect : kNormal) << "frame " << frame;
        if (wasEmpty && mob->projectilePool) {
            ++shots;
            EXPECT_TRUE(inCone) << "fired outside the cone at frame " << frame;
        }
    }
    // Without this the cone check above could pass simply because no shot was fired.
    EXPECT_GT(shots, 0);
    // Now it faces the character, behind where it started.
    EXPECT_NEAR(AngleBetween(mob->GetTransform().Rotation(), engine::Quat::Euler(0, 180, 0)), 0, 1);

    Place({0, 0, -40});
    test.Frames(1);
    EXPECT_FALSE(mob->target);
    test.Seconds(0.2);
    EXPECT_GT(Sensor().a, 0);  // fading, boundary still up
    EXPECT_TRUE(test.Object("Mob/Boundary")->ActiveSelf());
    test.Seconds(12);
    EXPECT_NEAR(AngleBetween(mob->GetTransform().Rotation(), start), 0, 0.5f);
    EXPECT_EQ(Sensor().a, 0);
    // Alpha has faded to 0 by now, so 0.6 is put in its place to make the comparison one of RGB
    // alone.
    EXPECT_EQ(engine::Color(Sensor().r, Sensor().g, Sensor().b, 0.6f), kDetect);  // the last RGB kept
    EXPECT_FALSE(test.Object("Mob/Boundary")->ActiveSelf());
}

TEST_F(MobTest, TheConeEdgeAt45DegreesIsOutside) {
    struct Case {
        float degrees;
        bool fires;
    } cases[] = {{0, true}, {44.9f, true}, {45, false}, {-45, false}, {90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The case relies on damping 0 leaving the mob's heading alone: a slight turn toward the
        // character would bring 45° inside the cone.
        TestEngine& test = Start("Man2", /*damping=*/0);
        // Exact offsets where they exist, so that 45° is 45° to the last bit.
        float radians = c.degrees * 3.14159265358979f / 180;
        // Equal x and z avoid the rounding of sine and cosine. The distance is 3 × √2, about 4.24,
        // still within the radius of 5, so the angle alone decides whether the mob fires.
        Vec3 offset = std::abs(c.degrees) == 45 ? Vec3{c.degrees > 0 ? 3.0f : -3.0f, 0, 3}
                                                : Vec3{3 * std::sin(radians), 0, 3 * std::cos(radians)};
        Place(offset);
        test.Frames(3);
        EXPECT_EQ(static_cast<bool>(mob->projectilePool), c.fires);
        EXPECT_EQ(Sensor(), c.fires ? kDetect : kNormal);
    }
}

TEST_F(MobTest, KeepsOneShotInFlightAndFiresTheNextTheFrameAfterItExpires) {
    TestEngine& test = Start("Man2", 3, /*shotLife=*/0.25f);
    Place({0, 0, 3});
    int fired = 0;
    int emptyFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        test.Frames(1);
        EXPECT_LE(CountNamed(test, "Shot copy"), 1) << "frame " << frame;
        bool inFlight = static_cast<bool>(mob->projectilePool);
        // A shot counts as new when the slot was empty after the previous frame. The first one is
        // let through without a gap check, since the wait before it is not a reload.
        if (inFlight && (fired == 0 || emptyFrames > 0)) {
            if (fired > 0) {
                EXPECT_EQ(emptyFrames, 1) << "frame " << frame;
            }
            ++fired;
        }
        // Updated last, because the check above needs the count as it stood before this frame.
        emptyFrames = inFlight ? 0 : emptyFrames + 1;
    }
    // A 0.25 s shot lasts about 15 frames, so with the gap a cycle takes about 16 and 120 frames
    // hold roughly 7; the bound of 6 leaves some slack.
    EXPECT_GE(fired, 6);  // 2 s of 0.25 s shots, one frame's gap each
}

TEST_F(MobTest, ForgetsATargetThatIsDestroyedInsideItsRange) {
    TestEngine& test = Start();
    Place({0, 0, 3});
    test.Frames(3);
    // The target must be set first, or its absence after the destroy would prove nothing.
    ASSERT_TRUE(mob->target);
    // `character` must not be used from here on, as it is a plain pointer to the destroyed object.
    test.Scene().Destroy(character);
    test.Frames(1);
    EXPECT_FALSE(mob->target);
    test.Seconds(1);
    EXPECT_FALSE(test.Object("Mob/Boundary")->ActiveSelf());
}

}  // namespace
