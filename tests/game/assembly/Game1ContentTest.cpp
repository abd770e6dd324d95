// The 25 truck templates as a player's finger meets them, and the recorded input script of the
// headless run, played against the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "game/assembly/GameManagerGame1.h"
#include "game/assembly/LevelManagerGame1.h"
#include "game/assembly/LevelVariableGame1.h"
#include "tests/game/assembly/AssemblyPlay.h"

namespace {

using assembly_test::PartsUnder;
using testing_support::TestEngine;

// The level camera shows x within ±5.625 and y within ±10 on a 9:16 phone; the level label and
// progress bar cover the screen above y = 7.
constexpr float kViewHalfWidth = 5.625f, kViewHalfHeight = 10, kHudBottom = 7;
// The smallest touch target: about 7 mm on a phone, 100 pixels on a 1080 x 1920 screen.
constexpr float kFinger = 1.0f;

// An upright rectangle in world units. The comparisons are strict, so boxes that only share an
// edge do not overlap: x from 0 to 1 beside x from 1 to 2 gives 1 < 1, which is false.
struct Box {
    engine::Vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// Works out the world rectangle a finger can press by scaling the collider's size and offset by
// the object's world scale. A size of 4 x 2 at scale 0.5 gives half extents of 1 and 0.5. Rotation
// is not applied, so the result holds only for a part that lies unturned, and the part needs a
// BoxCollider2D on its own object.
Box TouchBox(const game::PartBottom& part) {
    const engine::Transform& t = part.GetTransform();
    auto* collider = part.Object().GetComponent<engine::BoxCollider2D>();
    engine::Vec3 scale = t.LossyScale();
    engine::Vec2 half{collider->Size().x * scale.x / 2, collider->Size().y * scale.y / 2};
    engine::Vec3 centre =
        t.Position() + engine::Vec3{collider->Offset().x * scale.x, collider->Offset().y * scale.y, 0};
    return {{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}};
}

TEST(Game1Content, EveryLevelIsADifferentTruckCutIntoFingerSizedParts) {
    // A truck is known here by the set of its part names, so neither the order nor the place of
    // the parts makes two levels differ.
    std::set<std::set<std::string>> trucks;
    for (int32_t level = 0; level <= 24; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TestEngine test;
        // Stored before the load, so that the scene starts with this level in the settings. The
        // engine is new for each level, which keeps one truck's state from reaching the next.
        test.Get().Settings().SetInt("levelTruckGame1", level);
        ASSERT_TRUE(test.Load("Game1Level")) << testing::PrintToString(test.Log().Lines());
        test.Frames(2);
        auto& manager = *test.Object("GameManager")->GetComponent<game::GameManagerGame1>();
        ASSERT_TRUE(manager.newlevelGame);
        auto parts = PartsUnder(*manager.newlevelGame);
        ASSERT_EQ(static_cast<int>(parts.size()), manager._endPart);

        auto* levelManager = manager.newlevelGame->GetComponent<game::LevelManagerGame1>();
        ASSERT_NE(levelManager, nullptr);
        EXPECT_EQ(levelManager->_partTop.size(), parts.size());
        // No part has been dragged yet, so the running sum must still equal the full count of
        // parts.
        EXPECT_EQ(levelManager->partSum->sumValue, manager._endPart);

        std::set<std::string> names;
        std::vector<Box> boxes;
        for (game::PartBottom* part : parts) {
            SCOPED_TRACE(part->Object().Name());
            names.insert(part->Object().Name());
            ASSERT_TRUE(part->partTop);
            EXPECT_TRUE(std::any_of(levelManager->_partTop.begin(), levelManager->_partTop.end(),
                                    [&](const auto& outline) { return outline == part->partTop; }));
            engine::Vec3 rest = part->GetTransform().Position(), home = part->partTop->transform.Position();
            // Distance on one axis is enough: a part 0.5 away in x and 2 away in y passes, while
            // one 1 away in both fails.
            EXPECT_TRUE(std::fabs(rest.x - home.x) > 1.5f || std::fabs(rest.y - home.y) > 1.5f)
                << "a part must not lie within snapping reach of its outline";
            // Only the outline's centre is held to the view here; the corners of the drawn sprites
            // are checked by Game1OnScreen.
            EXPECT_LE(std::fabs(home.x), kViewHalfWidth);
            EXPECT_LT(home.y, kHudBottom);

            Box box = TouchBox(*part);
            EXPECT_GE(box.max.x - box.min.x, kFinger);
            EXPECT_GE(box.max.y - box.min.y, kFinger);
            EXPECT_TRUE(box.min.x >= -kViewHalfWidth && box.max.x <= kViewHalfWidth &&
                        box.min.y >= -kViewHalfHeight && box.max.y <= 0)
                << "on the tray, below the truck";
            // The list holds only the parts already visited, and this box joins it after the loop,
            // so each pair is compared once and no box meets itself.
            for (const Box& other : boxes)
                EXPECT_FALSE(box.Overlaps(other)) << "parts on the tray must not overlap";
            boxes.push_back(box);
        }
        // A set drops repeated names, so equal counts prove that each part has its own name. The
        // comparison of trucks below relies on that.
        EXPECT_EQ(names.size(), parts.size());
        // Level 0 is left out of the comparison, so it may share its part names with a later
        // level.
        if (level > 0) {
            EXPECT_TRUE(trucks.insert(names).second) << "the same truck as an earlier level";
        }
    }
}

// On a tall phone the view once showed about 9 world units across and cut the 10-unit truck off.
// One case a screen shape, so that the shapes run side by side.
class Game1OnScreen : public ::testing::TestWithParam<engine::Vec2> {};

TEST_P(Game1OnScreen, EveryPartAndOutlineIsOnScreen) {
    const engine::Vec2 screen = GetParam();
    for (int32_t level = 0; level <= 24; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TestEngine test({.screenSize = screen});
        test.Get().Settings().SetInt("levelTruckGame1", level);
        ASSERT_TRUE(test.Load("Game1Level"));
        test.Frames(2);
        const engine::Camera* camera = engine::Camera::Main(test.Scene());
        ASSERT_NE(camera, nullptr);
        int drawn = 0;
        for (const auto* sprite : test.Scene().FindAll<engine::SpriteRenderer>()) {
            // Sprites outside BuildPoint may run past the screen's edge without failing the test.
            if (!sprite->Object().Path().starts_with("BuildPoint/")) continue;
            ++drawn;
            const engine::Affine t = sprite->GetTransform().WorldMatrix();  // as the renderer draws it
            // Corners of a unit square about the sprite's centre, scaled by its size below: a 4 x
            // 2 sprite gives x of ±2 and y of ±1. The world matrix then turns and scales them, so
            // a rotated sprite is tested by its true corners.
            for (engine::Vec2 corner :
                 {engine::Vec2{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}) {
                engine::Vec3 world = t.Point({corner.x * sprite->size.x, corner.y * sprite->size.y, 0});
                engine::Vec3 pixel = camera->WorldToScreenPoint(world);
                ASSERT_TRUE(pixel.x >= 0 && pixel.x <= screen.x && pixel.y >= 0 && pixel.y <= screen.y)
                    << sprite->Object().Path() << " reaches " << pixel.x << ", " << pixel.y;
            }
        }
        // Keeps the test from passing on nothing: if no path matched the prefix, the loop above
        // would check no corner at all.
        EXPECT_GT(drawn, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, Game1OnScreen,
                         ::testing::Values(engine::Vec2{1080, 1920}, engine::Vec2{1080, 2400},
                                           engine::Vec2{1170, 2532}, engine::Vec2{1440, 3200},
                                           engine::Vec2{1080, 2520}, engine::Vec2{1536, 2048},
                                           engine::Vec2{2048, 1536}, engine::Vec2{1920, 1080},
                                           engine::Vec2{2400, 1080}, engine::Vec2{2520, 1080}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and each must be unique. The cast to int drops the decimal
                             // point, giving for example 1080x1920.
                             return std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });

TEST(Game1Content, TheRecordedHeadlessRunPlaysLevelOneToItsCompletionPanel) {
    std::ifstream file(std::filesystem::path(TOYBOX_SOURCE_DIR) /
                       "tests/game/assembly/fixtures/Game1LevelOne.input.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto script = engine::InputScript::Parse(text.str(), error);
    ASSERT_TRUE(script) << error;

    TestEngine test({.screenSize = {540, 960}});  // the headless app's default window
    ASSERT_TRUE(test.Load("Game1Menu"));
    test.Play(*script);
    ASSERT_EQ(test.SceneName(), "Game1Level");
    // The test itself stores no level, unlike the ones above; the run starts from the menu and
    // must arrive at level 1.
    EXPECT_EQ(test.Get().Settings().GetInt("levelTruckGame1"), 1);
    // Lets the game run on after the script's end, so the panel may take up to 0.6 seconds to
    // appear.
    test.Seconds(0.6);
    EXPECT_TRUE(test.Object("Complete/LevelComplete1")->ActiveInHierarchy());
}

}  // namespace
