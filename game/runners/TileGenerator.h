#pragma once

#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// Where the tiles of one runner game go: their lengths along z and their world x.
struct TrackLayout {
    float startLength;
    float middleLength;
    float finishLength;
    float tileX;
    float finishX;
};

/// Lays a runner track once: a start tile, 8 to 12 random middle tiles and a finish tile, end to
/// end along +z from z = −17, each with its origin at the middle of its stretch.
class TileGenerator : public engine::Behaviour {
public:
    std::vector<const engine::Template*> tilePrefabs;
    const engine::Template* tileStart = nullptr;
    const engine::Template* tileFinish = nullptr;
    int32_t maxPlatfor = 0;     // kept for the scene files; the build does not read it
    int32_t lengthPlatfor = 0;  // likewise
    std::vector<engine::Ref<engine::SceneObject>> activeTiles;
    float spawnPos = -17;
    float tileLengthZ = 0;
    float tileLengthY = 0;
    float obstacleLengthY = 0;
    int32_t startTiles = 0;
    std::vector<engine::Ref<engine::SceneObject>> activeObstacle;

    template <class T>
    static void DescribeFields(engine::Schema<T>& schema) {
        schema.Field("tilePrefabs", &T::tilePrefabs)
            .Field("tileStart", &T::tileStart)
            .Field("tileFinish", &T::tileFinish)
            .Field("maxPlatfor", &T::maxPlatfor)
            .Field("lengthPlatfor", &T::lengthPlatfor)
            .Field("activeTiles", &T::activeTiles)
            .Field("spawnPos", &T::spawnPos)
            .Field("tileLengthZ", &T::tileLengthZ)
            .Field("tileLengthY", &T::tileLengthY)
            .Field("obstacleLengthY", &T::obstacleLengthY)
            .Field("startTiles", &T::startTiles)
            .Field("activeObstacle", &T::activeObstacle)
            .Operation("DeleteTile", &T::DeleteTile);
    }

protected:
    explicit TileGenerator(TrackLayout layout_) : layout(layout_) {}
    void BuildTrack();
    /// Removes the oldest tile. The game never shortens its track; a scene may call it by name.
    void DeleteTile();

private:
    void SpawnStart();
    void SpawnTile(int tileIndex);
    void SpawnFinish();
    void Lay(const engine::Template* tile, float length, float x, float raise);

    TrackLayout layout;
};

/// The Game 2 boat track, laid on creation so the level's scene-start steps find it.
class TileGeneratorG2 : public TileGenerator {
public:
    TileGeneratorG2();
    static void Describe(engine::Schema<TileGeneratorG2>& schema) { DescribeFields(schema); }

protected:
    void Created() override { BuildTrack(); }
};

/// The Game 3 truck track, laid at scene start, ahead of every other scene-start step (the
/// progress bar looks for the finish tile in its own).
class TileGeneratorGame3 : public TileGenerator {
public:
    TileGeneratorGame3();
    static void Describe(engine::Schema<TileGeneratorGame3>& schema) {
        DescribeFields(schema);
        schema.StartOrder(-100);
    }

protected:
    void Started() override { BuildTrack(); }
};

}  // namespace game
