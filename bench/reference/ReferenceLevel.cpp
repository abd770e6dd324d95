/*
 * Builds the reference level as JSON from a tile count and a seed. MakeReferenceScene walks the
 * tiles in order, adds a floor slab for each and has LayTile fill the middle ones, using small
 * helpers that assemble objects from colliders and bodies. One generator is passed by reference
 * through the whole walk, so each position depends on the draws before it.
 */
#include "bench/reference/ReferenceLevel.h"

namespace reference_bench {
namespace {

using nlohmann::json;

json Box(double x, double y, double z) {
    return json::array({x, y, z});
}

// Friction 1 everywhere, as in the peer.
json SolidBox(json size) {
    return {{"type", "BoxCollider"}, {"size", std::move(size)}, {"friction", 1}};
}

json Object(const std::string& name, json position, json components) {
    return {{"name", name}, {"position", std::move(position)}, {"components", std::move(components)}};
}

json Trigger(const std::string& kind, json position, json collider) {
    collider["isTrigger"] = true;
    json object = Object(kind, std::move(position), json::array({std::move(collider)}));
    object["tag"] = kind;
    return object;
}

// The kind also picks the behaviour: "Traffic" gets the component type "ReferenceTraffic".
json Mover(const std::string& kind, json position, json size) {
    return Object(kind, std::move(position),
                  json::array({SolidBox(std::move(size)),
                               {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                               {{"type", "Reference" + kind}}}));
}

json Player() {
    return Object("Player", Box(0, 0.55, 0),
                  json::array({SolidBox(Box(1, 1, 2)),
                               // The peer's player finds its contacts at the step's end only.
                               {{"type", "Rigidbody"},
                                {"mass", 1},
                                {"continuousCollision", false},
                                {"freezeRotationX", true},
                                {"freezeRotationY", true},
                                {"freezeRotationZ", true}},
                               {{"type", "ReferencePlayer"}}}));
}

// One middle tile's objects, in the peer's draw order: obstacles, coins, traffic, the spinner.
void LayTile(json& objects, Lcg& rng, double z0) {
    for (int k = 0; k < kObstaclesPerTile; ++k) {
        // x is drawn before z, since declarators are evaluated left to right; swapping them would
        // move every later object. With z0 = 83, z falls between 88 and 178.
        double x = -5 + 10 * rng.Next(), z = z0 + 5 + 90 * rng.Next();
        objects.push_back(
            Trigger("Obstacle", Box(x, 0.5, z), {{"type", "BoxCollider"}, {"size", Box(1, 1, 1)}}));
    }
    for (int k = 0; k < kCoinsPerTile; ++k) {
        double x = -5 + 10 * rng.Next(), z = z0 + 5 + 90 * rng.Next();
        objects.push_back(Trigger("Coin", Box(x, 0.75, z), {{"type", "SphereCollider"}, {"radius", 0.5}}));
    }
    for (int k = 0; k < kTrafficPerTile; ++k) {
        // Reaching 7 to either side, this can centre a box beyond the tile's edge at 6.
        double x = -7 + 14 * rng.Next(), z = z0 + 10 + 80 * rng.Next();
        objects.push_back(Mover("Traffic", Box(x, 0.75, z), Box(2, 1.5, 4)));
    }
    double x = -3 + 6 * rng.Next(), z = z0 + 10 + 80 * rng.Next();
    objects.push_back(Mover("Spinner", Box(x, 0.5, z), Box(6, 1, 0.5)));
}

}  // namespace

json MakeReferenceScene(int tiles, uint32_t seed) {
    json objects = json::array();
    Lcg rng{seed};
    for (int t = 0; t < tiles; ++t) {
        double z0 = kTrackStartZ + kTileLength * t;
        // Centred half a tile on, so tile 0 spans z -17 to 83; y -0.5 puts the slab's top at 0.
        objects.push_back(Object("Tile", Box(0, -0.5, z0 + kTileLength / 2),
                                 json::array({SolidBox(Box(kTileWidth, 1, kTileLength))})));
        // Two tiles or fewer get no objects. A middle tile takes 46 draws, so lengthening the
        // track keeps the layout of the earlier middle tiles.
        if (t > 0 && t < tiles - 1) LayTile(objects, rng, z0);
    }
    objects.push_back(Player());
    return {{"objects", std::move(objects)}};
}

}  // namespace reference_bench
