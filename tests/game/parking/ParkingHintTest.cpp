// The Hint button: the game's own solver agrees with the level tool on every lot's par, and a
// player who does nothing but follow the arrow empties a lot in exactly par moves.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/LotSolver.h"
#include "game/parking/ParkingHint.h"
#include "game/parking/ParkingLot.h"
#include "game/parking/ParkingScore.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Loads the game scene on the chosen layout and returns the lot the generator built. The layout
// number goes into the settings before the load, so that the generator finds it when the scene
// starts; layout 0 writes nothing and relies on the setting being absent. The lot belongs to the
// scene just loaded, so a test that loads again must take the new reference.
game::ParkingLot& OpenLot(TestEngine& test, int layout) {
    if (layout > 0) test.Get().Settings().SetInt("Game9ParkingJam", layout);
    EXPECT_TRUE(test.Load("Game9_ParkingJam"));
    // The frames let the scene start and the generator set newlevelCar, which is read below.
    test.Frames(2);
    auto* generator = test.Object("LevelGenerator")->GetComponent<game::LevelGeneratorGame9ParkingJam>();
    return *generator->newlevelCar->GetComponent<game::ParkingLot>();
}

TEST(ParkingHint, TheGamesSolverFindsTheLevelToolsParOnEveryLot) {
    std::ifstream file(std::string(TOYBOX_SOURCE_DIR) + "/tests/game/parking/fixtures/Game9Plans.json");
    int layout = 0;
    TestEngine test;  // one engine, the scene loaded again for each lot
    // The fixture's order matters: the first entry is checked against layout 0, the second against
    // layout 1, and so on.
    for (const nlohmann::json& entry : nlohmann::json::parse(file)) {
        SCOPED_TRACE(entry["template"].get<std::string>());
        game::ParkingLot& lot = OpenLot(test, layout++);
        game::LotSolver solver(lot.Grid());
        auto plan = solver.Solve(lot.StateNow());
        // A missing plan ends the test here, before the dereference below. Each entry of the plan
        // counts as one move, so its length is compared with par.
        ASSERT_TRUE(plan);
        EXPECT_EQ(static_cast<int>(plan->size()), entry["par"].get<int>());
        // The par stored with the lot is a separate number from the solver's result, and both have
        // to match the fixture.
        EXPECT_EQ(lot.par, entry["par"].get<int>());
    }
}

/// Taps Hint, then drags from the arrow's tail to its head and holds until the lot is still.
void FollowOneHint(TestEngine& test, game::ParkingLot& lot) {
    test.TapUi("Hud/Hint");
    test.Frames(1);
    engine::SceneObject* arrow = test.Object("HintArrow");
    ASSERT_TRUE(arrow->ActiveInHierarchy()) << "a hint shows";
    // Both ends are read before the press, because the arrow is hidden once its truck moves.
    engine::Vec2 from = test.ScreenPoint(arrow->FindDescendant("Tail")->transform.Position());
    engine::Vec2 to = test.ScreenPoint(arrow->FindDescendant("Head")->transform.Position());
    engine::Input& input = test.Get().GetInput();
    input.QueuePointer(engine::PointerAction::Down, from);
    test.Frames(1);
    for (int i = 1; i <= 6; ++i) {
        // Slides in sixths of the way: a 60-pixel drag advances 10 pixels a frame and the sixth
        // move lands exactly on the head.
        input.QueuePointer(engine::PointerAction::Move, from + (to - from) * (static_cast<float>(i) / 6));
        test.Frames(1);
    }
    // Empty slots and kinematic trucks are passed over: a truck handed to its exit drive is
    // kinematic and must not prolong the wait.
    auto still = [&] {
        for (const auto& truck : lot.trucks) {
            auto* body = truck ? truck->GetComponent<engine::Rigidbody>() : nullptr;
            if (body && !body->IsKinematic() && body->Velocity().Length() > 0.01f) return false;
        }
        return true;
    };
    // The finger is still down here. The first 20 frames run regardless, since a truck that has
    // not yet picked up speed would pass for one at rest; 120 frames is the limit.
    for (int frame = 0; frame < 120 && (frame < 20 || !still()); ++frame)
        test.Frames(1);
    input.QueuePointer(engine::PointerAction::Up, to);
    test.Frames(1);
    EXPECT_FALSE(arrow->ActiveInHierarchy()) << "the hinted truck moved";
}

TEST(ParkingHint, FollowingTheHintsAloneEmptiesTheLotAtPar) {
    for (int layout : {1, 10, 20}) {
        SCOPED_TRACE(layout);
        TestEngine test;
        game::ParkingLot& lot = OpenLot(test, layout);
        auto* score = test.Object("GameManager")->GetComponent<game::ParkingScore>();
        // An ASSERT inside FollowOneHint only leaves that function, so the loop checks for a fatal
        // failure itself. With par hints at most, one wasted move leaves a truck behind and the
        // panel check below fails.
        for (int hint = 0; hint < lot.par && !::testing::Test::HasFatalFailure(); ++hint)
            FollowOneHint(test, lot);
        // The panel appears about 1.5 s after the last exit, so 2 s leaves half a second to spare.
        test.Seconds(2.0);
        ASSERT_TRUE(test.Object("Complete/LevelComplete")->ActiveInHierarchy());
        EXPECT_EQ(score->moves, lot.par);
        EXPECT_TRUE(test.Object("Complete/LevelComplete/Star3")->ActiveSelf());
    }
}

// A truck backed across the centre line is pushed away from its exit by a press: the hint's drag
// crosses the line, and following it takes the truck out.
TEST(ParkingHint, ForATruckOnTheFarSideTheArrowCrossesTheCentreLine) {
    TestEngine test;
    game::ParkingLot& lot = OpenLot(test, 1);
    engine::SceneObject& truck = *lot.trucks[0];
    engine::Vec3 at = truck.transform.Position();
    engine::Input& input = test.Get().GetInput();
    input.QueuePointer(engine::PointerAction::Down, test.ScreenPoint(at));
    test.Frames(1);
    input.QueuePointer(engine::PointerAction::Move, test.ScreenPoint({-1.5f, at.y, at.z}));
    // The finger holds long enough for the truck to cross x = 0; the half second after the release
    // lets it settle before the hint is asked for.
    test.Seconds(1.5);
    input.QueuePointer(engine::PointerAction::Up, test.ScreenPoint({-1.5f, at.y, at.z}));
    test.Seconds(0.5);
    ASSERT_LT(truck.transform.Position().x, 0.0f) << "backed across the line";
    test.TapUi("Hud/Hint");
    test.Frames(1);
    engine::SceneObject* arrow = test.Object("HintArrow");
    ASSERT_TRUE(arrow->ActiveInHierarchy());
    EXPECT_LT(arrow->FindDescendant("Tail")->transform.Position().x, 0.0f) << "press the truck where it is";
    EXPECT_GT(arrow->FindDescendant("Head")->transform.Position().x, 0.0f) << "and drag across the line";
    // This taps Hint a second time with the arrow already showing; the arrow has to stay visible
    // through that, as the helper asserts it.
    FollowOneHint(test, lot);
    EXPECT_TRUE(truck.GetComponent<engine::Rigidbody>()->IsKinematic()) << "it went out by its exit";
}

TEST(ParkingHint, TheArrowStaysUntilItsTruckMoves) {
    TestEngine test;
    game::ParkingLot& lot = OpenLot(test, 10);
    test.TapUi("Hud/Hint");
    test.Seconds(1.0);
    auto* hint = test.Object("GameManager")->GetComponent<game::ParkingHint>();
    // hintTruck is an index into the lot's trucks, negative when there is no hint. The truck
    // picked below is index 1 if the hint is for 0, otherwise index 0, so it is never the hinted
    // one.
    ASSERT_GE(hint->hintTruck, 0);
    EXPECT_TRUE(test.Object("HintArrow")->ActiveInHierarchy()) << "nothing moved: the hint stays";
    // Another truck pressed and held without moving changes nothing either.
    engine::SceneObject* other = lot.trucks[static_cast<size_t>(hint->hintTruck == 0 ? 1 : 0)].Get();
    engine::Input& input = test.Get().GetInput();
    engine::Vec2 at = test.ScreenPoint(other->transform.Position());
    // Press and release fall on the same point, so the drag has no length.
    input.QueuePointer(engine::PointerAction::Down, at);
    input.QueuePointer(engine::PointerAction::Up, at);
    test.Frames(2);
    EXPECT_TRUE(test.Object("HintArrow")->ActiveInHierarchy());
}

}  // namespace
