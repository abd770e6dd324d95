// Colliders follow the objects they are on when those, or anything above them, move; what did not
// move is left as Bullet holds it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Quat;
using engine::RayHit;
using engine::Vec3;

class WorldSyncTest : public PhysicsFixture {
protected:
    // Rig (root) > Arm > Tip, a unit box 5 ahead of the arm; a ray down the z axis meets the tip.
    void SetUp() override {
        rig = &Object("Rig");
        arm = &Object("Arm", {}, rig);
        tip = &Object("Tip", {0, 0, 5}, arm);
        Box(*tip, {1, 1, 1});
        Steps(1);
    }
    // Where the ray along +z from z = -10 meets the tip's near face, as a z.
    float HitZ() {
        RayHit hit;
        if (!Physics::Raycast(Scene(), {{0, 0, -10}, {0, 0, 1}}, hit)) return -1000;
        return hit.distance - 10;
    }

    engine::SceneObject* rig = nullptr;
    engine::SceneObject* arm = nullptr;
    engine::SceneObject* tip = nullptr;
};

TEST_F(WorldSyncTest, ACollidersObjectFollowsEveryMoveAboveItWhateverWasReadInBetween) {
    struct Move {
        const char* what;
        std::function<void()> apply;
        float nearFace;
    };
    const Move moves[] = {
        {"the root moves",
         [this] {
             rig->transform.SetPosition({0, 0, 10});
         },
         14.5f},
        {"the parent moves after the tip was read",
         [this] {
             (void)tip->transform.Position();
             arm->transform.SetLocalPosition({0, 0, 3});
         },
         17.5f},
        {"the root moves twice, its child read between",
         [this] {
             rig->transform.SetPosition({0, 0, 1});
             (void)arm->transform.Position();
             rig->transform.SetPosition({0, 0, 2});
         },
         9.5f},
        {"the parent turns round", [this] { arm->transform.SetLocalRotation(Quat::Euler(0, 180, 0)); },
         -0.5f},
        {"the tip takes another parent",
         [this] {
             engine::SceneObject& holder = Object("Holder", {0, 0, 20});
             tip->SetParent(&holder, false);
         },
         24.5f},
        {"the old parent moves away",
         [this] {
             rig->transform.SetPosition({0, 0, -30});
         },
         24.5f},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.apply();
        EXPECT_NEAR(HitZ(), move.nearFace, 1e-3f);
        Steps(1);
        EXPECT_NEAR(HitZ(), move.nearFace, 1e-3f);  // and the step leaves it there
    }
}

TEST_F(WorldSyncTest, AStaticColliderMovedOntoAStaticTriggerMeetsItOneWhoseSubtreeOnlyTurnedBesideItDoesNot) {
    auto& gate = Object("Gate", {0, 20, 0});
    Box(gate, {4, 1, 1}, true);
    Recorder& heard = Record(gate);
    // A post inside the gate from the start, a flag beside it that turns every step (as a coin's
    // spinning face does); and a crate away from the gate on a cart.
    auto& stand = Object("Stand", {-1, 20, 0});
    Box(Object("Post", {-1, 20, 0}, &stand), {0.5f, 0.5f, 0.5f});
    auto& flag = Object("Flag", {-1, 21, 0}, &stand);
    auto& cart = Object("Cart", {30, 20, 0});
    Box(Object("Crate", {30, 20, 0}, &cart), {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 5; ++i) {
        flag.transform.RotateSelf({0, 10, 0});
        Steps(1);
    }
    cart.transform.SetPosition({1, 20, 0});
    for (int i = 0; i < 3; ++i) {
        flag.transform.RotateSelf({0, 10, 0});
        Steps(1);
    }
    EXPECT_EQ(heard.Lines(), (std::vector<std::string>{"entered Crate", "stayed Crate", "stayed Crate"}));
}

TEST_F(WorldSyncTest, AStaticLedgeHoldsACrateMovedOrNotUntilItIsGone) {
    // A static collider that never moved is held apart from those that did: both must carry and
    // then drop what rests on them.
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved under the crate" : "never moved");
        float x = moved ? 40.0f : -40.0f;
        auto& ledge = Object(moved ? "MovedLedge" : "Ledge", {x, 30, 0});
        Box(ledge, {10, 1, 10});
        auto& crate = Object(moved ? "MovedCrate" : "Crate", {x, 31, 0});
        Box(crate, {1, 1, 1});
        Body(crate);
        Steps(50);
        if (moved) {
            ledge.transform.SetPosition({x + 1, 30, 0});
            Steps(50);
        }
        EXPECT_NEAR(crate.transform.Position().y, 31, 0.05f);
        Scene().Destroy(&ledge);
        Steps(50);
        EXPECT_LT(crate.transform.Position().y, 29);
    }
}

TEST_F(WorldSyncTest, ABodyRidingOnAMovedBodyIsCarriedWithIt) {
    // The step writes the carrier where Bullet took it; the rider on it must follow all the same.
    auto& carrier = Object("Carrier", {0, 0, 20});
    Box(carrier, {1, 1, 1});
    engine::Rigidbody& carrierBody = Body(carrier, false, true);
    auto& rider = Object("Rider", {0, 5, 20}, &carrier);
    Box(rider, {1, 1, 1});
    Body(rider, false, true);
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        carrierBody.MovePosition({static_cast<float>(i), 0, 20});
        Steps(1);
    }
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast(Scene(), {{10, 20, 20}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.Object()->Name(), "Rider");
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
