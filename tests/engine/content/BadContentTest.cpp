// Every kind of bad scene file is refused with one line naming the file, the object and the
// field, and the scene that was running goes on untouched.
#include <gtest/gtest.h>

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Widgets.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

struct BadCase {
    const char* name;
    const char* scene;
    std::vector<const char*> lineMentions;
};

const BadCase kBadCases[] = {
    {"malformed JSON", R"({"objects": [{"name": "A",)", {"scenes/Bad.json", "malformed JSON"}},
    {"not a scene", R"([1, 2, 3])", {"scenes/Bad.json", "objects"}},
    {"unknown component",
     R"({"objects": [{"name": "A", "children": [{"name": "B",
        "components": [{"type": "Wobbler"}]}]}]})",
     {"scenes/Bad.json", "'A/B'", "Wobbler"}},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "TextLabel", "txet": "hi"}]}]})",
     {"scenes/Bad.json", "'A'", "'TextLabel.txet'", "unknown field"}},
    {"wrong value type",
     R"({"objects": [{"name": "A", "components": [{"type": "TextLabel", "fontSize": "big"}]}]})",
     {"scenes/Bad.json", "'A'", "'TextLabel.fontSize'"}},
    {"unresolved reference",
     R"({"objects": [{"name": "Stick", "components": [{"type": "FloatingJoystick",
        "handle": "Stick/Knob"}]}]})",
     {"scenes/Bad.json", "'Stick'", "'FloatingJoystick.handle'", "Stick/Knob"}},
    {"missing template",
     R"({"objects": [{"name": "A", "template": "NoSuchThing"}]})",
     {"scenes/Bad.json", "'A'", "'template'", "NoSuchThing"}},
    {"binding to a missing operation",
     R"({"objects": [{"name": "B", "components": [{"type": "Button",
        "onClick": [{"target": "B", "type": "Button", "call": "Explode"}]}]}]})",
     {"scenes/Bad.json", "'B'", "'Button.onClick'", "Explode"}},
    {"bad transform",
     R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     {"scenes/Bad.json", "'A'", "'position'"}},
    {"unknown object key",
     R"({"objects": [{"name": "A", "colour": 3}]})",
     {"scenes/Bad.json", "'A'", "'colour'"}},
};

class BadContentTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContentTest, IsRefusedWithOneLineAndTheRunningSceneStays) {
    ScratchContent content;
    content.Write("scenes/Good.json", R"({"objects": [{"name": "Label", "components": [{"type": "TextLabel",
        "text": "still here"}]}]})");
    content.Write("scenes/Bad.json", GetParam().scene);
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Good"));
    test.Frames(1);
    test.Log().Clear();

    EXPECT_TRUE(test.Get().LoadScene("Bad"));  // the name exists; the file is judged at the safe point
    test.Frames(2);

    EXPECT_EQ(test.SceneName(), "Good");
    ASSERT_NE(test.Object("Label"), nullptr);
    EXPECT_EQ(test.Object("Label")->GetComponent<engine::TextLabel>()->text, "still here");
    std::vector<std::string> lines = test.Log().Lines();
    ASSERT_EQ(lines.size(), 1u);
    for (const char* mention : GetParam().lineMentions)
        EXPECT_NE(lines[0].find(mention), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, BadContentTest, ::testing::ValuesIn(kBadCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(SceneFiles, ReferencesResolveByPathWithinTheScene) {
    ScratchContent content;
    content.Write("scenes/Menu.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Stick", "components": [{"type": "UiRect"}, {"type": "FloatingJoystick",
             "background": "Canvas/Stick/Back", "handle": "Canvas/Stick/Back/Knob"}],
           "children": [{"name": "Back", "children": [{"name": "Knob"}]}]}]}]})");
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Menu"));
    auto* stick = test.Object("Canvas/Stick")->GetComponent<engine::FloatingJoystick>();
    EXPECT_EQ(stick->background.Get(), test.Object("Canvas/Stick/Back"));
    EXPECT_EQ(stick->handle.Get(), test.Object("Canvas/Stick/Back/Knob"));
    EXPECT_FALSE(test.Object("Canvas/Stick/Back")->ActiveSelf());  // hidden until a finger is down
}

}  // namespace
