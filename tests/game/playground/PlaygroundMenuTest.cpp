// The playground menu: one entry per sandbox scene, each a list row a finger can hit, and a way back.
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// A row's object is named after the scene it opens; each scene has its own way back.
constexpr struct {
    // Serves twice: as the row's object name under Canvas/Entries and as the name SceneName() must
    // report after the tap.
    const char* scene;
    const char* back;
} kEntries[] = {
    {"DriveSandbox", "Canvas/Back"},
    {"ObstacleCourse", "Canvas/Back"},
    {"ShooterSandbox", "Canvas/Top/Back"},
    {"ScenerySandbox", "Canvas/BackButton"},
    {"DragLab", "Canvas/Back"},
};

TEST(PlaygroundMenu, EveryEntryOpensItsSceneAndEverySceneLeadsBack) {
    for (const auto& [scene, back] : kEntries) {
        SCOPED_TRACE(scene);
        // A fresh engine for each entry, so a scene that fails to lead back can't spoil the next
        // entry's start.
        TestEngine test;
        ASSERT_TRUE(test.Load("PlaygroundMenu"));
        test.Frames(1);
        test.TapUi(std::string("Canvas/Entries/") + scene);
        test.Seconds(0.2);
        // Fatal on a mismatch, because the back path below is only meaningful inside the scene
        // that should have opened.
        ASSERT_EQ(test.SceneName(), scene);
        test.Frames(10);
        test.TapUi(back);
        test.Seconds(0.2);
        EXPECT_EQ(test.SceneName(), "PlaygroundMenu");
    }
}

TEST(PlaygroundMenu, TheRowsStackWithoutOverlapAndTheBackButtonLeadsToTheMainMenu) {
    for (engine::Vec2 screen : {engine::Vec2{1080, 1920}, engine::Vec2{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        TestEngine test({.screenSize = screen});
        ASSERT_TRUE(test.Load("PlaygroundMenu"));
        test.Frames(1);
        auto& ui = test.Scene().GetSystem<engine::UiSystem>();
        // Screen y grows downward, so 0 is the top edge: the first row must not start above the
        // screen, and each later one must start at or below the bottom of the one before. This
        // makes the order of kEntries the order of the rows from top to bottom.
        float previousBottom = 0;
        const engine::ScreenRect back =
            test.Object("Canvas/Back")->GetComponent<engine::UiRect>()->GetScreenRect();
        for (const auto& entry : kEntries) {
            SCOPED_TRACE(entry.scene);
            auto* rect =
                test.Object(std::string("Canvas/Entries/") + entry.scene)->GetComponent<engine::UiRect>();
            const engine::ScreenRect area = rect->GetScreenRect();
            EXPECT_GE(area.min.y, previousBottom);
            previousBottom = area.min.y + area.size.y;
            EXPECT_EQ(ui.HitTest(area.Center()), rect) << "nothing drawn over the row swallows the tap";
            // Below the rows upright, beside them turned.
            EXPECT_GT(testing_support::Gap(area, back), 0) << "the way back overlaps the row";
        }
        // Comes last because it leaves the menu, and with it the scene that `ui` and the row rects
        // were taken from.
        test.TapUi("Canvas/Back");
        test.Seconds(0.2);
        EXPECT_EQ(test.SceneName(), "MainMenu");
    }
}

}  // namespace
