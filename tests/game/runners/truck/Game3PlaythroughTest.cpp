// Whole Game 3 runs with scripted input: a finger held on the screen, lifted before a moving trap
// and put down again once the trap has just swept past — from the main menu through the showroom
// to the finish and the next level, into a trap and its restart, and over many tracks and every
// truck to show that a held screen finishes every level and never leaves the truck stuck or below
// the track.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/runners/TileGenerator.h"
#include "game/runners/truck/TouchHoldAccelerate.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;

constexpr double kStep = 0.02;  // one physics step a frame
constexpr float kDeadHeight = -8;
constexpr Vec2 kFinger{540, 1500};

bool Shown(TestEngine& test, std::string_view path) {
    return test.Object(path)->ActiveInHierarchy();
}

std::string Text(TestEngine& test, std::string_view path) {
    return test.Object(path)->GetComponent<engine::TextLabel>()->text;
}

// Holds the screen like a patient player. Short of a moving trap it lifts the finger and lets the
// truck roll to a halt; it holds again on the frame after the trap's arm has swept out of the
// lane, so the whole gap between two sweeps is its to drive through.
class Pilot {
public:
    explicit Pilot(TestEngine& test_) : test(test_) {}

    void Drive() {
        Vec3 p = Truck().transform.Position();
        bool hold = true;
        if (const Vec3* trap = NextTrap(p.z)) {
            bool blocked = LaneBlocked(*trap);
            bool near = trap->z - kReach - p.z < kWaitDistance;
            if (near && !going) {
                // Go on the frame after a sweep has cleared the lane.
                if (wasBlocked && !blocked) going = true;
                hold = going;
            }
            wasBlocked = blocked;
        }
        Press(hold);
        test.Frames(1, kStep);
    }

    engine::SceneObject& Truck() { return *test.Scene().FindByTag("Player"); }
    bool Holding() const { return down; }

private:
    // Start braking this far before a trap's reach: a truck let go at full speed rolls about 16
    // more, and its nose is 2 to 3 ahead of its origin.
    static constexpr float kWaitDistance = 22;
    // How far along the lane, either side of its pivot, a trap's arm can reach.
    static constexpr float kReach = 6.5f;

    // The base of the nearest trap ahead that the truck has not passed yet.
    const Vec3* NextTrap(float z) {
        if (traps.empty())
            for (engine::SceneObject* trap : test.Scene().FindAllByTag("ContactBox"))
                traps.push_back(TrapBase(*trap));
        const Vec3* best = nullptr;
        for (const Vec3& trap : traps)
            if (trap.z > z - 1 && (!best || trap.z < best->z)) best = &trap;
        if (best && current != best->z) {
            current = best->z;
            going = false;
            wasBlocked = false;
        }
        return best;
    }
    // Where a trap stands on the road, below the pivot its arm turns about: the trap's own
    // object, the one the tile carries.
    static Vec3 TrapBase(engine::SceneObject& arm) {
        engine::SceneObject* base = &arm;
        while (base->Parent() && base->Parent()->Parent())
            base = base->Parent();
        return base->transform.Position();
    }
    // Whether a trap's volume crosses the lane, from the road up to above the tallest truck, where
    // the truck would meet it: read from the world's colliders as they stand this frame.
    bool LaneBlocked(Vec3 trap) {
        std::array<engine::Collider*, 128> found{};
        int count =
            engine::Physics::OverlapBox(test.Scene(), {0, trap.y + 2, trap.z}, {1.4f, 2, kReach}, found);
        for (int i = 0; i < count; ++i)
            if (found[static_cast<size_t>(i)]->Object().HasTag("ContactBox")) return true;
        return false;
    }
    void Press(bool hold) {
        engine::Input& input = test.Get().GetInput();
        if (hold != down)
            input.QueuePointer(hold ? engine::PointerAction::Down : engine::PointerAction::Up, kFinger);
        down = hold;
    }

    TestEngine& test;
    std::vector<Vec3> traps;
    float current = 1e9f;
    bool going = false, wasBlocked = false, down = false;
};

// What a run looked like: how it ended and what went wrong on the way.
struct Outcome {
    bool finished = false, crashed = false;
    std::string fault;
};

// Drives until a panel shows, checking each frame that the truck never stays under the track and
// never stands still for 5 s while held; fails after `seconds` of game time.
Outcome DriveToAPanel(TestEngine& test, double seconds) {
    Pilot pilot(test);
    Outcome run;
    float lastZ = pilot.Truck().transform.Position().z;
    double lastProgress = test.Get().GetTime().Now();
    for (double until = test.Get().GetTime().Now() + seconds; test.Get().GetTime().Now() < until;) {
        pilot.Drive();
        Vec3 p = pilot.Truck().transform.Position();
        if (p.y < kDeadHeight) run.fault = "below the track at z " + std::to_string(p.z);
        if (p.z < lastZ - 5) run.fault = "respawned at z " + std::to_string(lastZ);
        if (p.z > lastZ + 0.5f || !pilot.Holding()) {
            lastZ = std::max(lastZ, p.z);
            lastProgress = test.Get().GetTime().Now();
        }
        if (test.Get().GetTime().Now() - lastProgress > 5) run.fault = "stuck at z " + std::to_string(p.z);
        run.finished = Shown(test, "Canvas/LevelComplete");
        run.crashed = Shown(test, "Canvas/LevelRestart");
        if (run.crashed) {
            run.fault = "crashed at z " + std::to_string(p.z) + " by";
            for (engine::SceneObject* trap : test.Scene().FindAllByTag("ContactBox")) {
                Vec3 t = trap->transform.Position();
                if (std::fabs(t.z - p.z) < 12)
                    run.fault += " " + trap->Parent()->Name() + "/" + trap->Name() + " (" +
                                 std::to_string(t.x) + ", " + std::to_string(t.y) + ", " +
                                 std::to_string(t.z) + ") up " + std::to_string(trap->transform.Up().y);
            }
        }
        if (!run.fault.empty() || run.finished || run.crashed) return run;
    }
    run.fault = "no panel after " + std::to_string(seconds) + " s";
    return run;
}

TEST(Game3Playthrough, FromTheMainMenuThroughTheShowroomAndTheFinishToTheNextLevel) {
    TestEngine test;
    ASSERT_TRUE(test.Load("MainMenu"));
    test.Frames(1, kStep);
    test.TapUi("Canvas/Buttons/Game3");
    test.Seconds(0.2);
    ASSERT_EQ(test.SceneName(), "Game3Menu");
    test.TapUi("Canvas/ButtonRight");
    test.TapUi("Canvas/ButtonRight");
    EXPECT_EQ(Text(test, "Canvas/TruckName"), "Tractor");
    engine::Random::Seed(2024);
    test.TapUi("Canvas/ButtonStart");
    ASSERT_EQ(test.SceneName(), "Game3Level");
    test.Frames(1, kStep);
    EXPECT_EQ(test.Scene().FindByTag("Player")->Name(), "G3DriveTractor copy");
    EXPECT_EQ(Text(test, "Canvas/Progress/From"), "1");
    EXPECT_EQ(Text(test, "Canvas/Progress/To"), "2");

    // The speed readout follows the drive: up while held, down once let go.
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
    test.Frames(60, kStep);
    EXPECT_EQ(Text(test, "Canvas/Speed/Value"), "30");
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
    test.Frames(20, kStep);
    int slowed = std::stoi(Text(test, "Canvas/Speed/Value"));
    EXPECT_LT(slowed, 30);
    EXPECT_GT(slowed, 0);

    Outcome run = DriveToAPanel(test, 150);
    ASSERT_TRUE(run.fault.empty()) << run.fault;
    EXPECT_TRUE(run.finished);
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
    test.Frames(1, kStep);
    EXPECT_EQ(test.Audio().ClipNames().back(), "game_win");

    test.TapUi("Canvas/LevelComplete/Card/ButtonNext");
    test.Frames(1, kStep);
    EXPECT_EQ(test.SceneName(), "Game3Level");
    EXPECT_EQ(test.Get().Settings().GetInt("levelTruckGame3"), 2);
    EXPECT_FALSE(Shown(test, "Canvas/LevelComplete"));
    EXPECT_EQ(Text(test, "Canvas/Progress/From"), "2");
    EXPECT_EQ(Text(test, "Canvas/Progress/To"), "3");
    EXPECT_NEAR(test.Scene().FindByTag("Player")->transform.Position().z, 0, 0.5);
}

// The tiles stand at the generator's fixed x and heights; each one's road must meet the next
// at world x = 0 and height 0, or the truck drops or bumps at a seam.
TEST(Game3Playthrough, TheLaneMeetsItselfAtEverySeamFromTheStartToTheFinish) {
    TestEngine test;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(test.Load("Game3Level"));
        test.Frames(1, kStep);
        auto tracks = test.Scene().FindAll<game::TileGeneratorGame3>();
        ASSERT_EQ(tracks.size(), 1u);
        game::TileGeneratorGame3* track = tracks.front();
        for (size_t i = 1; i < track->activeTiles.size(); ++i) {
            float seam = -17 + 54 * static_cast<float>(i);
            for (float z : {seam - 0.3f, seam + 0.3f}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", tile " + std::to_string(i) + ", z " +
                             std::to_string(z));
                engine::RayHit hit;
                ASSERT_TRUE(engine::Physics::Raycast(test.Scene(), {{0, 20, z}, {0, -1, 0}}, hit, 100,
                                                     engine::Physics::kAllLayers, engine::Triggers::Skip));
                EXPECT_NEAR(hit.point.y, 0, 0.05);
            }
        }
    }
}

// Dropped from a metre onto the flat start plaza while driving, every truck lands on its wheels
// and drives on without bouncing back up: its springs are damped past the point of rebound.
TEST(Game3Playthrough, EveryTruckLandsFromADropWithoutBouncing) {
    for (int truck = 0; truck < 8; ++truck) {
        SCOPED_TRACE("truck " + std::to_string(truck));
        TestEngine test;
        test.Get().Settings().SetInt("CurrentTruck", truck);
        ASSERT_TRUE(test.Load("Game3Level"));
        test.Frames(50, kStep);
        auto* body = test.Scene().FindByTag("Player")->GetComponent<engine::Rigidbody>();
        float rest = body->Position().y;
        test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
        test.Frames(25, kStep);
        body->SetPosition(body->Position() + Vec3{0, 1, 0});
        bool landed = false;
        float rebound = 0;
        for (int frame = 0; frame < 60; ++frame) {
            test.Frames(1, kStep);
            float y = body->Position().y;
            landed = landed || y < rest + 0.02f;
            if (landed) rebound = std::max(rebound, y - rest);
        }
        EXPECT_TRUE(landed);
        EXPECT_LT(rebound, 0.03f);
        EXPECT_NEAR(body->Position().y, rest, 0.01);
    }
}

TEST(Game3Playthrough, DrivingIntoATrapOffersARestartThatReplaysTheLevel) {
    TestEngine test;
    test.Get().Settings().SetInt("CurrentTruck", 4);
    test.Get().Settings().SetInt("CoinGame3", 40);
    // Hold through everything: some track within a few seeds puts a trap in the way at the
    // wrong moment.
    bool crashed = false;
    for (uint32_t seed = 1; seed < 20 && !crashed; ++seed) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(test.Load("Game3Level"));
        test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
        for (int frame = 0; frame < 6000 && !crashed && !Shown(test, "Canvas/LevelComplete"); ++frame) {
            test.Frames(1, kStep);
            crashed = Shown(test, "Canvas/LevelRestart");
        }
        test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
        test.Frames(1, kStep);
    }
    ASSERT_TRUE(crashed);
    test.Frames(1, kStep);
    EXPECT_EQ(test.Audio().ClipNames().back(), "game_over");
    int coins = test.Get().Settings().GetInt("CoinGame3");
    EXPECT_GT(coins, 40);
    EXPECT_EQ(Text(test, "Canvas/Coins/Count"), std::to_string(coins));

    engine::Scene* crashedScene = &test.Scene();
    test.TapUi("Canvas/LevelRestart/Card/ButtonRestart");
    test.Frames(1, kStep);
    EXPECT_NE(&test.Scene(), crashedScene);
    EXPECT_EQ(test.SceneName(), "Game3Level");
    EXPECT_FALSE(Shown(test, "Canvas/LevelRestart"));
    EXPECT_NEAR(test.Scene().FindByTag("Player")->transform.Position().z, 0, 0.5);
    EXPECT_EQ(test.Get().Settings().GetInt("CoinGame3"), coins);
    EXPECT_EQ(test.Scene().FindByTag("Player")->Name(), "G3DriveFiretruck copy");
}

TEST(Game3Playthrough, EveryTrackIsFinishedByEveryTruckWithTheScreenHeldAndTimed) {
    // TOYBOX_PILOT_SEEDS widens the sweep when the tiles change.
    int seeds = getenv("TOYBOX_PILOT_SEEDS") ? atoi(getenv("TOYBOX_PILOT_SEEDS")) : 2;
    for (int truck = 0; truck < 8; ++truck)
        for (uint32_t seed = 31; seed < 31u + static_cast<uint32_t>(seeds); ++seed) {
            SCOPED_TRACE("truck " + std::to_string(truck) + ", seed " + std::to_string(seed));
            TestEngine test;
            test.Get().Settings().SetInt("CurrentTruck", truck);
            engine::Random::Seed(seed);
            ASSERT_TRUE(test.Load("Game3Level"));
            test.Frames(1, kStep);
            Outcome run = DriveToAPanel(test, 150);
            EXPECT_TRUE(run.fault.empty()) << run.fault;
            EXPECT_TRUE(run.finished) << (run.crashed ? "crashed" : "");
        }
}

// At 60 frames a second physics steps on only 5 frames of 6; the truck and its camera once stood
// still on the sixth.
TEST(Game3Playthrough, TheDrawnTruckAndItsCameraAdvanceOnEveryFrame) {
    TestEngine test;
    engine::Random::Seed(2024);
    ASSERT_TRUE(test.Load("Game3Level"));
    test.Frames(1, kStep);
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
    test.Frames(40, kStep);  // under way
    const engine::Rigidbody& truck = *test.Scene().FindByTag("Player")->GetComponent<engine::Rigidbody>();
    const engine::SceneObject& camera = engine::Camera::Main(test.Scene())->Object();
    float truckZ = truck.DrawnPosition().z, cameraZ = camera.transform.Position().z;
    for (int frame = 0; frame < 30; ++frame) {
        test.Frames(1, 1.0 / 60);
        EXPECT_GT(truck.DrawnPosition().z, truckZ) << "frame " << frame;
        EXPECT_GT(camera.transform.Position().z, cameraZ) << "frame " << frame;
        truckZ = truck.DrawnPosition().z;
        cameraZ = camera.transform.Position().z;
    }
}

}  // namespace
