// Record fields: lists of small structs inside an asset, read from JSON objects; a malformed one
// refuses the scene that names the asset with one line pointing at the entry and member.
#include <gtest/gtest.h>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Schema.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// The initial values are what an entry keeps for members its JSON leaves out: a transparent black,
// weight 1 and no marks.
struct Stop {
    engine::Color color{0, 0, 0, 0};
    float weight = 1;
    std::vector<int32_t> marks;

    // The names given here are the JSON keys, and they appear in error messages after the entry's
    // index, as in [1].weight. A key that is not listed is refused as an unknown field.
    static void Describe(engine::RecordSchema<Stop>& schema) {
        schema.Field("color", &Stop::color).Field("weight", &Stop::weight).Field("marks", &Stop::marks);
    }
};

// Holds records in both forms, a list and a single one. A fault in the list is reported with an
// index, [0].wieght, and one in the single record without, .marks.
class Gradient : public engine::Asset {
public:
    std::vector<Stop> stops;
    Stop edge;

    static void Describe(engine::Schema<Gradient>& schema) {
        schema.Field("stops", &Gradient::stops).Field("edge", &Gradient::edge);
    }
};

class GradientUser : public engine::Behaviour {
public:
    // The scene gives the asset's name, Sky, which stands for assets/Sky.json.
    engine::Ref<Gradient> gradient;

    static void Describe(engine::Schema<GradientUser>& schema) {
        schema.Field("gradient", &GradientUser::gradient);
    }
};

// Both names must be registered before the scene loads, because the "type" strings in the scene
// and the asset are looked up by them.
void RegisterGradient(engine::Registry& registry) {
    registry.Register<Gradient>("Gradient");
    registry.Register<GradientUser>("GradientUser");
}

// Naming the asset makes the scene's load depend on it, so a fault in the asset shows up as a
// refused scene.
constexpr const char* kScene = R"({"objects": [{"name": "User", "components": [
    {"type": "GradientUser", "gradient": "Sky"}]}]})";

TEST(RecordFields, ReadEveryMemberAndKeepDefaultsForTheRest) {
    ScratchContent content;
    content.Write("scenes/Uses.json", kScene);
    // The first stop sets every member, the second none, and the edge only its weight, so full,
    // empty and partial records are all read.
    content.Write("assets/Sky.json", R"({"type": "Gradient",
        "stops": [{"color": "#FF0000", "weight": 0.25, "marks": [1, 2]}, {}],
        "edge": {"weight": 3}})");
    TestEngine test({.content = content.Root(), .registerTypes = RegisterGradient});
    ASSERT_TRUE(test.Load("Uses")) << testing::PrintToString(test.Log().Lines());
    Gradient* sky = test.Object("User")->GetComponent<GradientUser>()->gradient.Get();
    ASSERT_NE(sky, nullptr);
    ASSERT_EQ(sky->stops.size(), 2u);
    // Six hex digits give no alpha, and the colour comes out opaque, although the record's default
    // alpha is 0.
    EXPECT_EQ(sky->stops[0].color, engine::Color(1, 0, 0, 1));
    // An exact comparison works because 0.25 has an exact float form.
    EXPECT_EQ(sky->stops[0].weight, 0.25f);
    EXPECT_EQ(sky->stops[0].marks, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(sky->stops[1].color, engine::Color(0, 0, 0, 0));  // left out: the record's default
    EXPECT_EQ(sky->stops[1].weight, 1.0f);
    EXPECT_EQ(sky->edge.weight, 3.0f);
}

// Each mention must occur in the one line: the field, then the entry or member, then what was
// expected. The good {} before some of the faults shows that the index counts entries from zero.
TEST(RecordFields, AMalformedRecordIsRefusedWithOneLineNamingTheEntry) {
    struct Case {
        const char* name;
        const char* asset;
        std::vector<const char*> lineMentions;
    } cases[] = {
        {"not an object", R"({"type": "Gradient", "stops": [{}, 5]})", {"'Gradient.stops'", "[1]", "object"}},
        {"wrong member type",
         R"({"type": "Gradient", "stops": [{}, {"weight": "heavy"}]})",
         {"'Gradient.stops'", "[1].weight", "number"}},
        {"unknown member",
         R"({"type": "Gradient", "stops": [{"wieght": 2}]})",
         {"'Gradient.stops'", "[0].wieght", "unknown field"}},
        {"bad list inside",
         R"({"type": "Gradient", "edge": {"marks": [1, "two"]}})",
         {"'Gradient.edge'", ".marks", "integer"}},
        {"not a list", R"({"type": "Gradient", "stops": {"weight": 2}})", {"'Gradient.stops'", "list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New content and a new engine for each case, so the log holds that case's line alone.
        ScratchContent content;
        content.Write("scenes/Uses.json", kScene);
        content.Write("assets/Sky.json", c.asset);
        TestEngine test({.content = content.Root(), .registerTypes = RegisterGradient});
        EXPECT_FALSE(test.Load("Uses"));
        std::vector<std::string> lines = test.Log().Lines();
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        for (const char* mention : c.lineMentions)
            EXPECT_NE(lines[0].find(mention), std::string::npos) << lines[0];
        // The file to blame is the asset, though it was the scene that was being loaded.
        EXPECT_NE(lines[0].find("assets/Sky.json"), std::string::npos) << lines[0];
    }
}

}  // namespace
