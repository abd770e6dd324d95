/*
 * Writes the pointer's z straight into the transform, as long as neither of two shared lane events
 * has vetoed the drag since the last release.
 */
#include "game/parking/DragObjectZ.h"

#include "game/parking/LaneSensor.h"

namespace game {

void DragObjectZ::Describe(engine::Schema<DragObjectZ>& schema) {
    DescribeDrag(schema);
    schema.Field("movebelZ", &DragObjectZ::movebelZ);
}

void DragObjectZ::Started() {
    SetUpDragPlane();
    movebelZ = true;
}

void DragObjectZ::Enabled() {
    // The events are static and hold a callback bound to this object, so Disabled must remove the
    // same pair or a later raise would reach a truck that is gone.
    CollisionForwardZ::OnTriggerForwardZ.Subscribe(
        engine::Callback::Of<&DragObjectZ::MoveTriggerForward>(this));
    CollisionBackZ::OnTriggerBackZ.Subscribe(engine::Callback::Of<&DragObjectZ::MoveTriggerBack>(this));
}

void DragObjectZ::Disabled() {
    CollisionForwardZ::OnTriggerForwardZ.Unsubscribe(
        engine::Callback::Of<&DragObjectZ::MoveTriggerForward>(this));
    CollisionBackZ::OnTriggerBackZ.Unsubscribe(engine::Callback::Of<&DragObjectZ::MoveTriggerBack>(this));
}

void DragObjectZ::MoveTriggerForward() {
    movebelZ = false;
}

void DragObjectZ::MoveTriggerBack() {
    movebelZ = false;
}

void DragObjectZ::PointerHeld() {
    engine::Vec3 point;
    if (!movebelZ || !PointerPoint(point)) return;
    // Only z follows the pointer; x and y return to startPositionCar on each call.
    GetTransform().SetPosition({startPositionCar.x, startPositionCar.y, point.z});
}

void DragObjectZ::PointerReleased() {
    movebelZ = true;
}

}  // namespace game
