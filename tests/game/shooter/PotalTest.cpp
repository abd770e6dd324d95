// Portal pairs: what enters one end comes out at the other, once, and is not sent back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shooter/Potal.h"
#include "tests/game/shooter/ShooterScratch.h"

namespace {

using engine::Vec3;
using testing_support::TestEngine;

// Portal A at x = 0 and B at x = `bX`, each a 2-unit trigger box linked to the other; balls that
// float (no gravity) start far away at z = 20 + 3i.
std::string PortalScene(float bX, int balls) {
    auto portal = [](const std::string& name, float x, const std::string& partner) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0],
            "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                           {"type": "Potal", "linkSpot": ")" +
               partner + R"(", "fx": ")" + name + R"(/Fx"}],
            "children": [{"name": "Fx", "components": [{"type": "ParticleSystem"}]}]},)";
    };
    std::string objects = portal("A", 0, "B") + portal("B", bX, "A");
    for (int i = 0; i < balls; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "Ball)" + std::to_string(i) +
                   R"(", "position": [0, 0, )" + std::to_string(20 + 3 * i) + R"(], "components": [
                {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.25}]})";
    return objects;
}

class PotalTest : public ::testing::Test {
protected:
    TestEngine& Start(float bX, int balls) {
        TestEngine& test = scratch.Start(PortalScene(bX, balls));
        test.Frames(1);
        for (int i = 0; i < balls; ++i)
            this->balls.push_back(test.Object("Ball" + std::to_string(i)));
        return test;
    }
    Vec3 At(int ball) const { return balls[ball]->transform.Position(); }
    void Put(int ball, Vec3 position) { balls[ball]->transform.SetPosition(position); }
    /// Steps `frames` frames and fails when a ball gets farther than `tolerance` from where it was.
    void ExpectStill(TestEngine& test, int frames, float tolerance = 0) {
        std::vector<Vec3> before;
        for (size_t i = 0; i < balls.size(); ++i)
            before.push_back(At(static_cast<int>(i)));
        for (int frame = 0; frame < frames; ++frame) {
            test.Frames(1);
            for (size_t i = 0; i < balls.size(); ++i)
                EXPECT_LE((At(static_cast<int>(i)) - before[i]).Length(), tolerance)
                    << "ball " << i << ", frame " << frame;
        }
    }

    shooter_test::ScratchScene scratch;
    std::vector<engine::SceneObject*> balls;
};

TEST_F(PotalTest, MovesWhatEntersToThePartnerOnceAndSendsItBackOnlyAfterItLeft) {
    TestEngine& test = Start(10, 1);
    auto& b = *test.Object("B")->GetComponent<game::Potal>();
    Put(0, {0.5f, 0, 0});
    test.Frames(3);
    EXPECT_EQ(At(0), Vec3(10, 0, 0));
    EXPECT_TRUE(b.goingOn);
    ExpectStill(test, 60);

    Put(0, {10, 0, 5});  // out of B: it is armed again
    test.Frames(3);
    EXPECT_FALSE(b.goingOn);
    Put(0, {10.5f, 0, 0});  // back into B
    test.Frames(3);
    EXPECT_EQ(At(0), Vec3(0, 0, 0));
    ExpectStill(test, 60);
}

TEST_F(PotalTest, TwoObjectsEnteringOneEndAtOnceBothArriveAndStay) {
    TestEngine& test = Start(10, 2);
    Put(0, {0.5f, 0, 0});
    Put(1, {-0.5f, 0, 0});
    test.Frames(3);
    // Both were put on B's spot; they push each other apart there, and neither goes back.
    EXPECT_NEAR(At(0).x, 10, 0.5f);
    EXPECT_NEAR(At(1).x, 10, 0.5f);
    ExpectStill(test, 60, 1.5f);
}

TEST_F(PotalTest, ASecondObjectEnteringTheReceivingEndStaysThere) {
    TestEngine& test = Start(10, 2);
    Put(0, {0.5f, 0, 0});
    test.Frames(3);
    ASSERT_EQ(At(0).x, 10);
    Put(1, {10.5f, 0, 0.5f});
    test.Frames(3);
    EXPECT_EQ(At(1), Vec3(10.5f, 0, 0.5f));
}

TEST_F(PotalTest, AnObjectEnteringBothEndsInOneStepMovesOnceAndStays) {
    TestEngine& test = Start(1.5f, 1);  // the two volumes overlap between x = 0.5 and 1
    Put(0, {0.75f, 0, 0});
    test.Frames(3);
    EXPECT_TRUE(At(0) == Vec3(0, 0, 0) || At(0) == Vec3(1.5f, 0, 0)) << At(0).x;
    ExpectStill(test, 60);
}

TEST_F(PotalTest, AnArrivalIsNotSentBackWhenSomethingElseLeavesTheEndInTheSameStep) {
    TestEngine& test = Start(10, 2);
    // Ball 0 came through and waits inside B, clear of the spot; it steps out as ball 1 arrives.
    Put(0, {0.5f, 0, 0});
    test.Frames(3);
    Put(0, {10, 0, 0.7f});
    test.Frames(3);
    ASSERT_EQ(At(0), Vec3(10, 0, 0.7f));
    Put(1, {0.5f, 0, 0});
    bool movedOut = false;
    for (int frame = 0; frame < 6; ++frame) {
        test.Frames(1);
        if (!movedOut && At(1).x == 10) {
            Put(0, {10, 0, 6});
            movedOut = true;
        }
    }
    ASSERT_TRUE(movedOut);
    EXPECT_EQ(At(1).x, 10);
    ExpectStill(test, 60);
}

TEST_F(PotalTest, WithoutAPartnerTheEffectPlaysAndNothingMoves) {
    TestEngine& test = Start(10, 1);
    test.Object("A")->GetComponent<game::Potal>()->pt.Reset();
    Put(0, {0.5f, 0, 0});
    test.Frames(3);
    EXPECT_EQ(At(0), Vec3(0.5f, 0, 0));
    EXPECT_EQ(test.Object("A/Fx")->GetComponent<engine::ParticleSystem>()->GetBurst(0).maxCount, 100);
}

}  // namespace
