// Scenes seen from straight above by an arena camera, on phones of every shape held either way:
// every wall and prop of the arena on screen and clear of the HUD, and held sideways, where the
// HUD stands in columns, the arena as tall as the screen allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ScreenLayout.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vec2;
using testing_support::Gap;
using testing_support::MeshRectOf;
using testing_support::RectOf;
using testing_support::TestEngine;

struct ArenaScene {
    const char* scene;
    std::vector<const char*>
        arena;  ///< the objects that bound the arena: its floor, its south and north ends, ...
};

TEST(ArenaCamera, TheArenaKeepsClearOfTheHudAtEveryShape) {
    const ArenaScene scenes[] = {
        {"ShooterSandbox", {"Floor", "WallNorth", "WallSouth", "WallEast", "WallWest"}},
        {"DragLab", {"Floor", "EndSouth", "EndNorth", "EndWest", "EndEast"}},
    };
    for (const ArenaScene& scene : scenes)
        for (Vec2 screen : {Vec2{720, 1280}, {1080, 2400}, {1440, 1080}, {1920, 1080}, {2400, 1080}}) {
            SCOPED_TRACE(std::string(scene.scene) + " at " + std::to_string(int(screen.x)) + " x " +
                         std::to_string(int(screen.y)));
            TestEngine test({.screenSize = screen});
            ASSERT_TRUE(test.Load(scene.scene));
            test.Frames(1);
            float top = screen.y, bottom = 0;
            for (const char* part : scene.arena) {
                engine::ScreenRect drawn = MeshRectOf(test, *test.Object(part));
                EXPECT_GE(drawn.min.x, 0.0f) << part;
                EXPECT_GE(drawn.min.y, 0.0f) << part;
                EXPECT_LE(drawn.min.x + drawn.size.x, screen.x) << part;
                EXPECT_LE(drawn.min.y + drawn.size.y, screen.y) << part;
                for (const char* hud : {"Canvas/Top", "Canvas/Bottom"})
                    EXPECT_GE(Gap(drawn, RectOf(test, hud)), -1.0f) << part << " under " << hud;
                top = std::min(top, drawn.min.y);
                bottom = std::max(bottom, drawn.min.y + drawn.size.y);
            }
            if (screen.x > screen.y) {
                EXPECT_GT(bottom - top, 0.8f * screen.y) << "the arena keeps the screen's height";
            }
        }
}

}  // namespace
