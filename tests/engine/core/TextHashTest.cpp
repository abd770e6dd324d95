#include "engine/core/TextHash.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Seed texts must give the same seed on every build: these are the published FNV-1a values.
TEST(TextHash, IsStableAcrossRunsAndBuilds) {
    struct Case {
        std::string_view text;
        uint32_t hash;
    } cases[] = {
        {"", 0x811C9DC5u},
        {"a", 0xE40C292Cu},
        {"foobar", 0xBF9CF968u},
        {"seed string", 0xC3B15725u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HashText(c.text), c.hash);
    }
}

TEST(TextHash, TellsNearTextsApart) {
    EXPECT_NE(HashText("seed string"), HashText("seed strinh"));
    EXPECT_NE(HashText("ab"), HashText("ba"));
    EXPECT_NE(HashText(std::string_view("a\0b", 3)), HashText("a"));
    // Bytes above 127 count as themselves, whatever the sign of char.
    EXPECT_NE(HashText("\xC3\xA9"), HashText("\x43\x29"));
}

}  // namespace
}  // namespace engine
