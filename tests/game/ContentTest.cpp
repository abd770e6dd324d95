// Every scene we ship loads, and every button in it is big enough for a finger on a phone: at
// least 48 dp across.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(Content, EverySceneLoadsAndPlays) {
    testing_support::TestEngine game;
    for (const std::string& name : game.Get().GetContent().SceneNames()) {
        game.Log().Clear();
        ASSERT_TRUE(game.Load(name)) << name << ": " << testing::PrintToString(game.Log().Lines());
        game.Frames(10);
        EXPECT_EQ(game.SceneName(), name);
    }
}

TEST(Content, EveryButtonIsAtLeast48DpOnAPortraitPhone) {
    // A 1080 x 1920 phone of about 420 dpi has 2.625 pixels a dp.
    constexpr float kPixelsPerDp = 2.625f, kMinimum = 48 * kPixelsPerDp;
    {
        engine::Vec2 screen{1080, 1920};
        testing_support::TestEngine game({.screenSize = screen});
        for (const std::string& name : game.Get().GetContent().SceneNames()) {
            if (!game.Load(name)) continue;  // reported by the test above
            for (engine::Button* button : game.Scene().FindAll<engine::Button>()) {
                auto* rect = button->Object().GetComponent<engine::UiRect>();
                if (!rect || !rect->GetCanvas()) continue;
                engine::ScreenRect area = rect->GetScreenRect();
                EXPECT_GE(std::min(area.size.x, area.size.y), kMinimum)
                    << name << ": " << button->Object().Path() << " is " << area.size.x << " x "
                    << area.size.y << " pixels on a " << screen.x << " x " << screen.y << " screen";
            }
        }
    }
}

}  // namespace
