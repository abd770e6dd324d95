// The parking scene as a player meets it: from the main menu into the first lot with the tutorial
// hand, the moves against par and the stars, and the next-level button through every lot and back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/ScriptedAdService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/ParkingScore.h"
#include "tests/game/parking/ParkingPlay.h"

namespace {

using parking_test::DragTruck;
using testing_support::TestEngine;

constexpr const char* kLevelKey = "Game9ParkingJam";

std::string Clone(int layout) {
    char name[32];
    std::snprintf(name, sizeof name, "Game9Level%02d copy", layout);
    return name;
}

class Game9Level : public ::testing::Test {
protected:
    void Open(int storedLevel) {
        auto service = std::make_unique<engine::ScriptedAdService>();
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.ads = std::move(service)});
        if (storedLevel != 0) test->Get().Settings().SetInt(kLevelKey, storedLevel);
        ASSERT_TRUE(test->Load("Game9_ParkingJam"));
        test->Frames(2);
    }
    engine::SceneObject* Lot() {
        return test->Object("LevelGenerator")
            ->GetComponent<game::LevelGeneratorGame9ParkingJam>()
            ->newlevelCar.Get();
    }
    engine::SceneObject& Truck(int index) {
        return *Lot()->FindDescendant("Trucks/Truck" + std::to_string(index));
    }
    std::string Text(const std::string& path) {
        return test->Object(path)->GetComponent<engine::TextLabel>()->text;
    }
    bool Shown(const std::string& path) { return test->Object(path)->ActiveInHierarchy(); }
    /// Drags a truck toward world x or z `toward` (the finger held there) until it is handed over
    /// or stops.
    void Drag(engine::SceneObject& truck, engine::Vec3 toward) {
        auto* body = truck.GetComponent<engine::Rigidbody>();
        int held = 0;
        DragTruck(*test, truck, toward, 120,
                  [&] { return body->IsKinematic() || (++held > 20 && body->Velocity().Length() < 0.01f); });
    }
    /// The tutorial lot's two moves: its first truck out to the right, then the second one up.
    void SolveTutorial() {
        Drag(Truck(0), {1.5f, 0.3f, 0.5f});
        Drag(Truck(1), {Truck(1).transform.Position().x, 0.3f, 1.5f});
        test->Seconds(2.0);
    }

    std::unique_ptr<TestEngine> test;
};

TEST_F(Game9Level, AFirstVisitFromTheMainMenuIsTheTutorialLotWithTheHand) {
    test = std::make_unique<TestEngine>();
    ASSERT_TRUE(test->Load("MainMenu"));
    test->Frames(2);
    test->TapUi("Canvas/Buttons/Game9");
    test->Seconds(0.2);
    ASSERT_EQ(test->SceneName(), "Game9_ParkingJam");
    test->Frames(1);
    ASSERT_TRUE(Lot());
    EXPECT_EQ(Lot()->Name(), Clone(0)) << "nothing stored yet: entry 0";
    EXPECT_EQ(test->Get().Settings().GetInt(kLevelKey), 1);
    EXPECT_EQ(Text("Hud/LevelText"), "LEVEL 1");
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 0 / PAR 2");
    EXPECT_TRUE(Shown("Tutorial/Hand")) << "the manager's default comes before the tutorial reads it";
    EXPECT_FALSE(Shown("Complete/LevelComplete"));
    EXPECT_FALSE(Shown("Complete/LevelRestart"));

    // A press on the blocked truck moves nothing and counts nothing.
    Drag(Truck(1), {Truck(1).transform.Position().x, 0.3f, 1.5f});
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 0 / PAR 2");
    SolveTutorial();
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 2 / PAR 2");
    ASSERT_TRUE(Shown("Complete/LevelComplete"));
    for (int star = 1; star <= 3; ++star)
        EXPECT_TRUE(Shown("Complete/LevelComplete/Star" + std::to_string(star)));
    EXPECT_EQ(test->Get().Settings().GetInt(game::ParkingScore::BestKey(1)), 2);
    EXPECT_EQ(Text("Complete/LevelComplete/ResultText"), "2 MOVES, PAR 2\nBEST 2");

    test->TapUi("Complete/LevelComplete/Next");
    test->Frames(2);
    EXPECT_EQ(Lot()->Name(), Clone(2));
    EXPECT_EQ(Text("Hud/LevelText"), "LEVEL 2");
    EXPECT_FALSE(Shown("Tutorial/Hand"));
}

TEST_F(Game9Level, TheHandShowsOnLevelOneOnlyAndGoesWhenItsAnimationEnds) {
    for (int level : {1, 2, 20}) {
        SCOPED_TRACE(level);
        Open(level);
        EXPECT_EQ(Lot()->Name(), Clone(level));
        EXPECT_EQ(Shown("Tutorial/Hand"), level == 1);
    }
    Open(1);
    test->Seconds(7.0);
    EXPECT_EQ(test->Object("Tutorial/Hand"), nullptr) << "its animation's last event removed it";
}

TEST_F(Game9Level, NextLeadsThroughEveryLotAndBackToTheFirst) {
    Open(2);
    for (int level = 2; level <= 21; ++level) {
        int expected = level > 20 ? 1 : level;
        SCOPED_TRACE(expected);
        ASSERT_EQ(Lot()->Name(), Clone(expected));
        EXPECT_EQ(Text("Hud/LevelText"), "LEVEL " + std::to_string(expected));
        test->Object("Complete/LevelComplete")->SetActive(true);
        test->Frames(1);
        test->TapUi("Complete/LevelComplete/Next");
        test->Frames(2);
    }
    EXPECT_EQ(Lot()->Name(), Clone(2));
}

TEST_F(Game9Level, RetryReplaysTheSameLotFromItsStart) {
    Open(3);
    engine::SceneObject& truck = Truck(0);
    Drag(truck, {-1.5f, 0.3f, truck.transform.Position().z});
    ASSERT_EQ(Text("Hud/MovesText"), "MOVES 1 / PAR 3");
    test->TapUi("Hud/Retry");
    test->Frames(2);
    EXPECT_EQ(Lot()->Name(), Clone(3));
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 0 / PAR 3");
    EXPECT_EQ(test->Get().Settings().GetInt(kLevelKey), 3);
    EXPECT_FALSE(Shown("Complete/LevelRestart")) << "the restart panel itself never shows";
}

TEST_F(Game9Level, PauseStopsTheLotAndLeadsToTheMainMenu) {
    Open(4);
    test->TapUi("Paused/Pause");
    ASSERT_TRUE(Shown("Paused/Panel"));
    test->TapUi("Paused/Panel/Card/Menu");
    test->Seconds(0.3);
    EXPECT_EQ(test->SceneName(), "MainMenu");
}

TEST_F(Game9Level, TheBestResultIsTheFewestMovesEver) {
    struct Case {
        int storedBest;
        int kept;
    };
    for (Case c : {Case{0, 2}, Case{5, 2}, Case{1, 1}}) {
        SCOPED_TRACE(c.storedBest);
        Open(1);
        test->Get().Settings().SetInt(game::ParkingScore::BestKey(1), c.storedBest);
        SolveTutorial();
        ASSERT_TRUE(Shown("Complete/LevelComplete"));
        EXPECT_EQ(test->Get().Settings().GetInt(game::ParkingScore::BestKey(1)), c.kept);
    }
}

TEST(ParkingScore, StarsGradeTheMovesAgainstPar) {
    struct Case {
        int moves, par, stars;
    };
    for (Case c :
         {Case{2, 2, 3}, Case{1, 2, 3}, Case{3, 2, 2}, Case{4, 2, 1}, Case{15, 10, 2}, Case{16, 10, 1}}) {
        SCOPED_TRACE(std::to_string(c.moves) + " against " + std::to_string(c.par));
        EXPECT_EQ(game::ParkingScore::StarsFor(c.moves, c.par), c.stars);
    }
}

}  // namespace
