// The runner showrooms, played through their buttons: the Game 2 menu scene itself, and the Game 3
// twin with its level's truck generator on small scratch scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "game/runners/CarGeneratorGame3.h"
#include "game/runners/Showroom.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec3;
using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// The order matters: a boat's place here is the index kept under "CurrentBoat", from 0 for Dolphin
// to 9 for Wahoo, and kHeldSpeeds runs parallel to it. The names serve both as label texts and as
// object names under the stand.
const std::vector<std::string> kBoats = {"Dolphin", "Marlin",   "Barracuda", "Hammerhead", "Manta",
                                         "Orca",    "Stingray", "Swordfish", "Tarpon",     "Wahoo"};

// The path must lead to an object with a TextLabel, since the result is used without a check.
std::string Text(TestEngine& test, std::string_view path) {
    return test.Object(path)->GetComponent<engine::TextLabel>()->text;
}

// The models standing on the stand once the frame's removals are done.
std::vector<std::string> ModelsOnStand(TestEngine& test) {
    std::vector<std::string> names;
    // Children with other names are skipped, so whatever else hangs on the stand does not disturb
    // the result. Two boats standing there at once would give two names and fail the comparisons
    // with a one-name list.
    for (engine::SceneObject* child : test.Object("Stand")->Children())
        if (std::find(kBoats.begin(), kBoats.end(), child->Name()) != kBoats.end())
            names.push_back(child->Name());
    return names;
}

// Counts over the whole list of clips played, not since the last call, so a test expects 1 after
// its first tap and 2 after its second.
long Clicks(TestEngine& test) {
    auto clips = test.Audio().ClipNames();
    return std::count(clips.begin(), clips.end(), "button_click");
}

// Nothing is put into the store here, so the menu has to supply the values itself. For the coins
// and the boat Has is asked too, because reading back a 0 would not by itself prove that the key
// was written.
TEST(ManagerMenu2, FirstRunStoresTheDefaultsAndShowsBoatZeroTurnedOnTheStand) {
    TestEngine test;
    ASSERT_TRUE(test.Load("Game2Menu"));
    test.Frames(1);
    engine::SettingsStore& store = test.Get().Settings();
    EXPECT_EQ(store.GetInt("levelTruckGame2"), 1);
    EXPECT_TRUE(store.Has("CoinGame2"));
    EXPECT_TRUE(store.Has("CurrentBoat"));
    EXPECT_EQ(store.GetInt("CoinGame2"), 0);
    EXPECT_EQ(store.GetInt("CurrentBoat"), 0);
    EXPECT_EQ(Text(test, "Canvas/Coins/Count"), "0");
    EXPECT_EQ(Text(test, "Canvas/Level/Number"), "1");
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Dolphin");

    ASSERT_EQ(ModelsOnStand(test), std::vector<std::string>{"Dolphin"});
    engine::SceneObject& model = *test.Object("Stand/Dolphin");
    Vec3 stand = test.Object("Stand")->transform.Position();
    // The model stands one unit above the stand's own position and is turned 40 degrees about the
    // vertical axis, unlike the Game 3 twin, which leaves its models unturned.
    EXPECT_EQ(model.transform.Position(), (stand + Vec3{0, 1, 0}));
    EXPECT_NEAR(model.transform.EulerAngles().y, 40, 1e-3f);
    EXPECT_NEAR(model.transform.EulerAngles().x, 0, 1e-3f);
}

// The two ends behave differently. Right from index 9 goes to 0, while left from 0 stays at 0 and
// still counts as a click with its sound, its log line and a freshly built model.
TEST(ManagerMenu2, PagingRightWrapsFromTheLastBoatAndLeftStopsAtTheFirst) {
    TestEngine test;
    // The three values are stored before the load, because the menu reads them when it opens. All
    // differ from the first-run defaults, so a menu that overwrote them would be noticed.
    test.Get().Settings().SetInt("CurrentBoat", 9);
    test.Get().Settings().SetInt("CoinGame2", 41);
    test.Get().Settings().SetInt("levelTruckGame2", 17);
    ASSERT_TRUE(test.Load("Game2Menu"));
    test.Frames(1);
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Wahoo");
    EXPECT_EQ(Text(test, "Canvas/Coins/Count"), "41");
    EXPECT_EQ(Text(test, "Canvas/Level/Number"), "17");

    test.TapUi("Canvas/ButtonRight");
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Dolphin");
    EXPECT_EQ(ModelsOnStand(test), std::vector<std::string>{"Dolphin"});
    // Paging logs the index it arrives at, so the last line is "0" for Dolphin, and it is "0"
    // again after the left tap that stays there.
    EXPECT_EQ(test.Log().Lines().back(), "0");
    EXPECT_EQ(Clicks(test), 1);

    // Kept for its address alone. The tap is expected to replace this object, so the pointer must
    // not be followed afterwards.
    engine::SceneObject* before = test.Object("Stand/Dolphin");
    test.TapUi("Canvas/ButtonLeft");
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Dolphin");
    EXPECT_EQ(ModelsOnStand(test), std::vector<std::string>{"Dolphin"});
    EXPECT_NE(test.Object("Stand/Dolphin"), before) << "the first boat is put back, not left alone";
    EXPECT_EQ(test.Log().Lines().back(), "0");
    EXPECT_EQ(Clicks(test), 2);

    // Three steps right from index 0 reach 3, Hammerhead, and one step left gives 2, Barracuda.
    // This also shows that left does step back when it is not at the first boat.
    for (int i = 0; i < 3; ++i)
        test.TapUi("Canvas/ButtonRight");
    test.TapUi("Canvas/ButtonLeft");
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Barracuda");
    EXPECT_EQ(ModelsOnStand(test), std::vector<std::string>{"Barracuda"});
    // Paging never writes the store; only the start button does.
    EXPECT_EQ(test.Get().Settings().GetInt("CurrentBoat"), 9);
}

TEST(ManagerMenu2, StartStoresTheBoatOnShowAndTheMenuOpensOnItNextTime) {
    TestEngine test;
    ASSERT_TRUE(test.Load("Game2Menu"));
    test.Frames(1);
    test.TapUi("Canvas/ButtonRight");
    test.TapUi("Canvas/ButtonRight");
    // The tap is spelled out here so that exactly one frame runs after the release, and the checks
    // can tell what happened within it. The centre is taken beforehand because both pointer events
    // need the same spot.
    engine::Vec2 start =
        test.Object("Canvas/ButtonStart")->GetComponent<engine::UiRect>()->GetScreenRect().Center();
    test.Get().GetInput().QueuePointer(engine::PointerAction::Down, start);
    test.Frames(1);
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, start);
    test.Frames(1);
    // Stored in the frame of the click, and the level follows at the end of that same frame.
    EXPECT_EQ(test.Get().Settings().GetInt("CurrentBoat"), 2);
    EXPECT_EQ(test.SceneName(), "Game2Level");

    // The menu is loaded again in the same engine, so the stored 2 is still there and the menu
    // opens on the third boat instead of the first.
    ASSERT_TRUE(test.Load("Game2Menu"));
    test.Frames(1);
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Barracuda");
}

// An index of 25 with ten boats is brought down to 9. The step right then has to reach Dolphin,
// which shows that the menu's own index was corrected and not merely the model chosen for display.
TEST(ManagerMenu2, AStoredBoatTheShowroomNoLongerHoldsOpensOnTheLastOne) {
    TestEngine test;
    test.Get().Settings().SetInt("CurrentBoat", 25);
    ASSERT_TRUE(test.Load("Game2Menu"));
    test.Frames(1);
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Wahoo");
    test.TapUi("Canvas/ButtonRight");
    EXPECT_EQ(Text(test, "Canvas/BoatName"), "Dolphin");
}

// The menu and the level each have their own list of templates, tied together by position alone:
// index 1 is Tipper in the showroom and DriveTipper on the track. Reordering one list without the
// other would start the level with the wrong truck.
class Game3Showroom : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("templates/Hauler.json", R"({"name": "Hauler"})");
        content.Write("templates/Tipper.json", R"({"name": "Tipper"})");
        content.Write("templates/DriveHauler.json", R"({"name": "DriveHauler", "tag": "Player"})");
        content.Write("templates/DriveTipper.json", R"({"name": "DriveTipper", "tag": "Player"})");
        content.Write("scenes/Menu3.json", R"({"objects": [
            {"name": "Stand", "position": [2, 0, 5]},
            {"name": "Name", "components": [{"type": "TextLabel"}]},
            {"name": "Coins", "components": [{"type": "TextLabel"}]},
            {"name": "Level", "components": [{"type": "TextLabel"}]},
            {"name": "Menu", "components": [{"type": "ButtonManagerMenu3", "coinText": "Coins", "levelCaunt": "Level",
                "carName": "Name", "_buildPoint": "Stand", "_levelMenuGame3": ["Hauler", "Tipper"]}]}]})");
        // The scene has to bear this name, as it is the one StartLevelGame3 leads to. The driving
        // templates carry the tag Player, by which the test looks up the finished truck.
        content.Write("scenes/Game3Level.json", R"({"objects": [
            {"name": "Point", "position": [0, 3, -4]},
            {"name": "Trucks", "components": [{"type": "CarGeneratorGame3", "_buildPoint": "Point",
                "_levelCar": ["DriveHauler", "DriveTipper"]}]}]})");
    }
    ScratchContent content;
};

// The coins are stored beforehand and must survive the opening of the menu, while the level is
// left out and must be filled in as 1.
TEST_F(Game3Showroom, ShowsTrucksSquareToTheAxesAndStartsTheLevelWithTheTruckOnShow) {
    TestEngine test({.content = content.Root()});
    test.Get().Settings().SetInt("CoinGame3", 5);
    ASSERT_TRUE(test.Load("Menu3"));
    test.Frames(1);
    EXPECT_EQ(test.Get().Settings().GetInt("levelTruckGame3"), 1);
    EXPECT_TRUE(test.Get().Settings().Has("CurrentTruck"));
    EXPECT_EQ(Text(test, "Coins"), "5");
    EXPECT_EQ(Text(test, "Level"), "1");
    engine::SceneObject& model = *test.Object("Stand/Hauler");
    // The stand is at (2, 0, 5) and the model one unit higher, as in the Game 2 menu, but here
    // without any turn.
    EXPECT_EQ(model.transform.Position(), (Vec3{2, 1, 5}));
    EXPECT_EQ(model.transform.Rotation(), engine::Quat::Identity());

    // The scratch scene has no buttons, so the menu's methods are called directly. The reference
    // belongs to Menu3 and must not be used once the frame below has changed the scene.
    auto& menu = *test.Object("Menu")->GetComponent<game::ButtonManagerMenu3>();
    menu.RightMenuArena();
    menu.StartLevelGame3();
    EXPECT_EQ(test.Get().Settings().GetInt("CurrentTruck"), 1);
    // The level builds the truck on creation: it stands at its point before any scene start.
    test.Frames(1);
    ASSERT_EQ(test.SceneName(), "Game3Level");
    auto& generator = *test.Object("Trucks")->GetComponent<game::CarGeneratorGame3>();
    ASSERT_TRUE(generator.newlevelCar);
    EXPECT_EQ(generator.newlevelCar->Name(), "DriveTipper copy");
    EXPECT_EQ(generator.newlevelCar->Parent(), test.Object("Point"));
    // The truck takes the point's position as it is, without the extra unit of height that the
    // showroom adds.
    EXPECT_EQ(generator.newlevelCar->transform.Position(), (Vec3{0, 3, -4}));
    EXPECT_EQ(test.Scene().FindByTag("Player"), generator.newlevelCar.Get());
}

}  // namespace

namespace {

using testing_support::Gap;
using testing_support::MeshRectOf;
using testing_support::RectOf;

// World units a second while the screen is held, boat by boat, rounded.
constexpr int kHeldSpeeds[] = {36, 25, 36, 20, 25, 20, 36, 20, 25, 25};

// Weighs the channels by how bright they look to the eye. The weights add up to 1, so black gives
// 0 and white gives 1; alpha plays no part.
float Luminance(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The boat once stood under the paging arrows, its name was white on the white pedestal and PLAY
// sat 6 px above "Back to menu".
TEST(Game2MenuLayout, EveryBoatStandsClearOfTheButtonsWithItsNameAndSpeedReadableOnEveryScreen) {
    // Tall, nearly square and wide screens are mixed, because a layout that fits one shape can
    // push the boat into the controls on another.
    const engine::Vec2 screens[] = {{720, 1280},  {1080, 2400}, {1440, 3200},
                                    {1536, 2048}, {1920, 1080}, {2400, 1080}};
    const char* controls[] = {"Canvas/ButtonLeft", "Canvas/ButtonRight", "Canvas/BoatName",
                              "Canvas/BoatSpeed",  "Canvas/ButtonStart", "Canvas/Back"};
    for (engine::Vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        TestEngine test({.screenSize = screen});
        ASSERT_TRUE(test.Load("Game2Menu"));
        test.Frames(1);
        // The shorter side counts as 1080 reference pixels. On 720 x 1280 one of them is 2/3 of a
        // real pixel, so the gap of 30 becomes 20; on 1440 x 3200 it becomes 40.
        float pixel = std::min(screen.x, screen.y) / 1080;  // one reference pixel
        EXPECT_GE(Gap(RectOf(test, "Canvas/ButtonStart"), RectOf(test, "Canvas/Back")), 30 * pixel);
        // A new engine opens on boat 0, and the click at the end of each pass brings up the next,
        // so the index stays in step with the menu. The click after the last boat wraps round and
        // does no harm.
        for (size_t boat = 0; boat < kBoats.size(); ++boat) {
            SCOPED_TRACE(kBoats[boat]);
            // Looked up anew in each pass, since paging replaces the model on the stand.
            engine::ScreenRect shown = MeshRectOf(test, *test.Object("Stand/" + kBoats[boat]));
            EXPECT_TRUE(shown.min.x >= 0 && shown.min.y >= 0 && shown.min.x + shown.size.x <= screen.x)
                << "the boat runs off the screen: " << shown.min.x << ", " << shown.min.y << ", "
                << shown.size.x;
            for (const char* control : controls)
                EXPECT_GT(Gap(shown, RectOf(test, control)), 0) << "the boat under " << control;
            EXPECT_EQ(Text(test, "Canvas/BoatName"), kBoats[boat]);
            // For index 3, Hammerhead, the label must read "Speed 20".
            EXPECT_EQ(Text(test, "Canvas/BoatSpeed"), "Speed " + std::to_string(kHeldSpeeds[boat]));
            test.Object("Canvas/ButtonRight")->GetComponent<engine::Button>()->Click();
            test.Frames(1);
        }
    }
    // The name and the speed stand on plates of their own, far darker than their text.
    TestEngine test;
    ASSERT_TRUE(test.Load("Game2Menu"));
    for (const char* label : {"Canvas/BoatName", "Canvas/BoatSpeed"}) {
        const engine::SceneObject* object = test.Object(label);
        // The difference is signed, so the text has to be the lighter of the two: white text at 1
        // needs a plate darker than 0.5. Text and plate are components of the same object.
        EXPECT_GT(Luminance(object->GetComponent<engine::TextLabel>()->color) -
                      Luminance(object->GetComponent<engine::Image>()->color),
                  0.5f)
            << label;
    }
}

}  // namespace
