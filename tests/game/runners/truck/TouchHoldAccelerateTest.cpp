// The Game 3 truck's rules on small scenes with real physics: scene start, the fall and flip
// checks, the lane lock, the hold, the drive and the pitch, the ten respawn probes, the three
// contacts, and the two companions (self-righting, downhill gem).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/content/Content.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/runners/truck/CarSelfRighting.h"
#include "game/runners/truck/TouchHoldAccelerate.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Quat;
using engine::Vec3;
using game::TouchHoldAccelerate;
using testing_support::ExpectNear;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// The distances in the tests follow from this step: a truck given 10 units a second moves 0.2 a
// frame, so 40 frames carry it 8 units.
constexpr double kStep = 0.02;  // one physics step a frame

// Kept at file scope because the callbacks are plain functions without a fixture to write to.
// SetUp sets them back to zero, so each test counts only its own events.
int gameOvers = 0, restarts = 0, coins = 0;
void CountGameOver() {
    ++gameOvers;
}
void CountRestart() {
    ++restarts;
}
void CountCoin() {
    ++coins;
}

// A floating truck (no gravity) at `position`, with its "FlipDetector" child unless told otherwise.
std::string Truck(Vec3 position, const std::string& extra = "", bool detector = true) {
    // std::to_string writes a float with six decimals, 5.5 as "5.500000", which is a valid JSON
    // number.
    auto n = [](float v) { return std::to_string(v); };
    // `extra` is pasted straight after the last component, inside the array, so it has to begin
    // with a comma. `isGrounded` is set in the scene because the truck floats and touches no
    // ground that could set it.
    return R"({"name": "Truck", "tag": "Player", "position": [)" + n(position.x) + "," + n(position.y) + "," +
           n(position.z) + R"(], "components": [{"type": "Rigidbody", "useGravity": false},
             {"type": "BoxCollider", "size": [2, 1, 4]},
             {"type": "TouchHoldAccelerate", "deadHeight": -5, "isGrounded": true, "_destroyCoinEffect": "Puff"})" +
           extra + "]" + (detector ? R"(, "children": [{"name": "FlipDetector"}])" : "") + "}";
}

// A box collider of size 1 at `position`, optionally with more components.
std::string Block(const std::string& name, Vec3 position, const std::string& extra = "") {
    auto n = [](float v) { return std::to_string(v); };
    // The box is centred on its position, so its top lies 0.5 above it. A respawn puts the truck 5
    // above the top: a block at y = 0 gives 5.5, one at y = 2 gives 7.5.
    return R"({"name": ")" + name + R"(", "position": [)" + n(position.x) + "," + n(position.y) + "," +
           n(position.z) + R"(], "components": [{"type": "BoxCollider"})" + extra + "]}";
}

// Each test builds a scene from JSON with Start, changes the body directly or queues input, runs
// frames and then reads the truck back through the accessors. The events belong to the class and
// not to a truck, so the fixture subscribes to them before any scene exists and counts what
// arrives.
class TruckTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameOvers = restarts = coins = 0;
        TouchHoldAccelerate::OnGameOver.Subscribe(engine::Callback::Of(&CountGameOver));
        TouchHoldAccelerate::OnGameRestart.Subscribe(engine::Callback::Of(&CountRestart));
        TouchHoldAccelerate::OnCoin.Subscribe(engine::Callback::Of(&CountCoin));
    }
    void TearDown() override {
        // The engine goes first, while the callbacks are still subscribed. The events outlive the
        // test, so a subscription left behind would be called again in the next one and counted
        // twice.
        test.reset();
        TouchHoldAccelerate::OnGameOver.Unsubscribe(engine::Callback::Of(&CountGameOver));
        TouchHoldAccelerate::OnGameRestart.Unsubscribe(engine::Callback::Of(&CountRestart));
        TouchHoldAccelerate::OnCoin.Unsubscribe(engine::Callback::Of(&CountCoin));
    }

    // The templates are written before the load so that the scene can name them. One frame runs
    // before returning, so the tests find a truck that has already recorded its start. Tests that
    // loop over cases call this once per case; that replaces the engine, and references taken from
    // the earlier scene are then dead.
    TestEngine& Start(const std::string& objects) {
        content.Write("templates/Puff.json", R"({"name": "Puff", "rotation": [0, 90, 0],
            "components": [{"type": "ParticleSystem", "playOnAwake": false}]})");
        // Carries no tag of its own; the finish test sets one on each copy to make it a coin or a
        // hazard.
        content.Write("templates/Mark.json",
                      R"({"name": "Mark", "components": [{"type": "BoxCollider", "isTrigger": true}]})");
        content.Write("scenes/Truck3.json", R"({"objects": [)" + objects + "]}");
        test = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        EXPECT_TRUE(test->Load("Truck3"));
        test->Frames(1, kStep);
        return *test;
    }
    // The accessors look the truck up on every call, so they stay right after another Start. They
    // dereference the result unchecked: the scene must hold an object named "Truck" with the
    // component asked for.
    engine::SceneObject& TruckObject() { return *test->Object("Truck"); }
    TouchHoldAccelerate& Controller() { return *TruckObject().GetComponent<TouchHoldAccelerate>(); }
    engine::Rigidbody& Body() { return *TruckObject().GetComponent<engine::Rigidbody>(); }
    Vec3 Position() { return TruckObject().transform.Position(); }

    ScratchContent content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(TruckTest, SceneStartTakesTheBodyAndTheDetectorAndRecordsTheStart) {
    Start(Truck({0, 1, 3}));
    EXPECT_EQ(Controller().rb.Get(), &Body());
    EXPECT_EQ(Controller().flipDecetor.Get(), test->Object("Truck/FlipDetector"));
    ExpectNear(Controller().startPos, {0, 1, 3});
    // Both points begin at the same place, so a respawn before the first fall is measured from the
    // start.
    ExpectNear(Controller().endPos, {0, 1, 3});
    EXPECT_TRUE(test->Log().Matching("There is no FlipDetector.").empty());
}

TEST_F(TruckTest, WithoutItsDetectorTheTruckRespawnsAtOnceBehindTheWorldOrigin) {
    // Probes run before the start is recorded: along x = 0 at z = -15, -20, ...
    Start(Truck({0, 1, 30}, "", false) + "," + Block("Pad", {0, 0, -15}));
    EXPECT_EQ(test->Log().Matching("There is no FlipDetector.").size(), 1u);
    EXPECT_EQ(Controller().flipDecetor.Get(), nullptr);
    ExpectNear(Position(), {0, 5.5f, -15});
    // This line shows the order. Had z = 30 been recorded first, the probes would have begun at z
    // = 15 and met the same pad on the seventh try, but startPos would read {0, 1, 30} instead of
    // the place of the respawn.
    ExpectNear(Controller().startPos, {0, 5.5f, -15});
}

TEST_F(TruckTest, WithoutARigidBodyItLogsAndNeitherDrivesNorRespawns) {
    Start(R"({"name": "Truck", "position": [0, -9, 0], "components": [
        {"type": "TouchHoldAccelerate", "deadHeight": -5}], "children": [{"name": "FlipDetector"}]},)" +
          Block("Pad", {-5, 0, 0}));
    EXPECT_EQ(test->Log().Matching("The object requires a rigid body.").size(), 1u);
    test->Frames(3, kStep);
    ExpectNear(Position(), {0, -9, 0});
}

TEST_F(TruckTest, FallingBelowTheDeadHeightRespawnsButStandingExactlyOnItDoesNot) {
    Start(Truck({0, 2, 0}) + "," + Block("Pad", {0, 0, -3}));
    // Exactly on the dead height of -5: the comparison is strict, so the truck stays where it was
    // put.
    Body().SetPosition({0, -5, 12});
    test->Frames(1, kStep);
    ExpectNear(Position(), {0, -5, 12});

    Body().SetVelocity({0, -3, 4});
    Body().SetPosition({0, -5.01f, 12});
    test->Frames(1, kStep);
    // The physics step moves the truck before the fall is noticed, so endPos holds the moved
    // position: y = -5.01 - 0.06 = -5.07 and z = 12 + 0.08 = 12.08. The first probe then goes down
    // at z = 12.08 - 15 = -2.92, inside the pad, which spans -3.5 to -2.5.
    ExpectNear(Controller().endPos, {0, -5.01f - 3 * 0.02f, 12 + 4 * 0.02f}, 1e-2f);
    // 15 behind where it fell, 5 above the pad's top.
    ExpectNear(Position(), {0, 5.5f, -3 + 4 * 0.02f}, 1e-2f);
    ExpectNear(Body().Velocity(), {0, 0, 0});
}

TEST_F(TruckTest, TheLaneLockPullsTheTruckToXZeroAndDropsOnlyItsRoll) {
    Start(Truck({0, 1, 0}));
    // On the lane nothing is touched, not even a roll.
    Body().SetRotation(Quat::Euler(10, 20, 30));
    test->Frames(1, kStep);
    EXPECT_NEAR(TruckObject().transform.EulerAngles().z, 30, 1e-2);

    // One case on each side of the lane. The heading of 20 stays below the flip limit of 160, so
    // no respawn interferes with the angles.
    for (float x : {-3.0f, 2.5f}) {
        SCOPED_TRACE(x);
        Body().SetPosition({x, 1, 7});
        Body().SetRotation(Quat::Euler(10, 20, 30));
        test->Frames(1, kStep);
        // Compared exactly: x is set to zero in a single frame, not eased towards it.
        EXPECT_EQ(Position().x, 0);
        Vec3 angles = TruckObject().transform.EulerAngles();
        EXPECT_NEAR(angles.x, 10, 1e-2);
        EXPECT_NEAR(angles.y, 20, 1e-2);
        // Brings the angle into the range around zero, so that a roll read back as 359.99 counts
        // as -0.01 and not as a full turn.
        EXPECT_NEAR(std::fmod(angles.z + 180, 360) - 180, 0, 1e-2);
    }
}

TEST_F(TruckTest, AHeadingAbove160ReadsAsTurnedOverAndRespawnsAndEveryHeadingIsLogged) {
    // Headings are read from 0 to 360, so a slight turn to the left also lies above the limit: -2
    // reads as 358 and respawns, while 160 itself does not.
    const struct {
        Vec3 angles;
        bool respawns;
        const char* logged;
    } cases[] = {
        {{0, 0, 0}, false, "0"},    {{0, 90, 0}, false, "90"},  {{0, 160, 0}, false, "160"},
        {{0, 161, 0}, true, "161"}, {{0, 355, 0}, true, "355"}, {{0, -2, 0}, true, "358"},
        {{100, 0, 0}, true, "180"},  // pitched past vertical: read back as pitch 80, heading 180
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // From z = 21 the first probe comes down at 21 - 15 = 6, on the pad. A respawn therefore
        // shows as y = 5.5, and a truck left alone keeps y = 1.
        Start(Truck({0, 1, 21}) + "," + Block("Pad", {0, 0, 6}));
        // Drops what the start has logged, so the first line read below is the heading of the
        // frame under test.
        test->Log().Clear();
        Body().SetRotation(Quat::Euler(c.angles));
        test->Frames(1, kStep);
        EXPECT_EQ(Position().y == 5.5f, c.respawns);
        ASSERT_FALSE(test->Log().Lines().empty());
        std::string line = test->Log().Lines().front();
        EXPECT_NEAR(std::stof(line), std::stof(c.logged), 1e-2);
    }
}

TEST_F(TruckTest, TheHoldIsAHeldPointerOrTheFirstFrameOfASingleTouch) {
    Start(Truck({0, 1, 0}));
    engine::Input& input = test->Get().GetInput();
    // Queues the input, runs one frame that reads it and returns the hold as the controller then
    // sees it.
    auto moveAfter = [&](auto queue) {
        queue();
        test->Frames(1, kStep);
        return Controller().move;
    };
    EXPECT_FALSE(moveAfter([] {}));
    EXPECT_TRUE(moveAfter([&] { input.QueueTouch(1, engine::PointerAction::Down, {10, 10}); }));
    EXPECT_FALSE(moveAfter([] {}));  // the same touch, now stationary
    // The first finger is still down, so this new touch is one of two and does not count.
    EXPECT_FALSE(moveAfter([&] { input.QueueTouch(2, engine::PointerAction::Down, {20, 10}); }));
    // Both fingers are lifted, and the frames let the touches end, so the next case starts with
    // none down.
    input.QueueTouch(1, engine::PointerAction::Up, {10, 10});
    input.QueueTouch(2, engine::PointerAction::Up, {20, 10});
    test->Frames(2, kStep);
    // Two touches beginning together do not count either.
    EXPECT_FALSE(moveAfter([&] {
        input.QueueTouch(3, engine::PointerAction::Down, {10, 10});
        input.QueueTouch(4, engine::PointerAction::Down, {20, 10});
    }));
    // Touches 3 and 4 have not been lifted, yet the pointer counts. Unlike a touch it holds for as
    // long as it is down, as the next line shows.
    EXPECT_TRUE(moveAfter([&] { input.QueuePointer(engine::PointerAction::Down, {5, 5}); }));
    EXPECT_TRUE(moveAfter([] {}));
    EXPECT_FALSE(moveAfter([&] { input.QueuePointer(engine::PointerAction::Up, {5, 5}); }));
}

TEST_F(TruckTest, HeldOnTheGroundItIsPushedForwardAndInTheAirItsNoseIsLifted) {
    Start(Truck({0, 1, 0}));
    test->Frames(5, kStep);
    ExpectNear(Body().Velocity(), {0, 0, 0});  // not held: nothing

    test->Get().GetInput().QueuePointer(engine::PointerAction::Down, {5, 5});
    // Each driving step adds 40 × 0.02 = 0.8 units a second, so ten steps give 8. An eleventh
    // driving step would give 8.8, well outside the tolerance.
    test->Frames(11, kStep);  // the first frame reads the hold; ten steps drive
    // An acceleration of speed × step × 100 = 40 units/s² for ten steps of 0.02 s.
    ExpectNear(Body().Velocity(), {0, 0, 8}, 1e-2f);
    ExpectNear(Body().AngularVelocity(), {0, 0, 0});

    // The pointer is still down from above, so only the ground flag differs between the two halves
    // of the test.
    Controller().isGrounded = false;
    Body().SetVelocity({});
    test->Frames(10, kStep);
    // In the air the hold only turns the truck; it adds no speed.
    ExpectNear(Body().Velocity(), {0, 0, 0});
    EXPECT_LT(Body().AngularVelocity().x, -0.1f);  // about its right axis, nose up
    EXPECT_GT(TruckObject().transform.Forward().y, 0.0f);
}

TEST_F(TruckTest, TheRespawnTakesTheFirstProbeThatMeetsSomethingOtherThanAStuntTrap) {
    // `expected` is read only where `moves` is true; the other cases leave it empty and must find
    // the truck untouched.
    const struct {
        const char* name;
        std::string ground;
        bool moves;
        Vec3 expected;
    } cases[] = {
        // The probes step back along the lane from 15 behind the start: z = -11, -16, ..., -56.
        // Where the probe meets the ground counts, not the origin of what it met.
        {"first probe",
         R"({"name": "Road", "position": [0, 0, -10], "scale": [4, 1, 20], "components": [{"type": "BoxCollider"}]})",
         true,
         {0, 5.5f, -11}},
        {"tenth probe", Block("Pad", {0, 1, -56}), true, {0, 6.5f, -56}},
        {"beyond the tenth", Block("Pad", {0, 0, -61}), false, {}},
        {"nothing on the lane", Block("Pad", {-5, 0, -11}), false, {}},
        {"stunt trap skipped",
         Block("Trap", {0, 0, -11}, R"(, {"type": "StuntTrap"})") + "," + Block("Pad", {0, 2, -16}),
         true,
         {0, 7.5f, -16}},
        // A collider on a child of a trap's body belongs to the trap.
        {"child of a trap's body",
         R"({"name": "Arm", "position": [0, 3, -6], "components": [{"type": "Rigidbody", "isKinematic": true},
             {"type": "StuntTrap"}], "children": [{"name": "Beam", "position": [0, -3, -5], "components": [{"type": "BoxCollider"}]}]},)" +
             Block("Pad", {0, 0, -16}),
         true,
         {0, 5.5f, -16}},
    };
    // With the truck starting at z = 4 the first probe is at 4 - 15 = -11 and the tenth at -11 - 9
    // × 5 = -56. The road is centred on z = -10, so landing at -11 tells the point of the hit from
    // the road's origin. The beam stands at {0, 3, -6} + {0, -3, -5} = {0, 0, -11}, right under
    // the first probe.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Truck({0, 1, 4}) + "," + c.ground);
        // The truck is moved away after its start was recorded, and no frame runs before the call.
        // The probes must still count from z = 4; from z = 30 they would begin at 15.
        Body().SetPosition({0, 3, 30});
        Body().SetVelocity({0, 1, 2});
        Body().SetRotation(Quat::Euler(0, 20, 0));
        Controller().ReGeneration();
        if (c.moves) {
            ExpectNear(Position(), c.expected);
            ExpectNear(Body().Velocity(), {0, 0, 0});
            EXPECT_EQ(TruckObject().transform.EulerAngles(), (Vec3{0, 0, 0}));
        } else {
            // When all ten probes fail, position and velocity both stay as they were; the truck is
            // not stopped halfway through a respawn.
            ExpectNear(Position(), {0, 3, 30});
            ExpectNear(Body().Velocity(), {0, 1, 2});
        }
    }
}

TEST_F(TruckTest, TheFinishFreezesTheTruckAndEndsEveryLaterEventAndTheHold) {
    Start(
        Truck({0, 1, 0}) + "," +
        R"({"name": "Finish", "tag": "FinishBox", "position": [0, 1, 6], "scale": [6, 4, 1], "components": [{"type": "BoxCollider"}]})");
    // The finish has its near face at z = 5.5 and the truck reaches 2 ahead of its centre, so they
    // meet when the truck is near z = 3.5, after about 18 of the 40 frames.
    Body().SetVelocity({0, 0, 10});
    test->Frames(40, kStep);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_FALSE(Body().DetectCollisions());

    // A coin and a hazard laid over the frozen truck, and a finger on the screen: nothing.
    Vec3 frozen = Position();
    for (const char* tag : {"Coin", "ContactBox"})
        test->Scene()
            .Instantiate(test->Get().GetContent().GetTemplate("Mark"), frozen, Quat::Identity())
            ->SetTag(tag);
    test->Get().GetInput().QueuePointer(engine::PointerAction::Down, {5, 5});
    test->Frames(20, kStep);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(restarts, 0);
    ExpectNear(Position(), frozen);
}

TEST_F(TruckTest, ACoinIsTakenWithABurstAndAHazardAsksForARestartAndEndsTheRun) {
    Start(
        Truck({0, 1, 0}) + "," +
        R"({"name": "Coin", "tag": "Coin", "position": [0.5, 1.5, 5], "components": [{"type": "SphereCollider", "isTrigger": true}]},
           {"name": "Hazard", "tag": "ContactBox", "position": [0, 1, 12], "components": [{"type": "BoxCollider", "isTrigger": true}]},
           {"name": "Coin2", "tag": "Coin", "position": [0, 1, 18], "components": [{"type": "SphereCollider", "isTrigger": true}]},
           {"name": "Finish", "tag": "FinishBox", "position": [0, 1, 26], "scale": [6, 4, 1], "components": [{"type": "BoxCollider"}]})");
    // At 0.2 a frame the truck's front meets the coin first and then the hazard's near face at z =
    // 11.5, when its centre is near 9.5, before the 60 frames are over.
    Body().SetVelocity({0, 0, 10});
    test->Frames(60, kStep);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(test->Object("Coin"), nullptr);
    // A copy made from a template is named after it with " copy" added.
    engine::SceneObject* burst = test->Scene().Find("Puff copy");
    ASSERT_NE(burst, nullptr);
    // Above the coin, at the truck's z when it took it; turned as the template is.
    Vec3 at = burst->transform.Position();
    // x and y come from the coin, with y raised by 1.2 from 1.5 to 2.7. z comes from the truck,
    // whose front is 2 ahead of its centre, so it takes a coin at z = 5 before reaching that z
    // itself.
    EXPECT_NEAR(at.x, 0.5f, 1e-4);
    EXPECT_NEAR(at.y, 2.7f, 1e-4);
    EXPECT_GT(at.z, 2.0f);
    EXPECT_LT(at.z, 5.0f);
    EXPECT_NEAR(burst->transform.EulerAngles().y, 90, 1e-3);

    // Past the hazard the run is over: the coin beyond it stays, the finish does not count, and
    // the truck is not frozen but the hold no longer drives it.
    EXPECT_EQ(restarts, 1);
    EXPECT_NE(test->Object("Coin2"), nullptr);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_FALSE(Body().IsKinematic());
    Body().SetVelocity({});
    test->Get().GetInput().QueuePointer(engine::PointerAction::Down, {5, 5});
    test->Frames(20, kStep);
    EXPECT_FALSE(Controller().move);
    EXPECT_NEAR(Body().Velocity().z, 0, 1e-3);
    EXPECT_EQ(restarts, 1);
}

TEST_F(TruckTest, SelfRightingLocksTheLaneAndRespawnsAFlippedTruckThroughItsController) {
    Start(Truck({0, 1, 0}, R"(, {"type": "CarSelfRighting"})") + "," + Block("Pad", {0, 0, -15}));
    EXPECT_EQ(TruckObject().GetComponent<game::CarSelfRighting>()->tha.Get(), &Controller());
    test->Log().Clear();
    // The heading of 200 is above the flip limit and x = 2 is off the lane, so both rules apply in
    // the same frame. The first probe is at 0 - 15 = -15, on the pad.
    Body().SetRotation(Quat::Euler(0, 200, 0));
    Body().SetPosition({2, 1, 0});
    test->Frames(1, kStep);
    ExpectNear(Position(), {0, 5.5f, -15});
    // Both behaviours log the heading: the truck's (200) and, after its respawn, its companion's.
    EXPECT_EQ(test->Log().Lines().size(), 2u);
}

TEST_F(TruckTest, ADownhillGemBurstsForAnyColliderOnceItHasAnEffect) {
    Start(R"({"name": "Ball", "position": [0, 1, 0], "components": [{"type": "Rigidbody", "useGravity": false,
              "velocity": [0, 0, 10]}, {"type": "SphereCollider"}]},
             {"name": "Gem", "position": [0, 1, 5], "components": [{"type": "SphereCollider", "isTrigger": true},
              {"type": "DownhillGem", "effPrefab": "Puff"}]},
             {"name": "Ball2", "position": [10, 1, 0], "components": [{"type": "Rigidbody", "useGravity": false,
              "velocity": [0, 0, 10]}, {"type": "SphereCollider"}]},
             {"name": "Dud", "position": [10, 1, 5], "components": [{"type": "SphereCollider", "isTrigger": true},
              {"type": "DownhillGem"}]})");
    // Both balls travel up to 12 units in this time, enough to pass through the gems at z = 5.
    // They carry no tag, so a gem does not ask who touches it; only the missing effect keeps the
    // second one in place.
    test->Frames(60, kStep);
    EXPECT_EQ(test->Object("Gem"), nullptr);
    EXPECT_NE(test->Object("Dud"), nullptr);
    engine::SceneObject* burst = test->Scene().Find("Puff copy");
    ASSERT_NE(burst, nullptr);
    ExpectNear(burst->transform.Position(), {0, 1, 5});
    // The template is turned by 90 degrees about y, but the gem's burst is not, unlike the coin's,
    // which keeps the template's turn.
    EXPECT_EQ(burst->transform.EulerAngles(), (Vec3{0, 0, 0}));
    // The template does not play on awake, so a living system means that the gem started it.
    EXPECT_TRUE(burst->GetComponent<engine::ParticleSystem>()->IsAlive());
}

}  // namespace
