/*
 * Drags a truck along x by overwriting its velocity on each held call, and starts its exit drive
 * in an x exit lane. Started fetches the components the later callbacks use and keeps the drive
 * off until then.
 */
#include "game/parking/DragObjectX.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/parking/MoveCarParking.h"
#include "game/shell/Tags.h"

namespace game {

void DragObjectX::Describe(engine::Schema<DragObjectX>& schema) {
    DescribeDrag(schema);
    schema.Field("_scoreMove", &DragObjectX::_scoreMove)
        .Field("rbPlayer", &DragObjectX::rbPlayer)
        .Field("moveCarParking", &DragObjectX::moveCarParking);
}

void DragObjectX::Started() {
    SetUpDragPlane();
    rbPlayer = Object().GetComponent<engine::Rigidbody>();
    moveCarParking = Object().GetComponent<MoveCarParking>();
    if (moveCarParking) moveCarParking->SetEnabled(false);
}

void DragObjectX::PointerHeld() {
    engine::Vec3 point;
    if (!rbPlayer || !PointerPoint(point)) return;
    // With _scoreMove 2, a pointer at x = 3 gives a speed of 6; motion on y and z is cleared.
    rbPlayer->SetVelocity({static_cast<float>(_scoreMove) * point.x, 0, 0});
}

void DragObjectX::TriggerEntered(engine::Collider& other) {
    if (other.Object().HasTag(tags::kFinishX) && moveCarParking) moveCarParking->SetEnabled(true);
}

}  // namespace game
