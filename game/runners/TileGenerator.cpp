#include "game/runners/TileGenerator.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

namespace game {

using engine::Random;
using engine::Vec3;

namespace {
// tools/runners/make_game3.py reads kTruckTrack and kTileRaise from this file and builds the Game 3
// tiles to fit them: this is the one place the truck track's geometry is written.
constexpr TrackLayout kBoatTrack{
    .startLength = 50, .middleLength = 100, .finishLength = 100, .tileX = -6, .finishX = -6};
constexpr TrackLayout kTruckTrack{
    .startLength = 54, .middleLength = 54, .finishLength = 24, .tileX = -50, .finishX = 26.6f};
// A track holds 10 to 14 tiles in all (the upper bound excluded): 8 to 12 middle tiles between
// the start and the finish.
constexpr int kFewestTiles = 10;
constexpr int kMostTilesPlusOne = 15;
// Start and middle tiles stand 2 units above their template's height; the finish tile does not.
constexpr float kTileRaise = 2;
}  // namespace

TileGeneratorG2::TileGeneratorG2() : TileGenerator(kBoatTrack) {}
TileGeneratorGame3::TileGeneratorGame3() : TileGenerator(kTruckTrack) {}

void TileGenerator::BuildTrack() {
    startTiles = Random::Range(kFewestTiles, kMostTilesPlusOne);
    SpawnStart();
    for (int i = 1; i < startTiles - 1; ++i)
        SpawnTile(Random::Range(0, static_cast<int>(tilePrefabs.size())));
    SpawnFinish();
}

void TileGenerator::SpawnStart() {
    Lay(tileStart, layout.startLength, layout.tileX, kTileRaise);
}

void TileGenerator::SpawnTile(int tileIndex) {
    const engine::Template* tile = tileIndex >= 0 && static_cast<size_t>(tileIndex) < tilePrefabs.size()
                                       ? tilePrefabs[static_cast<size_t>(tileIndex)]
                                       : nullptr;
    Lay(tile, layout.middleLength, layout.tileX, kTileRaise);
}

void TileGenerator::SpawnFinish() {
    Lay(tileFinish, layout.finishLength, layout.finishX, 0);
}

void TileGenerator::Lay(const engine::Template* tile, float length, float x, float raise) {
    tileLengthZ = length;
    // A missing template still takes its stretch, so the tiles after it stay where they belong.
    if (tile) {
        tileLengthY = tile->RootScale().y;
        // On the boat track, with the default spawnPos, the start tile covers z −17 to 33 with its
        // origin at 8.
        Vec3 origin{x, tile->RootPosition().y + raise, spawnPos + tileLengthZ * 0.5f};
        activeTiles.push_back(Instantiate(*tile, origin, engine::Quat::Identity()));
    }
    spawnPos += tileLengthZ;
}

void TileGenerator::DeleteTile() {
    if (activeTiles.empty()) return;
    Destroy(activeTiles.front().Get());
    activeTiles.erase(activeTiles.begin());
}

}  // namespace game
