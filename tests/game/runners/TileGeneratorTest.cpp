// Lays both runner tracks from small tile templates and checks where every tile lands.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/scene/Schema.h"
#include "game/runners/TileGenerator.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// What differs between the two generators. The lengths run along z; tileX holds for the start and
// middle tiles, while the finish tile has an x of its own. buildsOnCreation tells whether the
// tiles exist right after the load or only after the first frame.
struct TrackCase {
    const char* generator;
    bool buildsOnCreation;
    float startLength, middleLength, finishLength, tileX, finishX;
};

class TileGeneratorTest : public ::testing::TestWithParam<TrackCase> {
protected:
    // The templates get different heights, so that a tile's y shows which template it came from
    // and whether the generator raised it. The generator's type name is spliced into the scene,
    // which lets one scene serve both twins.
    void SetUp() override {
        content.Write("templates/Start.json",
                      R"({"name": "Start", "position": [0, 3, 0], "scale": [1, 4, 1]})");
        content.Write("templates/MiddleA.json", R"({"name": "MiddleA", "position": [0, 1, 0]})");
        content.Write("templates/MiddleB.json", R"({"name": "MiddleB", "position": [0, -1, 0]})");
        content.Write("templates/Finish.json", R"({"name": "Finish", "position": [0, 5, 0]})");
        content.Write("scenes/Track.json",
                      std::string(R"({"objects": [{"name": "Track", "components": [{"type": ")") +
                          GetParam().generator + R"(", "tilePrefabs": ["MiddleA", "MiddleB"],
            "tileStart": "Start", "tileFinish": "Finish"}]}]})");
    }

    game::TileGenerator& Generator(TestEngine& test) {
        return *test.Object("Track")->GetComponent<game::TileGenerator>();
    }

    ScratchContent content;
};

TEST_P(TileGeneratorTest, LaysStartMiddlesAndFinishEndToEndAlongZ) {
    const TrackCase& track = GetParam();
    std::set<int> counts;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded before the load, because one of the twins draws its random tiles while the scene
        // is being created.
        engine::Random::Seed(seed);
        TestEngine test({.content = content.Root()});
        ASSERT_TRUE(test.Load("Track"));
        EXPECT_EQ(Generator(test).activeTiles.empty(), !track.buildsOnCreation);
        test.Frames(1);
        game::TileGenerator& generator = Generator(test);
        const auto& tiles = generator.activeTiles;
        // startTiles is the total with start and finish included, so 10 means eight middle tiles.
        ASSERT_EQ(tiles.size(), static_cast<size_t>(generator.startTiles));
        ASSERT_GE(generator.startTiles, 10);
        ASSERT_LE(generator.startTiles, 14);
        counts.insert(generator.startTiles);

        EXPECT_EQ(tiles.front()->Name(), "Start copy");
        // The template's height of 3 is raised by 2. The track begins at z = -17 and a tile is
        // placed by its centre, so a start tile of length 50 lands at z = 8.
        EXPECT_EQ(tiles.front()->transform.Position(),
                  (engine::Vec3{track.tileX, 5, -17 + track.startLength / 2}));
        // From here on z is the near edge of the next tile: 33 for the first twin, 37 for the
        // second.
        float z = -17 + track.startLength;
        // Leaves out the first and last tiles, which have their own checks. With lengths of 100
        // the first middle is centred at 83 and the next at 183.
        for (size_t i = 1; i + 1 < tiles.size(); ++i) {
            const engine::SceneObject& tile = *tiles[i];
            ASSERT_TRUE(tile.Name() == "MiddleA copy" || tile.Name() == "MiddleB copy") << tile.Name();
            float templateY = tile.Name() == "MiddleA copy" ? 1 : -1;
            EXPECT_EQ(tile.transform.Position(),
                      (engine::Vec3{track.tileX, templateY + 2, z + track.middleLength / 2}));
            z += track.middleLength;
        }
        // The finish tile keeps its template's height.
        EXPECT_EQ(tiles.back()->Name(), "Finish copy");
        EXPECT_EQ(tiles.back()->transform.Position(),
                  (engine::Vec3{track.finishX, 5, z + track.finishLength / 2}));
        // spawnPos ends at the far edge of the track. For the first twin with ten tiles the
        // middles end at 833 and the finish at 933.
        EXPECT_FLOAT_EQ(generator.spawnPos, z + track.finishLength);
        EXPECT_FLOAT_EQ(generator.tileLengthY, 1);  // the finish template's scale
    }
    // Forty seeds together must produce all five lengths, so a range that is short by one at
    // either end is noticed.
    EXPECT_EQ(counts, (std::set<int>{10, 11, 12, 13, 14}));
}

TEST_P(TileGeneratorTest, DeleteTileRemovesTheOldestTileAndIsHarmlessOnAnEmptyTrack) {
    TestEngine test({.content = content.Root()});
    ASSERT_TRUE(test.Load("Track"));
    test.Frames(1);
    game::TileGenerator& generator = Generator(test);
    // Called through the type's description by name, so the test also proves that DeleteTile is
    // registered as an operation.
    const engine::OperationInfo* deleteTile = generator.Type()->FindOperation("DeleteTile");
    ASSERT_NE(deleteTile, nullptr);
    size_t laid = generator.activeTiles.size();
    deleteTile->invoke(&generator, 0);
    test.Frames(1);
    EXPECT_EQ(generator.activeTiles.size(), laid - 1);
    EXPECT_EQ(test.Object("Start copy"), nullptr);
    // After the first deletion laid - 1 tiles are left, so laid + 2 calls make three on a track
    // that is already empty, all before the next frame.
    for (size_t i = 0; i < laid + 2; ++i)
        deleteTile->invoke(&generator, 0);
    test.Frames(1);
    EXPECT_TRUE(generator.activeTiles.empty());
}

// The last argument names each run after its generator. GoogleTest accepts just letters, digits
// and underscores there, which both type names satisfy.
INSTANTIATE_TEST_SUITE_P(Twins, TileGeneratorTest,
                         ::testing::Values(TrackCase{"TileGeneratorG2", true, 50, 100, 100, -6, -6},
                                           TrackCase{"TileGeneratorGame3", false, 54, 54, 24, -50, 26.6f}),
                         [](const auto& info) { return std::string(info.param.generator); });

}  // namespace
