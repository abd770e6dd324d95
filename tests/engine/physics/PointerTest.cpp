// Pointer events on colliders: the nearest solid collider under the pointer gets the press,
// then a hold every frame and the release, whatever the camera kind; a press beside a thin
// collider that hears the pointer, within a finger's reach, goes to it.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Looking straight down from y = 10: a floor, a crate on it under a trigger mist, a truck whose
// collider sits on a child, and a UI bar across the top of the screen.
std::string LotScene(bool orthographic) {
    return std::string(R"({"objects": [
        {"name": "Eye", "position": [0, 10, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "main": true, "orthographic": )") +
           (orthographic ? "true" : "false") + R"(, "orthographicSize": 6}]},
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [14, 1, 14]}, {"type": "Recorder"}]},
        {"name": "Crate", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]},
        {"name": "Mist", "position": [0, 3, 0], "components": [{"type": "BoxCollider", "size": [3, 1, 3], "isTrigger": true}, {"type": "Recorder"}]},
        {"name": "Truck", "position": [2.5, 0.5, -2], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "Recorder"}],
         "children": [{"name": "Cab", "components": [{"type": "BoxCollider"}, {"type": "Recorder"}]}]},
        {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                            "size": [0, 200]}, {"type": "Image"}]}]}]})";
}

class PointerTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        content.Write("scenes/Lot.json", LotScene(GetParam()));
        ASSERT_TRUE(engine->Load("Lot"));
        engine->Frames(1);
    }
    Vec2 PixelOf(Vec3 world) {
        Vec3 screen = engine->Object("Eye")->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void Pointer(engine::PointerAction action, Vec2 at) {
        engine->Get().GetInput().QueuePointer(action, at);
        engine->Frames(1);
    }
    std::vector<std::string> Heard(const char* path) {
        return engine->Object(path)->GetComponent<Recorder>()->Lines();
    }
};

TEST_P(PointerTest, ThePressGoesToTheNearestSolidColliderThenHoldsEveryFrameAndReleasesThere) {
    Pointer(engine::PointerAction::Down, PixelOf({0, 1.5f, 0}));
    engine->Frames(2);
    Pointer(engine::PointerAction::Move, PixelOf({-4, 0, 4}));  // slid off the crate: still its press
    Pointer(engine::PointerAction::Up, PixelOf({-4, 0, 4}));

    EXPECT_EQ(Heard("Crate"), (std::vector<std::string>{"pressed", "held", "held", "held", "released"}));
    EXPECT_TRUE(Heard("Floor").empty());
    EXPECT_TRUE(Heard("Mist").empty());  // triggers never catch a press
}

TEST_P(PointerTest, AChildColliderOfABodyTellsBothObjects) {
    engine->Get().GetInput().QueuePointer(engine::PointerAction::Down, PixelOf({2.5f, 1, -2}));
    engine->Get().GetInput().QueuePointer(engine::PointerAction::Up, PixelOf({2.5f, 1, -2}));
    engine->Frames(1);
    EXPECT_EQ(Heard("Truck/Cab"), (std::vector<std::string>{"pressed", "released"}));
    EXPECT_EQ(Heard("Truck"), (std::vector<std::string>{"pressed", "released"}));
}

TEST_P(PointerTest, APressTheUiTookReachesNoCollider) {
    Pointer(engine::PointerAction::Down, {540, 40});
    Pointer(engine::PointerAction::Up, {540, 40});
    EXPECT_TRUE(Heard("Floor").empty());
    // The next press below the bar is the floor's again.
    Pointer(engine::PointerAction::Down, PixelOf({-4, 0, -4}));
    EXPECT_EQ(Heard("Floor"), std::vector<std::string>{"pressed"});
}

TEST_P(PointerTest, ADisabledColliderReceivesNothing) {
    engine->Object("Crate")->GetComponent<engine::Collider>()->SetEnabled(false);
    Pointer(engine::PointerAction::Down, PixelOf({0, 1.5f, 0}));
    EXPECT_TRUE(Heard("Crate").empty());
    EXPECT_EQ(Heard("Floor"), std::vector<std::string>{"pressed"});
    // Switched off while held: no more holds, no release.
    engine->Object("Floor")->GetComponent<engine::Collider>()->SetEnabled(false);
    engine->Frames(2);
    Pointer(engine::PointerAction::Up, PixelOf({0, 1.5f, 0}));
    EXPECT_EQ(Heard("Floor"), std::vector<std::string>{"pressed"});
}

// Flags once said only "released" and "pressed" for such a frame: the crate never heard its
// release and the truck heard its press and a release at once.
TEST_P(PointerTest, AReleaseAndANewPressInOneFrameComeInTheOrderTheyHappened) {
    Pointer(engine::PointerAction::Down, PixelOf({0, 1.5f, 0}));
    engine->Get().GetInput().QueuePointer(engine::PointerAction::Up, PixelOf({0, 1.5f, 0}));
    engine->Get().GetInput().QueuePointer(engine::PointerAction::Down, PixelOf({2.5f, 1, -2}));
    engine->Frames(1);
    engine->Frames(1);
    EXPECT_EQ(Heard("Crate"), (std::vector<std::string>{"pressed", "released"}));
    EXPECT_EQ(Heard("Truck/Cab"), (std::vector<std::string>{"pressed", "held"}));
}

// Looking down on deaf ground: a plank and a rail, each 6 dp thin and 18 dp apart, and a post
// no behaviour hears of.
std::string ThinScene(bool orthographic) {
    return std::string(R"({"objects": [
        {"name": "Eye", "position": [0, 10, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "main": true, "orthographic": )") +
           (orthographic ? "true" : "false") + R"(, "orthographicSize": 6}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [14, 1, 14]}]},
        {"name": "Plank", "position": [0, 0.1, 0], "components": [{"type": "BoxCollider", "size": [3, 0.2, 0.1]}, {"type": "Recorder"}]},
        {"name": "Rail", "position": [0, 0.1, 0.4], "components": [{"type": "BoxCollider", "size": [3, 0.2, 0.1]}, {"type": "Recorder"}]},
        {"name": "Post", "position": [4, 0.5, 0], "components": [{"type": "BoxCollider", "size": [0.1, 1, 0.1]}]}]})";
}

class ReachTest : public PointerTest {
protected:
    void SetUp() override {
        content.Write("scenes/Thin.json", ThinScene(GetParam()));
        ASSERT_TRUE(engine->Load("Thin"));
        engine->Frames(1);
    }
    float Dp() const { return 1080.0f / 400; }
};

TEST_P(ReachTest, APressBesideAThinColliderWithinAFingersReachGoesToIt) {
    Vec2 plank = PixelOf({0, 0.2f, 0}), rail = PixelOf({0, 0.2f, 0.4f}), end = PixelOf({1.5f, 0.2f, 0});
    Vec2 towardRail = (rail - plank) * (1 / (rail - plank).Length());
    float edge = (rail - plank).Length() / 8;  // half the plank's 0.1 across 0.4 between centres
    struct Case {
        const char* name;
        Vec2 at;
        const char* heardBy;  // "" for neither
    };
    Case cases[] = {
        {"on the plank", plank, "Plank"},
        {"20 dp off its far side", plank - towardRail * (edge + 20 * Dp()), "Plank"},
        {"28 dp off its far side", plank - towardRail * (edge + 28 * Dp()), ""},
        {"20 dp off its end", end + (end - plank) * (20 * Dp() / (end - plank).Length()), "Plank"},
        {"between them, nearer the rail", plank + (rail - plank) * 0.6f, "Rail"},
        {"between them, nearer the plank", plank + (rail - plank) * 0.4f, "Plank"},
        {"beside the post no one hears", PixelOf({4.1f, 1, 0}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* path : {"Plank", "Rail"})
            engine->Object(path)->GetComponent<Recorder>()->heard.clear();
        Pointer(engine::PointerAction::Down, c.at);
        Pointer(engine::PointerAction::Up, c.at);
        for (const char* path : {"Plank", "Rail"})
            EXPECT_EQ(Heard(path), std::string(c.heardBy) == path
                                       ? (std::vector<std::string>{"pressed", "released"})
                                       : std::vector<std::string>{})
                << path;
    }
}

TEST_P(ReachTest, ACollidersOwnPressStaysItsOwnAndAPressWithinReachOfNothingFindsTheGroundAsBefore) {
    Vec2 postBase = PixelOf({4, 1, 0});
    EXPECT_EQ(engine::Physics::PressTarget(Scene(), postBase),
              engine->Object("Post")->GetComponent<engine::Collider>());
    Vec2 open = PixelOf({-5, 0, -5});
    EXPECT_EQ(engine::Physics::PressTarget(Scene(), open),
              engine->Object("Ground")->GetComponent<engine::Collider>());
    // A thin part switched off is no longer within anyone's reach.
    engine->Object("Plank")->GetComponent<engine::Collider>()->SetEnabled(false);
    Vec2 beside = PixelOf({0, 0.2f, -0.1f});
    EXPECT_EQ(engine::Physics::PressTarget(Scene(), beside),
              engine->Object("Ground")->GetComponent<engine::Collider>());
}

INSTANTIATE_TEST_SUITE_P(CameraKinds, ReachTest, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Orthographic" : "Perspective");
});

INSTANTIATE_TEST_SUITE_P(CameraKinds, PointerTest, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Orthographic" : "Perspective");
});

}  // namespace
}  // namespace physics_test
