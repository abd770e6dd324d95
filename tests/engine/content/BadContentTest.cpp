// Every kind of bad scene file is refused with one line naming the file, the object and the
// field, and the scene that was running goes on untouched.
#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Widgets.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// One row of the table: a scene text that must be refused, and what the refusal must say. `scene`
// is written as scenes/Bad.json, while `templates` and `asset` are further files it refers to. The
// last two have defaults so that most rows can stop after the mentions; a row with an asset but no
// templates has to write an empty list in between.
struct BadCase {
    const char* name;
    const char* scene;
    // Substrings that must all occur in the one log line. Their order is not checked, so a row
    // does not pin the exact wording of the message.
    std::vector<const char*> lineMentions;
    std::vector<std::pair<std::string, std::string>> templates{};  // name, file text
    const char* asset = nullptr;                                   // written as assets/Other.json when set
};

// T0 -> T1 -> ... -> T(count-1), each the child of the one before.
std::vector<std::pair<std::string, std::string>> TemplateChain(int count) {
    std::vector<std::pair<std::string, std::string>> chain;
    // The last template gets no child, which ends the chain: a count of 2 gives T0 with a child
    // made from T1, and a plain T1. Nothing here is circular, so a long chain tests the depth
    // limit and not the check for templates that include each other.
    for (int i = 0; i < count; ++i) {
        std::string name = "T" + std::to_string(i);
        std::string child =
            i + 1 < count ? R"(, "children": [{"name": "C", "template": "T)" + std::to_string(i + 1) + "\"}]"
                          : "";
        chain.emplace_back(name, R"({"name": ")" + name + "\"" + child + "}");
    }
    return chain;
}

// A parking level template "Lot" (4 x 4) with par `par` and the trucks `trucks` (JSON objects).
std::vector<std::pair<std::string, std::string>> Lot(int par, const std::string& trucks) {
    // `trucks` is pasted as it stands between the brackets of the "children" list, so several
    // trucks need commas between them. An empty string leaves a valid empty list, which is how the
    // row for a lot with no trucks is made.
    return {{"Lot", R"({"name": "Lot", "components": [{"type": "ParkingLot", "lotSize": [4, 4], "par": )" +
                        std::to_string(par) + R"(}], "children": [{"name": "Trucks", "children": [)" +
                        trucks + "]}]}"}};
}

// The box is 0.8 wide and 1.8 long, and a yaw of 90 lays the long side along x. At x = 1.5 it then
// spans 0.6 to 2.4, past the 2 that is half of a 4-wide lot. In the overlap row, the turned truck
// at 0.5,0.5 spans x -0.4 to 1.4 and z 0.1 to 0.9, which cuts into the one at the origin, spanning
// x -0.4 to 0.4 and z -0.9 to 0.9.
std::string Truck(const std::string& name, const std::string& position, int yaw = 0) {
    return R"({"name": ")" + name + R"(", "tag": "Truck", "position": )" + position +
           R"(, "rotation": [0, )" + std::to_string(yaw) +
           R"(, 0], "components": [{"type": "BoxCollider", "size": [0.8, 0.5, 1.8]}]})";
}

// How large a number is decides which check refuses it. 1e400 does not fit a double, so the JSON
// itself counts as malformed and no field is named. 1e39 fits a double but not a float, and 1e38
// fits both but not the world, so those rows expect the object and the field. Where a mention
// quotes a range, changing that limit in the engine means changing the row. An error inside a
// template names the template's file, and one in a nested object gives its path from the root,
// such as 'A/B'.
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
    {"unknown enum word",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]}]})",
     {"scenes/Bad.json", "'A'", "'MeshRenderer.mesh'", "Teapot",
      "Box, Sphere, Cylinder, Capsule, Plane, Quad"}},
    {"enum by number where words are named",
     R"({"objects": [{"name": "A", "components": [{"type": "RenderSettings", "fogMode": 1}]}]})",
     {"scenes/Bad.json", "'A'", "'RenderSettings.fogMode'", "Linear, Exponential, ExponentialSquared"}},
    {"reference to an asset of another class",
     R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "material": "Other"}]}]})",
     {"scenes/Bad.json", "'A'", "'MeshRenderer.material'", "'Other' is of another class"},
     {},
     R"({"type": "AnimationClip", "times": [0]})"},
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
    {"a colour with signs in its hex digits",
     R"({"objects": [{"name": "A", "components": [{"type": "TextLabel", "color": "#-1-1-1"}]}]})",
     {"scenes/Bad.json", "'A'", "'TextLabel.color'", "#rrggbb"}},
    {"a colour with a space in its hex digits",
     R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "# fffff"}]}]})",
     {"scenes/Bad.json", "'A'", "'Image.color'", "#rrggbb"}},
    {"a number too large for a double",
     R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
     {"scenes/Bad.json", "malformed JSON"}},
    {"a number too large in a template",
     R"({"objects": [{"name": "A", "template": "Far"}]})",
     {"templates/Far.json", "malformed JSON"},
     {{"Far", R"({"name": "Far", "position": [0, -1e999, 0]})"}}},
    // Numbers the world cannot hold once made Bullet free memory twice; each is refused at load.
    {"a scale far too large",
     R"({"objects": [{"name": "A", "scale": [1, 1e19, 1],
        "components": [{"type": "BoxCollider"}]}]})",
     {"scenes/Bad.json", "'A'", "'scale'", "from 0.0001 to 10000"}},
    {"a scale of nothing",
     R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})",
     {"scenes/Bad.json", "'A'", "'scale'"}},
    {"a rotation too large for a float",
     R"({"objects": [{"name": "A", "rotation": [0, 1e39, 0]}]})",
     {"scenes/Bad.json", "'A'", "'rotation'"}},
    {"a position beyond the world",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [0, 0, -2e5]}]}]})",
     {"scenes/Bad.json", "'A/B'", "'position'", "from -100000 to 100000"}},
    {"a collider centre beyond the world",
     R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "center": [0, 1e38, 0]}]}]})",
     {"scenes/Bad.json", "'A'", "'BoxCollider.center'", "from -100000 to 100000"}},
    {"a trigger volume too large",
     R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "isTrigger": true,
        "size": [1e38, 1, 1]}]}]})",
     {"scenes/Bad.json", "'A'", "'BoxCollider.size'", "from 0.0001 to 10000"}},
    {"a zero-size lane",
     R"({"objects": [{"name": "Lane", "tag": "FinishX", "components": [{"type": "BoxCollider",
        "isTrigger": true, "size": [0, 0.6, 0.6]}]}]})",
     {"scenes/Bad.json", "'Lane'", "'BoxCollider.size'"}},
    {"a sphere of negative radius",
     R"({"objects": [{"name": "A", "components": [{"type": "SphereCollider", "radius": -1}]}]})",
     {"scenes/Bad.json", "'A'", "'SphereCollider.radius'"}},
    {"a behaviour number too large for the world",
     R"({"objects": [{"name": "A", "components": [{"type": "TextLabel", "fontSize": 1e30}]}]})",
     {"scenes/Bad.json", "'A'", "'TextLabel.fontSize'", "from -1000000 to 1000000"}},
    {"a particle effect of two billion particles",
     R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "maxParticles": 2000000000}]}]})",
     {"scenes/Bad.json", "'A'", "'ParticleSystem.maxParticles'", "from 0 to 10000"}},
    {"a camera that sees nothing",
     R"({"objects": [{"name": "Eye", "components": [{"type": "Camera", "nearClipPlane": 0}]}]})",
     {"scenes/Bad.json", "'Eye'", "'Camera.nearClipPlane'", "from 0.0001 to 10000"}},
    {"a spawner asked for a billion objects",
     R"({"objects": [{"name": "Meadow", "components": [{"type": "ItemAreaSpawner",
        "numItemsToSpawn": 1000000000}]}]})",
     {"scenes/Bad.json", "'Meadow'", "'ItemAreaSpawner.numItemsToSpawn'", "to 10000"}},
    // Level and asset content that loaded without a word and played wrongly.
    {"a parking par below zero",
     R"({"objects": [{"name": "Level", "template": "Lot"}]})",
     {"templates/Lot.json", "'Lot'", "'ParkingLot.par'", "from 0 to 2147483647"},
     Lot(-5, Truck("Truck0", "[0, 0.3, 0]"))},
    {"a truck off the lot",
     R"({"objects": [{"name": "Level", "template": "Lot"}]})",
     {"templates/Lot.json", "'Lot/Trucks/Truck1'", "'position'", "reaches past the lot (4 x 4)"},
     Lot(1, Truck("Truck0", "[-1, 0.3, 0]") + ", " + Truck("Truck1", "[1.5, 0.3, 0]", 90))},
    {"trucks that overlap",
     R"({"objects": [{"name": "Level", "template": "Lot"}]})",
     {"templates/Lot.json", "'Lot/Trucks/Truck1'", "'position'", "overlaps 'Lot/Trucks/Truck0'"},
     Lot(1, Truck("Truck0", "[0, 0.3, 0]") + ", " + Truck("Truck1", "[0.5, 0.3, 0.5]", 90))},
    {"a lot with no trucks",
     R"({"objects": [{"name": "Level", "template": "Lot"}]})",
     {"templates/Lot.json", "'Lot'", "'children'", "tagged \"Truck\""},
     Lot(0, "")},
    {"an exit drive on a path slot that does not exist",
     R"({"objects": [{"name": "Truck", "components": [{"type": "MoveCarParking", "waypoints": [null, null],
        "partNum": 99}]}]})",
     {"scenes/Bad.json", "'Truck'", "'MoveCarParking.partNum'", "0 to 1"}},
    {"a palette with no colours",
     R"({"objects": [{"name": "Sky", "components": [{"type": "WorldColors", "colorPalette": "Other"}]}]})",
     {"scenes/Bad.json", "'Sky'", "'WorldColors.colorPalette'", "assets/Other.json",
      "'MultiColorPalette.outputColors'", "at least one colour"},
     {},
     R"({"type": "MultiColorPalette", "inputColors": [{"color": [0.1, 0.6, 0.5]}], "outputColors": []})"},
    {"a template that names itself",
     R"({"objects": [{"name": "A", "template": "Loop"}]})",
     {"templates/Loop.json", "include each other: Loop -> Loop"},
     {{"Loop", R"({"name": "Loop", "template": "Loop"})"}}},
    {"templates that include each other",
     R"({"objects": [{"name": "A", "template": "Ping"}]})",
     {"templates/Ping.json", "include each other: Ping -> Pong -> Ping"},
     {{"Ping", R"({"name": "Ping", "children": [{"name": "In", "template": "Pong"}]})"},
      {"Pong", R"({"name": "Pong", "children": [{"name": "Back", "template": "Ping"}]})"}}},
    {"a chain of templates too deep",
     R"({"objects": [{"name": "A", "template": "T0"}]})",
     {"templates/T0.json", "nest deeper than 16: T0 -> T1 -> ", "-> T16"},
     TemplateChain(1000)},
};

class BadContentTest : public ::testing::TestWithParam<BadCase> {};

// Runs once for each row of kBadCases. A good scene is loaded first, then the bad one is requested
// over it, so the test can tell a refusal that keeps the running scene from one that has already
// torn it down. All files are written before the engine is made.
TEST_P(BadContentTest, IsRefusedWithOneLineAndTheRunningSceneStays) {
    ScratchContent content;
    content.Write("scenes/Good.json", R"({"objects": [{"name": "Label", "components": [{"type": "TextLabel",
        "text": "still here"}]}]})");
    content.Write("scenes/Bad.json", GetParam().scene);
    for (const auto& [name, text] : GetParam().templates)
        content.Write("templates/" + name + ".json", text);
    if (GetParam().asset) content.Write("assets/Other.json", GetParam().asset);
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Good"));
    test.Frames(1);
    // Anything logged while starting up or loading the good scene is dropped, so the count below
    // covers the bad load alone.
    test.Log().Clear();

    EXPECT_TRUE(test.Get().LoadScene("Bad"));  // the name exists; the file is judged at the safe point
    // LoadScene only queues the change; these frames give the engine its safe point, where the
    // file is read and refused.
    test.Frames(2);

    EXPECT_EQ(test.SceneName(), "Good");
    ASSERT_NE(test.Object("Label"), nullptr);
    // The name alone could survive a half-done switch, so the label and its text are checked as
    // well.
    EXPECT_EQ(test.Object("Label")->GetComponent<engine::TextLabel>()->text, "still here");
    std::vector<std::string> lines = test.Log().Lines();
    // This has to stop the test on failure, because lines[0] is read next and an empty log has no
    // such element.
    ASSERT_EQ(lines.size(), 1u);
    for (const char* mention : GetParam().lineMentions)
        EXPECT_NE(lines[0].find(mention), std::string::npos) << lines[0];
    // The first and last occurrence are at the same place only if the name appears once. If it
    // does not appear at all, both calls return npos and the check passes too, so rows whose error
    // names only a template file are not failed by it.
    EXPECT_EQ(lines[0].find("scenes/Bad.json"), lines[0].rfind("scenes/Bad.json"))
        << "named once: " << lines[0];
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a scale of nothing"
// becomes a_scale_of_nothing. Names must stay unique after that change: two rows that differ only
// in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, BadContentTest, ::testing::ValuesIn(kBadCases), [](const auto& info) {
    std::string name = info.param.name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Paths start at the scene's root object, even for a component that sits on a parent of its
// target: the stick names its own child as "Canvas/Stick/Back". The component is read before
// either target in the file, so the references have to be resolved after the objects exist.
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

namespace {

// Copies its own template as soon as it is created, as a generator whose tiles carry the generator.
class SelfCopier : public engine::Behaviour {
public:
    // The content gives the template's name and the loader fills in the pointer. It stays null
    // when the field is left out, and Created then copies nothing.
    const engine::Template* self = nullptr;
    static void Describe(engine::Schema<SelfCopier>& schema) { schema.Field("self", &SelfCopier::self); }

protected:
    // Runs while its object is still being instantiated, so the copy made here runs its own
    // Created before this call returns. The copies therefore nest instead of following one
    // another, and only a depth limit can end them.
    void Created() override {
        if (self) Instantiate(*self, {}, {});
    }
};

// The scene places "First" from the template; its Created makes a copy, which makes the next, and
// so on. The 32nd copy's own attempt would be the 33rd level and is refused. The refusal is logged
// once, with no further line as the 32 outer calls return, and the copies already made stay in the
// scene.
TEST(Instantiation, ATemplateThatCopiesItselfWhenCreatedIsRefusedWithOneLine) {
    ScratchContent content;
    content.Write("templates/Copier.json",
                  R"({"name": "Copier", "components": [{"type": "SelfCopier", "self": "Copier"}]})");
    content.Write("scenes/Room.json", R"({"objects": [{"name": "First", "template": "Copier"}]})");
    // The type is registered through the engine's options because the template names "SelfCopier",
    // and an unknown component type would have the scene refused at load.
    TestEngine test({.content = content.Root(), .registerTypes = [](engine::Registry& registry) {
                         registry.Register<SelfCopier>("SelfCopier");
                     }});

    ASSERT_TRUE(test.Load("Room"));
    test.Frames(2);

    EXPECT_EQ(test.Log().Matching("Instantiate: 'Copier' refused: instantiations nest deeper than 32").size(),
              1u);
    // Copies are named after the template with " copy" added, so the object the scene placed,
    // named "First", is not counted.
    size_t copies = 0;
    for (engine::SceneObject* object : test.Scene().Objects())
        copies += object->Name() == "Copier copy";
    EXPECT_EQ(copies, 32u);
}

TEST(ConfigFile, ANumberTooLargeForADoubleIsOneLineAndTheGameStartsOnDefaults) {
    ScratchContent content;
    // The second entry is valid, but the number that does not fit a double makes the whole file
    // malformed, not just its own field.
    content.Write("config.json", R"({"physicsStep": 1e400, "adUnitId": "house"})");
    content.Write("scenes/Room.json", R"({"objects": []})");
    TestEngine test({.content = content.Root()});

    // The line is already there once the constructor returns, so the config is read while the
    // engine starts, before any scene is loaded.
    EXPECT_EQ(test.Log().Matching("config.json: malformed JSON").size(), 1u);
    // 0.02 s is the engine's own step, which shows that nothing of the oversized value got
    // through. The load that follows shows that a bad config does not stop the game.
    EXPECT_FLOAT_EQ(test.Get().GetTime().PhysicsStepTime(), 0.02f);
    EXPECT_TRUE(test.Load("Room"));
}

}  // namespace
