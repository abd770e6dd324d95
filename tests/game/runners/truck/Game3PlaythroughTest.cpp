// Whole Game 3 runs with scripted input: a finger held on the screen, lifted before a moving trap
// and put down again once the trap has just swept past — from the main menu through the showroom
// to the finish and the next level, into a trap and its restart, and over many tracks and every
// truck to show that a held screen finishes every level and never leaves the truck stuck or below
// the track.
#include <gtest/gtest.h>

#include <algorithm>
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

// Plays like a careful player: holds the screen, lets go as soon as a trap is within view, and
// holds again once the trap's arm has swept out of the lane, until the truck is past it. A trap
// counts as within view from 2 s at full speed short of its reach: the latest a player may first
// see it, since the track promises that the camera shows every trap from there on (checked on the
// way: a trap the camera does not show then is a fault).
class Pilot {
public:
    explicit Pilot(TestEngine& test_) : test(test_) {}

    void Drive() {
        engine::SceneObject& truck = Truck();
        Vec3 p = truck.transform.Position();
        fullSpeed = std::max(fullSpeed, truck.GetComponent<engine::Rigidbody>()->Velocity().z);
        bool hold = true;
        if (Trap* trap = NextTrap(p.z)) {
            if (!trap->seen && trap->base.z - kReach - p.z <= kSightSeconds * fullSpeed) {
                trap->seen = true;
                if (!OnScreen(trap->base))
                    fault = "a trap at z " + std::to_string(trap->base.z) + " out of view";
            }
            if (trap->seen && !trap->go) {
                bool blocked = LaneBlocked(trap->base);
                trap->go = trap->wasBlocked && !blocked;
                trap->wasBlocked = blocked;
                hold = trap->go;
            }
        }
        Press(hold);
        test.Frames(1, kStep);
    }

    engine::SceneObject& Truck() { return *test.Scene().FindByTag("Player"); }
    bool Holding() const { return down; }
    const std::string& Fault() const { return fault; }

private:
    static constexpr float kSightSeconds = 2;
    // How far along the lane, either side of its pivot, a trap's arm can reach.
    static constexpr float kReach = 6.5f;

    struct Trap {
        Vec3 base;
        bool seen = false, wasBlocked = false, go = false;
    };

    // The nearest trap whose reach the truck has not passed yet.
    Trap* NextTrap(float z) {
        if (traps.empty())
            for (engine::SceneObject* arm : test.Scene().FindAllByTag("ContactBox")) {
                Vec3 base = TrapBase(*arm);
                if (std::none_of(traps.begin(), traps.end(), [&](const Trap& t) { return t.base == base; }))
                    traps.push_back({base});
            }
        Trap* best = nullptr;
        for (Trap& trap : traps)
            if (trap.base.z + kReach > z - 3 && (!best || trap.base.z < best->base.z)) best = &trap;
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
    // Whether the camera shows where the trap crosses the lane: in the picture, and nothing solid
    // between.
    bool OnScreen(Vec3 base) {
        const engine::Camera& camera = *engine::Camera::Main(test.Scene());
        Vec3 crossing{0, base.y + 1.5f, base.z};
        Vec3 screen = camera.WorldToScreenPoint(crossing);
        Vec2 size = test.Get().ScreenSize();
        if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y)
            return false;
        Vec3 eye = camera.Object().transform.Position(), to = crossing - eye;
        engine::RayHit hit;
        return !engine::Physics::Raycast(test.Scene(), {eye, to.Normalized()}, hit, to.Length() - 1,
                                         engine::Physics::kAllLayers, engine::Triggers::Skip);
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
    std::vector<Trap> traps;
    float fullSpeed = 0;
    bool down = false;
    std::string fault;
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
        run.fault = pilot.Fault();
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
    EXPECT_EQ(Text(test, "Canvas/Speed/Value"), "28");  // the tractor's top speed
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
    test.Frames(20, kStep);
    int slowed = std::stoi(Text(test, "Canvas/Speed/Value"));
    EXPECT_LT(slowed, 28);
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

// Holds the screen through everything until a trap is hit: some track within a few seeds puts
// a trap in the way at the wrong moment. Returns whether one was.
bool CrashSomewhere(TestEngine& test) {
    bool crashed = false;
    for (uint32_t seed = 1; seed < 20 && !crashed; ++seed) {
        engine::Random::Seed(seed);
        EXPECT_TRUE(test.Load("Game3Level"));
        test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
        for (int frame = 0; frame < 6000 && !crashed && !Shown(test, "Canvas/LevelComplete"); ++frame) {
            test.Frames(1, kStep);
            crashed = Shown(test, "Canvas/LevelRestart");
        }
        if (!crashed) {
            test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
            test.Frames(1, kStep);
        }
    }
    return crashed;
}

TEST(Game3Playthrough, DrivingIntoATrapOffersARestartThatReplaysTheLevel) {
    TestEngine test;
    test.Get().Settings().SetInt("CurrentTruck", 4);
    test.Get().Settings().SetInt("CoinGame3", 40);
    bool crashed = CrashSomewhere(test);
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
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

// Game 3 has the pause button every level has: the run stands still under the panel, a finger
// held on it drives nothing, and the panel resumes, restarts or goes to the showroom.
TEST(Game3Playthrough, ThePauseButtonStopsTheRunUntilResumedAndRestartsOrLeaves) {
    TestEngine test;
    engine::Random::Seed(2024);
    ASSERT_TRUE(test.Load("Game3Level"));
    test.Frames(1, kStep);
    engine::SceneObject* truck = test.Scene().FindByTag("Player");
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
    test.Frames(40, kStep);
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
    test.TapUi("Paused/Pause");
    ASSERT_TRUE(Shown(test, "Paused/Panel"));
    EXPECT_TRUE(test.Get().IsPaused());
    Vec3 paused = truck->transform.Position();
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, {540, 300});
    test.Frames(60, kStep);
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, {540, 300});
    test.Frames(1, kStep);
    EXPECT_EQ(truck->transform.Position(), paused);

    test.TapUi("Paused/Panel/Card/Resume");
    EXPECT_FALSE(Shown(test, "Paused/Panel"));
    test.Frames(20, kStep);
    EXPECT_GT(truck->transform.Position().z, paused.z + 0.5f);  // rolling on where it was

    test.TapUi("Paused/Pause");
    test.TapUi("Paused/Panel/Card/Restart");
    test.Frames(1, kStep);
    EXPECT_EQ(test.SceneName(), "Game3Level");
    EXPECT_FALSE(test.Get().IsPaused());
    EXPECT_NEAR(test.Scene().FindByTag("Player")->transform.Position().z, 0, 0.5);

    test.TapUi("Paused/Pause");
    test.TapUi("Paused/Panel/Card/Menu");
    test.Frames(1, kStep);
    EXPECT_EQ(test.SceneName(), "Game3Menu");
    EXPECT_FALSE(test.Get().IsPaused());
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

namespace {

// The origins of the tiles named `name` (" copy" added) on the track just laid.
std::vector<float> TilesNamed(TestEngine& test, const std::string& name) {
    std::vector<float> found;
    for (auto& tile : test.Scene().FindAll<game::TileGeneratorGame3>().front()->activeTiles)
        if (tile && tile->Name() == name + " copy") found.push_back(tile->transform.Position().z);
    return found;
}

// Loads the level with `truck` on the first track from seed 0 on that has a tile named `name`;
// returns that tile's origin z.
float LoadTrackWith(TestEngine& test, int truck, const std::string& name) {
    test.Get().Settings().SetInt("CurrentTruck", truck);
    for (uint32_t seed = 0;; ++seed) {
        engine::Random::Seed(seed);
        EXPECT_TRUE(test.Load("Game3Level"));
        test.Frames(1, kStep);
        if (auto tiles = TilesNamed(test, name); !tiles.empty()) return tiles.front();
    }
}

// Puts the truck at rest on the lane at `z`, on flat road of height 0.
void PlaceTruck(TestEngine& test, float z) {
    auto* body = test.Scene().FindByTag("Player")->GetComponent<engine::Rigidbody>();
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetRotation(engine::Quat::Identity());
    body->SetPosition({0, 0.1f, z});
}

class EveryTruck : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Game3Playthrough, EveryTruck, ::testing::Range(0, 8));

// Let go on any physics step from the foot of a jump's kicker to its landing: no truck is left in
// the pit. Within 5 s it is across, back on the road short of the gap, or respawned (most are
// within 3 s; the slowest teeter on the landing's edge before they drop); a respawned truck is
// back on the run-up, and holding takes it across.
TEST_P(EveryTruck, LettingGoAnywhereOnAJumpLeavesNoTruckInThePit) {
    TestEngine test;
    const float tile = LoadTrackWith(test, GetParam(), "G3TileJump");
    const float runUp = tile - 24, landing = tile + 2;
    engine::SceneObject& body = *test.Scene().FindByTag("Player");
    for (int release = 20;; ++release) {
        PlaceTruck(test, runUp);
        test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
        test.Frames(release, kStep);
        test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
        if (body.transform.Position().z > landing) break;
        Vec3 last = body.transform.Position();
        bool respawned = false;
        for (int frame = 0; frame < 250 && !respawned; ++frame) {
            test.Frames(1, kStep);
            respawned = (body.transform.Position() - last).Length() > 3;
            last = body.transform.Position();
        }
        EXPECT_TRUE(respawned || last.y > -1)
            << "let go after " << release << " steps: at z " << last.z - tile << " of the tile, y " << last.y;
        if (!respawned) continue;
        EXPECT_LT(last.z, tile - 10) << "let go after " << release << " steps";  // short of the lip
        test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
        test.Seconds(4);
        EXPECT_GT(body.transform.Position().z, landing) << "let go after " << release << " steps";
        test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
    }
}

// Turned over or fallen far down the track, the truck is put back on the road a little behind
// that place, at rest and square to the axes, not sent back to the start line.
TEST(Game3Playthrough, AFallOrAFlipRespawnsALittleBehindNotAtTheStart) {
    const struct {
        const char* name;
        Vec3 angles;
        float drop;
    } cases[] = {{"turned over", {100, 0, 0}, 0}, {"fallen", {0, 0, 0}, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        engine::Random::Seed(2024);
        ASSERT_TRUE(test.Load("Game3Level"));
        test.Frames(1, kStep);
        engine::SceneObject& truck = *test.Scene().FindByTag("Player");
        auto* body = truck.GetComponent<engine::Rigidbody>();
        Pilot pilot(test);
        for (int frame = 0; frame < 3000 && truck.transform.Position().z < 218; ++frame)
            pilot.Drive();
        ASSERT_GE(truck.transform.Position().z, 218);
        test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
        Vec3 there = truck.transform.Position();
        body->SetRotation(engine::Quat::Euler(c.angles));
        body->SetPosition(there - Vec3{0, c.drop, 0});
        test.Frames(1, kStep);
        Vec3 p = truck.transform.Position();
        EXPECT_LE(p.z, there.z - 15 + 0.5f);
        EXPECT_GE(p.z, there.z - 60);
        EXPECT_EQ(truck.transform.EulerAngles(), (Vec3{0, 0, 0}));
        EXPECT_EQ(body->Velocity(), (Vec3{0, 0, 0}));
        engine::RayHit ground;
        ASSERT_TRUE(engine::Physics::Raycast(test.Scene(), {p, {0, -1, 0}}, ground, 10));
        EXPECT_NEAR(p.y - ground.point.y, 5, 0.1);
        test.Seconds(2);  // dropped onto the road, it stays there (or rolls a little down a slope)
        EXPECT_NEAR(truck.transform.Position().z, p.z, 4);
        EXPECT_GT(truck.transform.Position().y, ground.point.y - 0.5f);
    }
}

// The careful pilot finishes every track with every truck. By default each truck drives three
// tracks of its own (seeds 3t + 1 to 3t + 3 for truck t: 24 tracks in all, cheap enough for the
// sanitizer builds); TOYBOX_PILOT_SEEDS=N has every truck drive seeds 1 to N (20 when the tiles or
// the trucks change).
TEST_P(EveryTruck, ACarefulPlayerWaitsOutEveryTrapAndFinishes) {
    const char* wanted = getenv("TOYBOX_PILOT_SEEDS");
    const uint32_t truck = static_cast<uint32_t>(GetParam());
    const uint32_t first = wanted ? 1 : 3 * truck + 1;
    const uint32_t last = wanted ? static_cast<uint32_t>(atoi(wanted)) : 3 * truck + 3;
    for (uint32_t seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestEngine test;
        test.Get().Settings().SetInt("CurrentTruck", GetParam());
        engine::Random::Seed(seed);
        ASSERT_TRUE(test.Load("Game3Level"));
        test.Frames(1, kStep);
        Outcome run = DriveToAPanel(test, 150);
        EXPECT_TRUE(run.fault.empty()) << run.fault;
        EXPECT_TRUE(run.finished);
    }
}

// The trucks drive differently, and the showroom's bars tell how: a longer speed bar is a faster
// truck, a longer grip bar one that halts harder once let go.
TEST(Game3Playthrough, TheShowroomBarsTellEachTrucksTopSpeedAndGrip) {
    struct Truck {
        float speedBar, gripBar, topSpeed, braking;
    };
    std::vector<Truck> trucks;
    TestEngine test;
    ASSERT_TRUE(test.Load("Game3Menu"));
    test.Frames(1, kStep);
    auto fill = [&](const char* path) {
        return test.Object(path)->GetComponent<engine::Image>()->fillAmount;
    };
    for (int truck = 0; truck < 8; ++truck) {
        trucks.push_back({fill("Canvas/Speed/Bar/Fill"), fill("Canvas/Grip/Bar/Fill"), 0, 0});
        test.TapUi("Canvas/ButtonRight");
    }
    for (int truck = 0; truck < 8; ++truck) {
        SCOPED_TRACE("truck " + std::to_string(truck));
        test.Get().Settings().SetInt("CurrentTruck", truck);
        ASSERT_TRUE(test.Load("Game3Level"));
        test.Frames(1, kStep);
        PlaceTruck(test, -15);  // on the start plaza, which is flat and free
        engine::SceneObject& body = *test.Scene().FindByTag("Player");
        test.Get().GetInput().QueuePointer(engine::PointerAction::Down, kFinger);
        test.Frames(50, kStep);
        const float top = body.GetComponent<engine::Rigidbody>()->Velocity().z,
                    from = body.transform.Position().z;
        test.Get().GetInput().QueuePointer(engine::PointerAction::Up, kFinger);
        test.Frames(150, kStep);
        trucks[static_cast<size_t>(truck)].topSpeed = top;
        // The mean deceleration from full speed to a halt.
        trucks[static_cast<size_t>(truck)].braking = top * top / (2 * (body.transform.Position().z - from));
    }
    for (const Truck& a : trucks)
        for (const Truck& b : trucks) {
            if (a.speedBar > b.speedBar) {
                EXPECT_GT(a.topSpeed, b.topSpeed + 0.2f);
            }
            if (a.gripBar > b.gripBar) {
                EXPECT_GT(a.braking, b.braking);
            }
        }
    auto [slowest, fastest] = std::minmax_element(
        trucks.begin(), trucks.end(), [](const Truck& a, const Truck& b) { return a.topSpeed < b.topSpeed; });
    EXPECT_GT(fastest->topSpeed, slowest->topSpeed * 1.15f);
}

}  // namespace
