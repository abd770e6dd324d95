#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {
class TextLabel;
}

namespace game {

class LevelGeneratorGame9ParkingJam;
class ParkingLot;

/// Counts the player's drags against the level's par on the HUD and, once the level-complete panel
/// shows, grades them with one to three stars and keeps the fewest moves of each level in the
/// settings store ("Game9ParkingJamBest" followed by the layout's number; 0 while never finished).
/// A drag is one move once its truck has slid half a cell or left, however short the press; a
/// result under par is a counting fault and is never stored.
class ParkingScore : public engine::Behaviour {
public:
    engine::Ref<LevelGeneratorGame9ParkingJam> levelGenerator;
    engine::Ref<engine::SceneObject> levelComplete;
    engine::Ref<engine::TextLabel> movesText;
    engine::Ref<engine::TextLabel> resultText;
    /// The lit stars of the panel, first to third.
    std::vector<engine::Ref<engine::SceneObject>> stars;
    int32_t moves = 0;
    int32_t par = 0;

    static void Describe(engine::Schema<ParkingScore>& schema);
    /// Three stars at par or better, two within two moves over par, one otherwise.
    static int32_t StarsFor(int32_t moves, int32_t par);
    static std::string BestKey(int32_t level);

protected:
    void Started() override;
    void Frame() override;

private:
    void WatchDrag();
    void WatchPressedTruck();
    /// One move more, made with `truck`.
    void Count(engine::SceneObject& truck);
    void Finish();
    void ShowMoves();
    /// Kinematic: the truck has reached its exit lane and drives itself.
    static bool HandedOver(const engine::SceneObject& truck);
    static bool AtRest(const engine::SceneObject& truck);

    /// A truck pressed and not yet counted: where it was pressed, and whether the press lasts.
    struct Drag {
        engine::Ref<engine::SceneObject> truck;
        engine::Vec3 from;
        bool held = false;
    };
    std::vector<Drag> drags;
    engine::Ref<ParkingLot> lot;
    /// Trucks that took a move: one that leaves without any is counted as it goes.
    std::vector<engine::Ref<engine::SceneObject>> movedTrucks;
    bool finished = false;
};

}  // namespace game
