// The default rules of the stored keys, on every kind of value a store can hold.
#include <gtest/gtest.h>

#include <optional>

#include "engine/store/SettingsStore.h"
#include "game/shell/SettingsKeys.h"

namespace {

// Runs the two default rules over a table of stored values and compares both the returned number
// and what the store holds afterwards. In the table, the level rule turns a missing key, -4 and 0
// into 1, while the zero rule fills in only a missing key and keeps -3.
enum class Rule { Level, Zero };

TEST(SettingsKeys, DefaultRulesRepairLevelsAndOnlyMakeZeroCountsPresent) {
    const struct {
        Rule rule;
        std::optional<int32_t> stored;  // none: the key was never written
        int32_t after;
    } cases[] = {
        {Rule::Level, std::nullopt, 1},
        {Rule::Level, -4, 1},
        {Rule::Level, 0, 1},
        {Rule::Level, 1, 1},
        {Rule::Level, 22, 22},
        {Rule::Zero, std::nullopt, 0},
        {Rule::Zero, 0, 0},
        {Rule::Zero, -3, -3},
        {Rule::Zero, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rule == Rule::Level ? "level" : "zero") << " rule on "
                                        << (c.stored ? std::to_string(*c.stored) : "nothing"));
        // Each row gets a new store, so a key written by one row can't count as present in the
        // next.
        auto store = engine::MakeMemorySettingsStore();
        std::string_view key = c.rule == Rule::Level ? game::keys::levelTruckGame2 : game::keys::CoinGame2;
        if (c.stored) store->SetInt(key, *c.stored);
        int32_t returned = c.rule == Rule::Level ? game::keys::ApplyLevelDefault(*store, key)
                                                 : game::keys::ApplyZeroDefault(*store, key);
        EXPECT_EQ(returned, c.after);
        EXPECT_EQ(store->GetInt(key), c.after);
        // Presence is checked apart from the value, because 0 alone doesn't prove that the key was
        // written.
        EXPECT_TRUE(store->Has(key));
    }
}

}  // namespace
