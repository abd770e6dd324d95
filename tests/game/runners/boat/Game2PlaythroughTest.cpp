// Whole Game 2 runs with scripted input: a finger held on the joystick and steered, frame by
// frame, toward the nearest lane with free water ahead — from the showroom to the finish and the
// next level, into a crash and its restart, and over several tracks and boats to show that every
// obstacle can be steered around.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "game/runners/RotatorObject.h"
#include "game/runners/Traffic.h"
#include "game/runners/boat/PlayerControllerG2.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;

constexpr double kStep = 0.02;  // one physics step a frame
constexpr float kHandleRange = 150;

bool Shown(TestEngine& test, std::string_view path) {
    return test.Object(path)->ActiveInHierarchy();
}

void TapWithSteps(TestEngine& test, std::string_view path) {
    Vec2 point = test.Object(path)->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, point);
    test.Frames(1, kStep);
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, point);
    test.Frames(1, kStep);
}

// Holds the screen and steers like a careful player: each frame it measures, lane by lane, how
// much free water lies ahead, and heads for the lane with the longest free run that it can reach
// in time. Where every lane is blocked close ahead (a spinner's arm sweeping past) it lifts the
// finger and waits.
class Pilot {
public:
    explicit Pilot(TestEngine& test_) : test(test_) {}

    void Fly() {
        engine::SceneObject* boat = test.Scene().FindByTag("Player");
        Vec3 p = boat->transform.Position();
        float speed = boat->GetComponent<game::PlayerControllerG2>()->_speedStart;
        // Keep clear of whole spinner circles; only when that leaves no way on, go by the arms as
        // they stand now. With still no way on: if the way is blocked only by things that move
        // (traffic, arms), wait for them; if it is blocked for good, make for the nearest lane with
        // room at full stick.
        int lane = -1;
        for (Caution caution : {Caution::SpinnerCircles, Caution::AsTheyStand}) {
            MapObstacles(p.z, caution);
            lane = ChooseLane(p, speed);
            if (lane >= 0) break;
        }
        float stick = kMaxStick;
        bool hold = lane >= 0;
        if (!hold) {
            MapObstacles(p.z, Caution::StillOnly);
            hold = ChooseLane(p, speed) < 0;
            lane = hold ? NearestLaneWithRoom(p) : -1;
            stick = 1;
        }
        // A turning boat swings its stern out: no turn while anything is alongside.
        float target = lane >= 0 && !Alongside(p.x, p.z) ? LaneX(lane) : p.x;
        Steer(hold, engine::Clamp((target - p.x) / 2.0f, -stick, stick));
        test.Frames(1, kStep);
    }

private:
    static constexpr int kLanes = 25;
    static constexpr float kLaneStep = 0.5f;
    static constexpr float kLook = 40;
    static constexpr float kWindow = 1;
    static constexpr float kStopDistance = 2.5f;
    // A gentle stick keeps the boat's turn, and so its width across the river, small.
    static constexpr float kMaxStick = 0.6f;

    static float LaneX(int lane) { return -6 + kLaneStep * static_cast<float>(lane); }

    int NearestLaneWithRoom(Vec3 p) const {
        int best = -1;
        for (int i = 0; i < kLanes; ++i)
            if (FreeRun(LaneX(i), p.z) > kStopDistance + 1 &&
                (best < 0 || std::fabs(LaneX(i) - p.x) < std::fabs(LaneX(best) - p.x)))
                best = i;
        return best;
    }

    // The reachable lane with the longest free run (the nearest among equals), or −1 when none has
    // room to go on.
    int ChooseLane(Vec3 p, float speed) {
        std::array<float, kLanes> free{};
        for (int i = 0; i < kLanes; ++i)
            free[static_cast<size_t>(i)] = FreeRun(LaneX(i), p.z);
        int current = static_cast<int>(std::lround((engine::Clamp(p.x, -6, 6) + 6) / kLaneStep));
        int best = -1;
        for (int i = 0; i < kLanes; ++i) {
            if (!Reachable(free, current, i, speed, p.z)) continue;
            float run = free[static_cast<size_t>(i)];
            float bestRun = best < 0 ? -1 : free[static_cast<size_t>(best)];
            if (run > bestRun + 0.01f ||
                (run > bestRun - 0.01f && std::abs(i - current) < std::abs(best - current)))
                best = i;
        }
        return best >= 0 && free[static_cast<size_t>(best)] > kStopDistance ? best : -1;
    }

    // How far ahead of the bow a boat-wide lane at `x` is clear of obstacles.
    float FreeRun(float x, float z) const {
        // Most lanes are clear all the way: one look settles those.
        if (!Blocked({x, 0.6f, z + 2.5f + kLook / 2}, {1.3f, 1.2f, kLook / 2})) return kLook;
        for (float d = 0; d < kLook; d += kWindow)
            if (Blocked({x, 0.6f, z + 2.5f + d + kWindow / 2}, {1.3f, 1.2f, kWindow / 2})) return d;
        return kLook;
    }
    // Something alongside the boat in that lane: a turning boat sweeps wider than it is long.
    bool Alongside(float x, float z) const { return Blocked({x, 0.6f, z}, {1.6f, 1.2f, 2.5f}); }
    // What blocks the water near the boat, as rectangles across (x) and along (z) the river: every
    // obstacle's colliders where they stand now, and with `cautious` the whole circle a spinning
    // arm sweeps, as a player keeps clear of its half.
    enum class Caution { SpinnerCircles, AsTheyStand, StillOnly };

    void MapObstacles(float z, Caution caution) {
        blocks.clear();
        for (engine::SceneObject* object : test.Scene().FindAllByTag("Obstacle")) {
            const engine::Transform& t = object->transform;
            if (std::fabs(t.Position().z - z) > kLook + 20) continue;
            bool moves = object->GetComponent<game::RotatorObject>() || object->GetComponent<game::Traffic>();
            if (moves && caution == Caution::StillOnly) continue;
            Vec3 scale = t.LossyScale();
            if (auto* box = object->GetComponent<engine::BoxCollider>()) {
                if (caution == Caution::SpinnerCircles && object->GetComponent<game::RotatorObject>()) {
                    float radius = box->Size().x * scale.x + 0.5f;
                    Vec3 pivot = t.Position();
                    blocks.push_back(
                        {pivot.x - radius, pivot.x + radius, pivot.z - radius, pivot.z + radius});
                    continue;
                }
                Block block{1e9f, -1e9f, 1e9f, -1e9f};
                for (int corner = 0; corner < 8; ++corner) {
                    Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                               corner & 4 ? 0.5f : -0.5f};
                    Vec3 world = t.TransformPoint(box->Center() + local.Scaled(box->Size()));
                    block = {std::min(block.x0, world.x), std::max(block.x1, world.x),
                             std::min(block.z0, world.z), std::max(block.z1, world.z)};
                }
                blocks.push_back(block);
            }
            if (auto* ball = object->GetComponent<engine::SphereCollider>()) {
                Vec3 c = t.TransformPoint(ball->Center());
                float r = ball->Radius() * std::max({scale.x, scale.y, scale.z});
                blocks.push_back({c.x - r, c.x + r, c.z - r, c.z + r});
            }
        }
    }
    bool Blocked(Vec3 center, Vec3 half) const {
        for (const Block& b : blocks)
            if (b.x1 > center.x - half.x && b.x0 < center.x + half.x && b.z1 > center.z - half.z &&
                b.z0 < center.z + half.z)
                return true;
        return false;
    }
    // Every lane on the way is clear beside the boat and still clear where the boat crosses it.
    bool Reachable(const std::array<float, kLanes>& free, int from, int to, float speed, float z) {
        int step = to > from ? 1 : -1;
        for (int i = from + (to == from ? 0 : step);; i += step) {
            float across = kLaneStep * static_cast<float>(std::abs(i - from));
            float forward = speed * across / (3 * kMaxStick) + 0.5f;  // forward run while crossing
            if (free[static_cast<size_t>(i)] < std::min(forward, kLook - 1)) return false;
            if (i != from && Alongside(LaneX(i), z)) return false;
            if (i == to) return true;
        }
    }
    void Steer(bool hold, float h) {
        engine::Input& input = test.Get().GetInput();
        if (!hold) {
            if (down) input.QueuePointer(engine::PointerAction::Up, origin);
            down = false;
            return;
        }
        if (!down) {
            input.QueuePointer(engine::PointerAction::Down, origin);
            down = true;
            return;
        }
        input.QueuePointer(engine::PointerAction::Move, origin + Vec2{h * kHandleRange, 0});
    }

    struct Block {
        float x0, x1, z0, z1;
    };

    TestEngine& test;
    std::vector<Block> blocks;
    Vec2 origin{540, 1300};
    bool down = false;
};

// Where the boat is and what stands near it: the message of a failed run.
std::string Surroundings(TestEngine& test) {
    Vec3 b = test.Scene().FindByTag("Player")->transform.Position();
    std::string text = "boat at x " + std::to_string(b.x) + ", z " + std::to_string(b.z) + "; near:";
    for (engine::SceneObject* o : test.Scene().FindAllByTag("Obstacle")) {
        Vec3 p = o->transform.Position();
        if (std::fabs(p.z - b.z) < 15)
            text += " " + o->Name() + " (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
    }
    return text;
}

// Flies until one of the panels shows; false when it took longer than `seconds`.
bool FlyToAPanel(TestEngine& test, double seconds) {
    Pilot pilot(test);
    double until = test.Get().GetTime().Now() + seconds;
    while (test.Get().GetTime().Now() < until) {
        pilot.Fly();
        if (Shown(test, "Canvas/LevelComplete") || Shown(test, "Canvas/LevelRestart")) return true;
    }
    return false;
}

TEST(Game2Playthrough, FromTheShowroomThroughTheFinishToTheNextLevel) {
    TestEngine test;
    ASSERT_TRUE(test.Load("Game2Menu"));
    test.Frames(1, kStep);
    TapWithSteps(test, "Canvas/ButtonRight");
    TapWithSteps(test, "Canvas/ButtonRight");
    engine::Random::Seed(2024);
    TapWithSteps(test, "Canvas/ButtonStart");
    ASSERT_EQ(test.SceneName(), "Game2Level");
    test.Frames(1, kStep);
    EXPECT_TRUE(test.Object("Boat/Barracuda")->ActiveSelf());

    ASSERT_TRUE(FlyToAPanel(test, 120)) << "stuck: " << Surroundings(test);
    ASSERT_FALSE(Shown(test, "Canvas/LevelRestart")) << "crashed: " << Surroundings(test);
    EXPECT_TRUE(Shown(test, "Canvas/LevelComplete"));
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, {540, 1300});
    test.Frames(1, kStep);

    TapWithSteps(test, "Canvas/LevelComplete/Card/ButtonNext");
    test.Frames(1, kStep);
    EXPECT_EQ(test.SceneName(), "Game2Level");
    EXPECT_EQ(test.Get().Settings().GetInt("levelTruckGame2"), 2);
    EXPECT_FALSE(test.Object("Canvas/LevelComplete")->ActiveSelf());
    EXPECT_EQ(test.Scene().FindByTag("Player")->transform.Position().z, 0);
}

TEST(Game2Playthrough, CrashingIntoAnObstacleOffersARestartThatReplaysTheLevel) {
    TestEngine test;
    test.Get().Settings().SetInt("CurrentBoat", 3);
    engine::Random::Seed(7);
    ASSERT_TRUE(test.Load("Game2Level"));
    test.Frames(1, kStep);

    // Head straight for the first obstacle down the track.
    engine::SceneObject* target = nullptr;
    for (engine::SceneObject* object : test.Scene().FindAllByTag("Obstacle")) {
        Vec3 p = object->transform.Position();
        if (std::fabs(p.x) < 6 && (!target || p.z < target->transform.Position().z)) target = object;
    }
    ASSERT_NE(target, nullptr);
    float targetX = target->transform.Position().x;
    Vec2 origin{540, 1300};
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, origin);
    for (int frame = 0; frame < 3000 && !Shown(test, "Canvas/LevelRestart"); ++frame) {
        float x = test.Scene().FindByTag("Player")->transform.Position().x;
        test.Get().GetInput().QueuePointer(
            engine::PointerAction::Move, origin + Vec2{engine::Clamp(targetX - x, -1, 1) * kHandleRange, 0});
        test.Frames(1, kStep);
    }
    ASSERT_TRUE(Shown(test, "Canvas/LevelRestart"));
    test.Frames(1, kStep);
    EXPECT_EQ(test.Audio().ClipNames().back(), "game_over");
    int coins = test.Get().Settings().GetInt("CoinGame2");
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, origin);
    test.Frames(1, kStep);

    engine::Scene* crashed = &test.Scene();
    TapWithSteps(test, "Canvas/LevelRestart/Card/ButtonRestart");
    test.Frames(1, kStep);
    EXPECT_NE(&test.Scene(), crashed);
    EXPECT_EQ(test.SceneName(), "Game2Level");
    EXPECT_FALSE(test.Object("Canvas/LevelRestart")->ActiveSelf());
    EXPECT_EQ(test.Scene().FindByTag("Player")->transform.Position().z, 0);
    EXPECT_EQ(test.Get().Settings().GetInt("CoinGame2"), coins);
    EXPECT_EQ(test.Get().Settings().GetInt("CurrentBoat"), 3);
}

// The golden run: a seeded track flown to the finish, over a barrier that throws the boat, ends with
// the boat exactly where it always has, so a compiler, library or floating-point change that alters
// the simulation fails here. A deliberate change to the game's motion takes the new values from the
// failure message (printed to the last digit a float has).
TEST(Game2Playthrough, ASeededRunEndsWithTheBoatWhereItAlwaysHas) {
    TestEngine test;
    test.Get().Settings().SetInt("CurrentBoat", 0);
    engine::Random::Seed(6);
    ASSERT_TRUE(test.Load("Game2Level"));
    test.Frames(1, kStep);
    ASSERT_TRUE(FlyToAPanel(test, 150)) << "stuck: " << Surroundings(test);
    ASSERT_TRUE(Shown(test, "Canvas/LevelComplete")) << "crashed: " << Surroundings(test);

    Vec3 at = test.Scene().FindByTag("Player")->transform.Position();
    char actual[80];
    std::snprintf(actual, sizeof actual, "the boat ended at {%.9g, %.9g, %.9g}", at.x, at.y, at.z);
    SCOPED_TRACE(actual);
    EXPECT_EQ(at.x, -0.499999702f);
    EXPECT_EQ(at.y, 0.596076012f);
    EXPECT_EQ(at.z, 951.184021f);
}

TEST(Game2Playthrough, EveryTrackCanBeSteeredThroughByBoatsOfEverySpeed) {
    // TOYBOX_PILOT_SEEDS widens the sweep when the tiles change (100 seeds passed for every speed).
    int seeds = getenv("TOYBOX_PILOT_SEEDS") ? atoi(getenv("TOYBOX_PILOT_SEEDS")) : 6;
    for (int boat : {0, 1, 3})
        for (uint32_t seed = 11; seed < 11u + static_cast<uint32_t>(seeds); ++seed) {
            SCOPED_TRACE("boat " + std::to_string(boat) + ", seed " + std::to_string(seed));
            TestEngine test;
            test.Get().Settings().SetInt("CurrentBoat", boat);
            engine::Random::Seed(seed);
            ASSERT_TRUE(test.Load("Game2Level"));
            test.Frames(1, kStep);
            ASSERT_TRUE(FlyToAPanel(test, 150)) << "stuck: " << Surroundings(test);
            EXPECT_TRUE(Shown(test, "Canvas/LevelComplete")) << "crashed: " << Surroundings(test);
        }
}

}  // namespace
