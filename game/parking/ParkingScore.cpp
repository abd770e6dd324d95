#include "game/parking/ParkingScore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/parking/DragObjectParking.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/ParkingLot.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/UiRefs.h"

namespace game {
namespace {

// Half a cell: a drag that moves its truck less (a tap, a bump into the truck or wall in front of
// it, which is at most a gap away) is not a move; any slide to a new cell goes farther.
constexpr float kLeastMove = 0.5f;
// A released truck slower than this has come to rest: its drag is over.
constexpr float kAtRest = 0.05f;
// Three stars at par, two within this many moves over it.
constexpr int32_t kTwoStarMargin = 2;

}  // namespace

void ParkingScore::Describe(engine::Schema<ParkingScore>& schema) {
    schema.Field("levelGenerator", &ParkingScore::levelGenerator)
        .Field("levelComplete", &ParkingScore::levelComplete)
        .Field("movesText", &ParkingScore::movesText)
        .Field("resultText", &ParkingScore::resultText)
        .Field("stars", &ParkingScore::stars)
        .Field("moves", &ParkingScore::moves)
        .Field("par", &ParkingScore::par);
}

int32_t ParkingScore::StarsFor(int32_t moves, int32_t par) {
    if (moves <= par) return 3;
    return moves <= par + kTwoStarMargin ? 2 : 1;
}

std::string ParkingScore::BestKey(int32_t level) {
    return "Game9ParkingJamBest" + std::to_string(level);
}

void ParkingScore::Started() {
    engine::SceneObject* level = levelGenerator ? levelGenerator->newlevelCar.Get() : nullptr;
    lot = level ? level->GetComponent<ParkingLot>() : nullptr;
    if (lot) par = lot->par;
    moves = 0;
    ShowMoves();
}

void ParkingScore::Frame() {
    if (finished) return;
    if (levelComplete && levelComplete->ActiveInHierarchy()) return Finish();
    WatchDrag();
}

void ParkingScore::WatchDrag() {
    const engine::Input& input = GetInput();
    if (input.PointerPressed() && !input.PointerOverUi()) WatchPressedTruck();
    // A drag counts once its truck has gone half a cell or out, whether the finger is still down
    // or was lifted early and the truck slid on by itself.
    for (Drag& drag : drags) {
        drag.held = drag.held && input.PointerHeld();
        if (!drag.truck) continue;
        bool slid = (drag.truck->transform.Position() - drag.from).Length() >= kLeastMove;
        if (slid || HandedOver(*drag.truck)) {
            Count(*drag.truck);
            drag.truck = nullptr;
        } else if (!drag.held && AtRest(*drag.truck)) {
            drag.truck = nullptr;
        }
    }
    std::erase_if(drags, [](const Drag& drag) { return !drag.truck; });
    // However it got there (a nudge of a lane sensor, a truck pushed by another), a truck that
    // leaves took at least one move.
    if (!lot) return;
    for (const auto& truck : lot->trucks)
        if (truck && HandedOver(*truck) &&
            std::find(movedTrucks.begin(), movedTrucks.end(), truck) == movedTrucks.end())
            Count(*truck);
}

void ParkingScore::Count(engine::SceneObject& truck) {
    ++moves;
    ShowMoves();
    if (std::find(movedTrucks.begin(), movedTrucks.end(), &truck) == movedTrucks.end())
        movedTrucks.emplace_back(&truck);
}

void ParkingScore::WatchPressedTruck() {
    // The same collider the press goes to, which may lie just beside the finger.
    engine::Collider* pressed = engine::Physics::PressTarget(GetScene(), GetInput().PointerPosition());
    if (!pressed) return;
    // A truck already on its way out is no longer the player's to move.
    engine::SceneObject* truck = &pressed->BodyObject();
    if (!truck->GetComponent<DragObjectParking>() || HandedOver(*truck)) return;
    for (Drag& drag : drags)
        if (drag.truck.Get() == truck) {
            drag.held = true;  // pressed again while still sliding: one drag
            return;
        }
    drags.push_back({truck, truck->transform.Position(), true});
}

bool ParkingScore::AtRest(const engine::SceneObject& truck) {
    auto* body = truck.GetComponent<engine::Rigidbody>();
    return !body || body->Velocity().Length() < kAtRest;
}

bool ParkingScore::HandedOver(const engine::SceneObject& truck) {
    auto* body = truck.GetComponent<engine::Rigidbody>();
    return body && body->IsKinematic();
}

void ParkingScore::ShowMoves() {
    SetText(movesText, "MOVES " + std::to_string(moves) + " / PAR " + std::to_string(par));
}

void ParkingScore::Finish() {
    finished = true;
    int32_t earned = StarsFor(moves, par);
    for (size_t i = 0; i < stars.size(); ++i)
        SetShown(stars, i, static_cast<int32_t>(i) < earned);
    int32_t level = levelGenerator ? levelGenerator->builtLevel : Settings().GetInt(keys::Game9ParkingJam);
    std::string key = BestKey(level);
    int32_t best = Settings().GetInt(key);
    // Par is the fewest moves there are: fewer means a drag went uncounted, and is not kept.
    if (level < 0) {
        SetText(resultText, std::to_string(moves) + " MOVES");
        return;
    }
    if (moves < par)
        engine::Log("ParkingScore: " + std::to_string(moves) + " moves under par " + std::to_string(par) +
                    " on layout " + std::to_string(level) + " not stored");
    else if (best < par || moves < best)
        Settings().SetInt(key, best = moves);
    std::string result = std::to_string(moves) + " MOVES, PAR " + std::to_string(par);
    SetText(resultText, best >= par ? result + "\nBEST " + std::to_string(best) : result);
}

}  // namespace game
