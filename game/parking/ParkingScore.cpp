#include "game/parking/ParkingScore.h"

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
    return 2 * moves <= 3 * par ? 2 : 1;
}

std::string ParkingScore::BestKey(int32_t level) {
    return "Game9ParkingJamBest" + std::to_string(level);
}

void ParkingScore::Started() {
    engine::SceneObject* level = levelGenerator ? levelGenerator->newlevelCar.Get() : nullptr;
    if (auto* lot = level ? level->GetComponent<ParkingLot>() : nullptr) par = lot->par;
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
    if (input.PointerPressed() && !input.PointerOverUi()) {
        engine::Ray ray;
        engine::RayHit hit;
        draggedTruck = nullptr;
        // The same collider the press goes to: the nearest solid one under the pointer.
        if (engine::Physics::PointerRay(GetScene(), ray) &&
            engine::Physics::Raycast(GetScene(), ray, hit, 1e6f, engine::Physics::kAllLayers,
                                     engine::Triggers::Skip)) {
            // A truck already on its way out is no longer the player's to move.
            engine::SceneObject* truck = hit.BodyObject();
            if (truck && truck->GetComponent<DragObjectParking>() && !HandedOver(*truck)) {
                draggedTruck = truck;
                pressedAt = truck->transform.Position();
            }
        }
    }
    if (input.PointerReleased() && draggedTruck) {
        bool slid = (draggedTruck->transform.Position() - pressedAt).Length() >= kLeastMove;
        if (slid || HandedOver(*draggedTruck)) {
            ++moves;
            ShowMoves();
        }
        draggedTruck = nullptr;
    }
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
    std::string key = BestKey(Settings().GetInt(keys::Game9ParkingJam));
    int32_t best = Settings().GetInt(key);
    if (best <= 0 || moves < best) {
        best = moves;
        Settings().SetInt(key, best);
    }
    SetText(resultText,
            std::to_string(moves) + " MOVES, PAR " + std::to_string(par) + "\nBEST " + std::to_string(best));
}

}  // namespace game
