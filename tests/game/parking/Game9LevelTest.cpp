// The parking scene as a player meets it: from the main menu into the first lot with the tutorial
// hand, the moves against par and the stars, and the next-level button through every lot and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/ads/ScriptedAdService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/ParkingLot.h"
#include "game/parking/ParkingScore.h"
#include "tests/game/parking/ParkingPlay.h"
#include "tests/support/ScreenLayout.h"

namespace {

using parking_test::DragTruck;
using testing_support::TestEngine;

// Plays the parking scene by finger and reads the result from the HUD labels, the panels, the
// trucks' bodies and the settings. A press pushes a truck, a truck that gets out turns kinematic
// and counts as a move, and the last one brings up the complete panel, which grades the moves and
// keeps the best. The stored level chooses the lot, with layout 0 as the warm-up for a player who
// has nothing stored. Later tests measure label contrast and screen layout, and check the star
// grading without a scene.
constexpr const char* kLevelKey = "Game9ParkingJam";

// Layouts are padded to two digits: 3 gives "Game9Level03 copy" and the warm-up, layout 0,
// "Game9Level00 copy".
std::string Clone(int layout) {
    char name[32];
    std::snprintf(name, sizeof name, "Game9Level%02d copy", layout);
    return name;
}

class Game9Level : public ::testing::Test {
protected:
    void Open(int storedLevel) {
        auto service = std::make_unique<engine::ScriptedAdService>();
        // Borrowed before the move below empties `service`; the next Open replaces both the engine
        // and this pointer.
        ads = service.get();
        test = std::make_unique<TestEngine>(testing_support::TestEngineOptions{.ads = std::move(service)});
        // A level of 0 leaves the key unset, as on a first visit.
        if (storedLevel != 0) test->Get().Settings().SetInt(kLevelKey, storedLevel);
        ASSERT_TRUE(test->Load("Game9_ParkingJam"));
        test->Frames(2);
    }
    // Asks the generator each time because Next puts another lot in place. A lot or truck fetched
    // before that must not be used after it.
    engine::SceneObject* Lot() {
        return test->Object("LevelGenerator")
            ->GetComponent<game::LevelGeneratorGame9ParkingJam>()
            ->newlevelCar.Get();
    }
    // The index must name a truck of the current lot, as the result is dereferenced unchecked.
    // Indexes start at 0.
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
        // The drag ends when the body turns kinematic, which is the hand-over, or when it is
        // almost still after more than 20 checks. The count gives a truck time to get moving;
        // without it, one that has not started yet would pass for one that has stopped.
        DragTruck(*test, truck, toward, 120,
                  [&] { return body->IsKinematic() || (++held > 20 && body->Velocity().Length() < 0.01f); });
    }
    /// The tutorial lot's two moves: its first truck out to the right, then the second one up.
    void SolveTutorial() {
        // The order matters, since the first truck blocks the second. Each target keeps the
        // truck's own coordinate on the other axis, so the pull is straight along its way out. The
        // wait at the end leaves time for the complete panel.
        Drag(Truck(0), {1.5f, 0.3f, Truck(0).transform.Position().z});
        Drag(Truck(1), {Truck(1).transform.Position().x, 0.3f, 2.0f});
        test->Seconds(2.0);
    }
    int Best(int layout) { return test->Get().Settings().GetInt(game::ParkingScore::BestKey(layout)); }

    std::unique_ptr<TestEngine> test;
    engine::ScriptedAdService* ads = nullptr;
};

TEST_F(Game9Level, AFirstVisitFromTheMainMenuIsTheTutorialLotWithTheHand) {
    // Builds its own engine and does not use Open, because this visit has to come in through the
    // main menu with nothing stored. `ads` stays null here.
    test = std::make_unique<TestEngine>();
    ASSERT_TRUE(test->Load("MainMenu"));
    test->Frames(2);
    test->TapUi("Canvas/Buttons/Game9");
    test->Seconds(0.2);
    ASSERT_EQ(test->SceneName(), "Game9_ParkingJam");
    test->Frames(1);
    ASSERT_TRUE(Lot());
    EXPECT_EQ(Lot()->Name(), Clone(0)) << "nothing stored yet: entry 0";
    // The key now says 1 although layout 0 is on screen. That is why Next leads from the warm-up
    // to lot 2 further down, and why the label cannot simply show the stored number.
    EXPECT_EQ(test->Get().Settings().GetInt(kLevelKey), 1);
    EXPECT_EQ(Text("Hud/LevelText"), "WARM-UP") << "not level 1, which is another lot";
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 0 / PAR 2");
    EXPECT_TRUE(Shown("Tutorial/Hand")) << "the manager's default comes before the tutorial reads it";
    EXPECT_FALSE(Shown("Complete/LevelComplete"));
    EXPECT_FALSE(Shown("Complete/LevelRestart"));

    // A press on the blocked truck moves nothing and counts nothing.
    Drag(Truck(1), {Truck(1).transform.Position().x, 0.3f, 2.0f});
    // The attempt on the blocked truck must leave the count at 0, or the solution below would end
    // at 3 moves and miss the third star.
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 0 / PAR 2");
    SolveTutorial();
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 2 / PAR 2");
    ASSERT_TRUE(Shown("Complete/LevelComplete"));
    for (int star = 1; star <= 3; ++star)
        EXPECT_TRUE(Shown("Complete/LevelComplete/Star" + std::to_string(star)));
    // The best is filed under the layout played, 0, and not under the stored level, 1, which would
    // mix the warm-up's result with lot 1's.
    EXPECT_EQ(Best(0), 2) << "the warm-up keeps a best of its own";
    EXPECT_EQ(Best(1), 0);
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
    // The hand is destroyed, not just hidden, so the lookup itself gives null. Shown would
    // dereference that null and cannot be used here.
    EXPECT_EQ(test->Object("Tutorial/Hand"), nullptr) << "its animation's last event removed it";
}

TEST_F(Game9Level, NextLeadsThroughEveryLotAndBackToTheFirst) {
    Open(2);
    for (int level = 2; level <= 21; ++level) {
        // There are 20 numbered lots, so the step after 20 lands on 1. The pass for 21 checks that
        // wrap, and its Next then leads to lot 2 again.
        int expected = level > 20 ? 1 : level;
        SCOPED_TRACE(expected);
        ASSERT_EQ(Lot()->Name(), Clone(expected));
        EXPECT_EQ(Text("Hud/LevelText"), "LEVEL " + std::to_string(expected));
        // The panel is switched on by hand so that Next can be tapped without solving the lot.
        test->Object("Complete/LevelComplete")->SetActive(true);
        test->Frames(1);
        test->TapUi("Complete/LevelComplete/Next");
        test->Frames(2);
    }
    EXPECT_EQ(Lot()->Name(), Clone(2));
}

TEST_F(Game9Level, RetryReplaysTheSameLotFromItsStart) {
    Open(3);
    engine::SceneObject& truck = Truck(2);  // free to leave by the left
    Drag(truck, {-1.5f, 0.3f, truck.transform.Position().z});
    // Makes sure a move was counted first; otherwise the 0 after Retry would prove nothing.
    ASSERT_EQ(Text("Hud/MovesText"), "MOVES 1 / PAR 4");
    test->TapUi("Hud/Retry");
    test->Frames(2);
    EXPECT_EQ(Lot()->Name(), Clone(3));
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 0 / PAR 4");
    // Retry builds the lot again without touching the stored level, so leaving now would bring the
    // player back to this same lot.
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
    // A best under par (2) can only be a miscount, and gives way to a real result.
    for (Case c : {Case{0, 2}, Case{5, 2}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(c.storedBest);
        Open(1);
        // Open gives a fresh engine in each pass, so the old best is put in after it and before
        // the lot is solved in 2 moves. Nothing stored (0) and 5 both give way to 2, an equal 2
        // stays, and 1, being under par, is replaced although it is the smaller number.
        test->Get().Settings().SetInt(game::ParkingScore::BestKey(1), c.storedBest);
        SolveTutorial();
        ASSERT_TRUE(Shown("Complete/LevelComplete"));
        EXPECT_EQ(Best(1), c.kept);
    }
}

TEST(Game9Lots, PressingAnyTruckOfAnyLotPushesItTowardItsExit) {
    TestEngine test;  // one engine, the scene loaded again for each lot
    engine::Input& input = test.Get().GetInput();
    for (int layout = 0; layout <= 20; ++layout) {
        SCOPED_TRACE(layout);
        // Layout 0 comes up when nothing is stored, and loading it stores 1. It can be reached in
        // this shared engine because it is the first pass.
        if (layout > 0) test.Get().Settings().SetInt(kLevelKey, layout);
        ASSERT_TRUE(test.Load("Game9_ParkingJam"));
        test.Frames(2);
        for (engine::SceneObject* truck : test.Scene().FindAllByTag("Truck")) {
            SCOPED_TRACE(truck->Name());
            auto* body = truck->GetComponent<engine::Rigidbody>();
            // The finger goes down on the truck's centre and does not slide, so it gives no
            // direction of its own; the push has to come from the way the truck faces.
            engine::Vec2 finger = test.ScreenPoint(truck->transform.Position());
            input.QueuePointer(engine::PointerAction::Down, finger);
            test.Frames(2);  // the press, then one push with the finger held still
            // A truck faces its exit (its cab is at its front).
            EXPECT_GT(body->Velocity().Dot(truck->transform.Forward()), 0.0f);
            input.QueuePointer(engine::PointerAction::Up, finger);
            test.Frames(1);
            // The truck is stopped before the next one is pressed, so that it does not roll on
            // into the others and disturb their check.
            body->SetVelocity({});
        }
    }
}

TEST_F(Game9Level, EveryTruckThatLeavesIsAMoveHoweverShortOrLongThePress) {
    Open(1);
    // A flick: down, three frames of slide toward the exit, up; the truck coasts out by itself.
    engine::SceneObject& first = Truck(0);
    engine::Input& input = test->Get().GetInput();
    engine::Vec2 from = test->ScreenPoint(first.transform.Position());
    // The slide covers 0.6 units toward the exit, in steps of 0.2, 0.4 and 0.6 over the three
    // frames.
    engine::Vec2 to = test->ScreenPoint(first.transform.Position() + engine::Vec3{0.6f, 0, 0});
    input.QueuePointer(engine::PointerAction::Down, from);
    test->Frames(1);
    for (int i = 1; i <= 3; ++i) {
        input.QueuePointer(engine::PointerAction::Move, from + (to - from) * (static_cast<float>(i) / 3));
        test->Frames(1);
    }
    input.QueuePointer(engine::PointerAction::Up, to);
    test->Seconds(1.0);
    ASSERT_TRUE(first.GetComponent<engine::Rigidbody>()->IsKinematic()) << "the flick sent it out";
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 1 / PAR 2");

    // The last truck held on well past the complete panel: its move still counts.
    engine::SceneObject& last = Truck(1);
    // The condition is never true, so unlike the Drag helper this one does not let go at the
    // hand-over: the finger stays down for the whole length given, through the opening of the
    // panel.
    DragTruck(*test, last, {last.transform.Position().x, 0.3f, 2.0f}, 240, [] { return false; });
    ASSERT_TRUE(Shown("Complete/LevelComplete"));
    EXPECT_EQ(Text("Complete/LevelComplete/ResultText"), "2 MOVES, PAR 2\nBEST 2");
    EXPECT_EQ(Best(1), 2);
}

TEST_F(Game9Level, ATruckShovedOutWithoutAPressStillTakesAMove) {
    Open(1);
    engine::SceneObject& truck = Truck(0);
    auto* body = truck.GetComponent<engine::Rigidbody>();
    // The speed is set on the body itself and no pointer event is sent, so the move can only be
    // counted from the truck leaving, not from a press.
    body->SetVelocity(truck.transform.Forward() * 5.0f);  // as a bump from another truck would
    test->Seconds(1.0);
    ASSERT_TRUE(body->IsKinematic());
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 1 / PAR 2");
    // A second wait with the truck already out shows that it is not counted again on later frames.
    test->Seconds(1.0);
    EXPECT_EQ(Text("Hud/MovesText"), "MOVES 1 / PAR 2") << "once";
}

TEST_F(Game9Level, AResultUnderParIsACountingFaultAndIsNotStored) {
    Open(1);
    auto* score = test->Object("GameManager")->GetComponent<game::ParkingScore>();
    score->moves = 1;  // as a miscount would leave it
    // Switching the panel on by hand sets off the grading as a finished lot would, here with 1
    // move against a par of 2.
    test->Object("Complete/LevelComplete")->SetActive(true);
    test->Frames(1);
    EXPECT_EQ(Best(1), 0) << "nothing stored";
    EXPECT_EQ(test->Log().Matching("1 moves under par 2 on layout 1 not stored").size(), 1u);
    // The label has no BEST line, unlike after a real result, because there is no stored best to
    // show.
    EXPECT_EQ(Text("Complete/LevelComplete/ResultText"), "1 MOVES, PAR 2");
}

TEST_F(Game9Level, TheNextLevelsAdWaitsForTheFingerToLift) {
    Open(1);
    test->Object("Complete/LevelComplete")->SetActive(true);
    test->Frames(1);
    test->TapUi("Complete/LevelComplete/Next");
    test->Frames(2);
    ASSERT_EQ(Lot()->Name(), Clone(2));
    // A drag begins on the new lot, and the advertisement loads under it.
    engine::SceneObject& truck = Truck(0);
    auto* body = truck.GetComponent<engine::Rigidbody>();
    engine::Input& input = test->Get().GetInput();
    engine::Vec2 finger = test->ScreenPoint(truck.transform.Position());
    input.QueuePointer(engine::PointerAction::Down, finger);
    test->Frames(2);
    // The scripted service holds the request back until told to finish it, which lets the test
    // place the end of loading under a finger that is already down. The 1 says that exactly one
    // load was waiting.
    ASSERT_EQ(ads->CompleteLoads(), 1);
    test->Frames(10);
    EXPECT_EQ(ads->Showing(), nullptr) << "not while the finger is down";
    // By now the truck may have left the lot or may still be rolling; either shows that the loaded
    // advertisement did not cut the drag short.
    EXPECT_TRUE(body->IsKinematic() || body->Velocity().Length() > 0.1f) << "the drag goes on";
    input.QueuePointer(engine::PointerAction::Up, finger);
    test->Frames(1);
    EXPECT_NE(ads->Showing(), nullptr) << "shown as the finger lifts";
}

// Blends `top` over `below` by the alpha of `top`: white at alpha 0.5 over black gives 0.5 in each
// channel. The alpha of `below` is ignored and the result is opaque, so `below` has to be opaque
// already.
engine::Color Over(engine::Color top, engine::Color below) {
    auto mix = [&](float a, float b) { return a * top.a + b * (1 - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

// Undoes the sRGB curve of each channel, then weights them by how bright the eye finds them. The
// weights add up to 1, so black gives 0 and white 1 for channels from 0 to 1.
float RelativeLuminance(engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The lighter colour goes on top whichever argument it is, so the order does not matter and the
// result is at least 1. Black against white gives 1.05 / 0.05, or 21. The added 0.05 also keeps
// black from causing a division by zero.
float Contrast(engine::Color a, engine::Color b) {
    float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The moves label was pale yellow straight on the sand, 1.14 : 1. (The pause panel is the one
// every level shares, and is judged with theirs.)
TEST_F(Game9Level, EveryLabelOfTheHudAndPanelsReadsAtFourAndAHalfToOneAgainstItsPlate) {
    Open(5);
    int labels = 0;
    // The lot is not solved, so the complete panel's labels are hidden at this point. They are
    // judged all the same, because the walk covers objects whether or not they show.
    for (engine::SceneObject* object : test->Scene().Objects()) {
        auto* label = object->GetComponent<engine::TextLabel>();
        if (!label || !(object->Path().starts_with("Hud/") || object->Path().starts_with("Complete/")))
            continue;
        ++labels;
        SCOPED_TRACE(object->Path());
        const engine::Image* plate = nullptr;
        // Climbs from the label itself toward the root and stops at the nearest object with an
        // image, which is taken as the label's background.
        for (const engine::SceneObject* at = object; at && !plate; at = at->Parent())
            plate = at->GetComponent<engine::Image>();
        ASSERT_NE(plate, nullptr) << "drawn straight on the scenery";
        // A see-through plate is judged over whichever of black and white reads worse.
        for (engine::Color behind : {engine::Color::Black(), engine::Color::White()}) {
            // The plate is blended first, giving an opaque colour, and the label is then blended
            // over that, so a see-through label is judged as it would be drawn.
            engine::Color back = Over(plate->color, behind);
            EXPECT_GE(Contrast(Over(label->color, back), back), 4.5f);
        }
    }
    // The count keeps the loop from passing with labels missed, for instance after a path is
    // renamed. A new label in the HUD or the panels has to be added to this number.
    EXPECT_EQ(labels, 15) << "the HUD's four and the two panels' eleven";
}

// The tallest lot on screens held either way: on screen whole, clear of every HUD element, and
// held sideways its long side along the screen's (the lot shown turned, beside the HUD's column).
TEST(Game9Layout, TheLotKeepsClearOfTheHudAtEveryShape) {
    for (engine::Vec2 screen :
         {engine::Vec2{720, 1280}, {1080, 2400}, {1440, 3200}, {2400, 1080}, {1280, 720}, {1440, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        TestEngine test({.screenSize = screen});
        test.Get().Settings().SetInt(kLevelKey, 20);  // 5 x 7, the tallest lot
        ASSERT_TRUE(test.Load("Game9_ParkingJam"));
        test.Frames(1);
        auto* generator = test.Object("LevelGenerator")->GetComponent<game::LevelGeneratorGame9ParkingJam>();
        // `lotSize` lies flat on the ground: its x runs along world x and its y along world z. The
        // corners below are taken half a size either side of the origin.
        engine::Vec2 size = generator->newlevelCar->GetComponent<game::ParkingLot>()->lotSize;
        // Both start at the opposite extreme, so that the corners pull them in to the smallest box
        // around the lot.
        engine::Vec2 low{screen.x, screen.y}, high{0, 0};
        for (float x : {-size.x / 2, size.x / 2})
            for (float z : {-size.y / 2, size.y / 2}) {
                // All four corners are projected because the lot may be shown turned, and then no
                // given corner can be counted on to be the lowest or leftmost on screen.
                engine::Vec2 corner = test.ScreenPoint({x, 0, z});
                low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
                high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
            }
        engine::ScreenRect lot{low, high - low};
        EXPECT_GE(low.x, 0.0f);
        EXPECT_GE(low.y, 0.0f);
        EXPECT_LE(high.x, screen.x);
        EXPECT_LE(high.y, screen.y);
        for (const char* hud : {"Hud/LevelText", "Hud/MovesText", "Hud/Hint", "Hud/Retry", "Paused/Pause"})
            EXPECT_GE(testing_support::Gap(lot, testing_support::RectOf(test, hud)), 0.0f) << hud;
        // The limit works out at a width of 1.6 times the height. 1280 x 720 (1.78) and 2400 x
        // 1080 (2.22) pass it and must show the lot lying down; 1440 x 1080 (1.33) is wider than
        // tall but falls short, so there the lot stands upright as on the tall screens.
        if (screen.x >= 2 * screen.y * 0.8f)  // 16:9 and wider, held sideways
            EXPECT_GT(lot.size.x, lot.size.y) << "the lot's long side runs along the screen's";
        else
            EXPECT_LT(lot.size.x, lot.size.y);
    }
}

TEST(ParkingScore, StarsGradeTheMovesAgainstPar) {
    struct Case {
        int moves, par, stars;
    };
    // Par or fewer earns three stars, up to two moves over par earns two, and anything beyond
    // earns one. The cases at par 10 show that the margin is a fixed two moves and does not grow
    // with par: 12 still gets two stars and 13 gets one.
    for (Case c : {Case{2, 2, 3}, Case{1, 2, 3}, Case{3, 2, 2}, Case{4, 2, 2}, Case{5, 2, 1}, Case{12, 10, 2},
                   Case{13, 10, 1}}) {
        SCOPED_TRACE(std::to_string(c.moves) + " against " + std::to_string(c.par));
        EXPECT_EQ(game::ParkingScore::StarsFor(c.moves, c.par), c.stars);
    }
}

}  // namespace
