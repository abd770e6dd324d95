// Bullets: lifetime, self-movement and the burst on impact.
#include <gtest/gtest.h>

#include <string>

#include "game/shooter/Bullet.h"
#include "tests/game/shooter/ShooterScratch.h"

namespace {

using engine::Vec3;
using shooter_test::CountNamed;
using testing_support::TestEngine;

// Builds a bullet as scene JSON, starts it in a scratch scene and steps time to see when it
// disappears, how far it flies and what it leaves behind. The text in `fields` is spliced in right
// after the `exp` entry, so it must be empty or begin with a comma. Tests that need flight turn on
// `privateMove` and call Setup with a direction before stepping.
std::string BulletObject(const std::string& fields, Vec3 at = {}) {
    return R"({"name": "Bullet", "position": [)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
           std::to_string(at.z) + R"(], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2},
        {"type": "Bullet", "exp": "Burst")" +
           fields + "}]}";
}

class BulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before a test body starts its scene, so that the name in the bullet's `exp` has
        // a template behind it.
        scratch.Template("Burst", R"({"name": "Burst", "components": [{"type": "ParticleSystem"}]})");
    }
    shooter_test::ScratchScene scratch;
};

TEST_F(BulletTest, LivesOutItsCountdownAndGoesTheFrameAfter) {
    struct Case {
        float destorySec;
        double aliveAt;  // seconds; negative: already gone after the first frame
        double goneAt;
    } cases[] = {{5, 4.95, 5.05}, {0.5f, 0.45, 0.55}, {0, -1, 1.0 / 60}, {-2, -1, 1.0 / 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destorySec);
        TestEngine& test = scratch.Start(BulletObject(R"(, "destorySec": )" + std::to_string(c.destorySec)));
        if (c.aliveAt > 0) {
            test.Seconds(c.aliveAt);
            EXPECT_NE(test.Object("Bullet"), nullptr);
            // Only the difference is stepped, because the scene has already run to `aliveAt`: 4.95
            // s and then 0.1 s more brackets a 5 s countdown.
            test.Seconds(c.goneAt - c.aliveAt);
        } else {
            test.Frames(1);
        }
        EXPECT_EQ(test.Object("Bullet"), nullptr);
        EXPECT_EQ(CountNamed(test, "Burst copy"), 0);  // expiring is no impact
    }
}

TEST_F(BulletTest, ASelfMovingBulletKeepsItsShotDirection) {
    TestEngine& test = scratch.Start(BulletObject(R"(, "privateMove": true)"));
    test.Object("Bullet")->GetComponent<game::Bullet>()->Setup({-1, 0, 0});
    test.Seconds(1);
    Vec3 at = test.Object("Bullet")->transform.Position();
    // The tolerance leaves room for one frame of travel, 10 / 60 or about 0.17 units.
    EXPECT_NEAR(at.x, -10, 0.2f);  // 10 units a second with the defaults
    EXPECT_NEAR(at.z, 0, 1e-4f);
}

TEST_F(BulletTest, BurstsWhereItHitsSomethingSolidAndLeavesTheBurst) {
    TestEngine& test = scratch.Start(BulletObject(R"(, "privateMove": true)", {0, 0, -3}) + R"(,
        {"name": "Wall", "position": [0, 0, 2], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]})");
    test.Object("Bullet")->GetComponent<game::Bullet>()->Setup({0, 0, 1});
    test.Seconds(1);
    EXPECT_EQ(test.Object("Bullet"), nullptr);
    ASSERT_EQ(CountNamed(test, "Burst copy"), 1);
    // The wall is centred at z = 2 and 1 deep, so its near face is at 1.5; a bullet of radius 0.2
    // touches it with its centre at 1.3.
    EXPECT_NEAR(test.Scene().Find("Burst copy")->transform.Position().z, 1.3f, 0.3f);  // at the wall's face
    // The extra time shows that the burst outlasts the bullet and that no second one follows.
    test.Seconds(2);
    EXPECT_EQ(CountNamed(test, "Burst copy"), 1);
}

}  // namespace
