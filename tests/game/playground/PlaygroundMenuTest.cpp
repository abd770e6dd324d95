// The playground menu: one entry per sandbox scene, each a list row a finger can hit, and a way back.
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// A row's object is named after the scene it opens.
constexpr const char* kEntries[] = {"DriveSandbox", "ObstacleCourse"};

TEST(PlaygroundMenu, EveryEntryOpensItsSceneAndEverySceneLeadsBack) {
    for (const char* entry : kEntries) {
        SCOPED_TRACE(entry);
        TestEngine test;
        ASSERT_TRUE(test.Load("PlaygroundMenu"));
        test.Frames(1);
        test.TapUi(std::string("Canvas/Entries/") + entry);
        test.Seconds(0.2);
        ASSERT_EQ(test.SceneName(), entry);
        test.Frames(10);
        test.TapUi("Canvas/Back");
        test.Seconds(0.2);
        EXPECT_EQ(test.SceneName(), "PlaygroundMenu");
    }
}

TEST(PlaygroundMenu, TheRowsStackWithoutOverlapAndTheBackButtonLeadsToTheMainMenu) {
    TestEngine test;
    ASSERT_TRUE(test.Load("PlaygroundMenu"));
    test.Frames(1);
    auto& ui = test.Scene().GetSystem<engine::UiSystem>();
    float previousBottom = 0;
    for (const char* entry : kEntries) {
        SCOPED_TRACE(entry);
        auto* rect = test.Object(std::string("Canvas/Entries/") + entry)->GetComponent<engine::UiRect>();
        const engine::ScreenRect area = rect->GetScreenRect();
        EXPECT_GE(area.min.y, previousBottom);
        previousBottom = area.min.y + area.size.y;
        EXPECT_EQ(ui.HitTest(area.Center()), rect) << "nothing drawn over the row swallows the tap";
    }
    test.TapUi("Canvas/Back");
    test.Seconds(0.2);
    EXPECT_EQ(test.SceneName(), "MainMenu");
}

}  // namespace
