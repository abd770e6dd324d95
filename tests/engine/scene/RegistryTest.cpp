// The registry of classes content may name.
#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Schema.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

class Lamp : public engine::Behaviour {
public:
    int32_t watts = 0;
    static void Describe(engine::Schema<Lamp>& schema) { schema.Field("watts", &Lamp::watts); }
};

class Candle : public engine::Behaviour {
public:
    static void Describe(engine::Schema<Candle>&) {}
};

// A second class under a taken name once replaced the first and left the first's description
// freed while the type index still pointed at it.
TEST(Registry, RefusesASecondClassUnderATakenNameAndKeepsTheFirst) {
    ScratchContent content;
    content.Write("scenes/Room.json",
                  R"({"objects": [{"name": "Desk", "components": [{"type": "Lamp", "watts": 40}]}]})");
    bool secondTaken = true;
    TestEngine test({.content = content.Root(), .registerTypes = [&](engine::Registry& registry) {
                         registry.Register<Lamp>("Lamp");
                         secondTaken = registry.Register<Candle>("Lamp");
                     }});

    EXPECT_FALSE(secondTaken);
    EXPECT_EQ(test.Log().Matching("a second class named 'Lamp' is refused").size(), 1u);
    const engine::Registry& registry = test.Get().GetRegistry();
    ASSERT_NE(registry.Find("Lamp"), nullptr);
    EXPECT_EQ(registry.Find("Lamp"), registry.Find<Lamp>());
    EXPECT_EQ(registry.Find<Candle>(), nullptr);

    ASSERT_TRUE(test.Load("Room"));
    const Lamp* lamp = test.Object("Desk")->GetComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->watts, 40);
    EXPECT_EQ(lamp->TypeName(), "Lamp");
}

}  // namespace
