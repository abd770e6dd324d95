/*
 * Keeps a guarded truck clear of obstacles at one end and turns on its exit drive. Derived sensors
 * supply the truck, the event and the rule; both trigger callbacks lead to Inside, so the nudge
 * repeats while an overlap lasts.
 */
#include "game/parking/LaneSensor.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/parking/MoveCarParking.h"
#include "game/shell/Tags.h"

namespace game {

void LaneSensor::Started() {
    engine::SceneObject* truck = Guarded();
    moveCarParking = truck ? truck->GetComponent<MoveCarParking>() : nullptr;
    if (moveCarParking) moveCarParking->SetEnabled(false);
}

void LaneSensor::Inside(engine::Collider& other) {
    const engine::SceneObject& object = other.Object();
    if (&other.BodyObject() == Guarded()) return;
    if (object.HasTag(tags::kTruck) || object.HasTag(tags::kBarrier)) {
        // The event is raised even when there is no guarded truck to move.
        RaiseEvent();
        if (engine::SceneObject* truck = Guarded()) {
            // With a nudge of +0.3, a truck at x = 2 goes to 2.3, then to 2.6 if the obstacle is
            // still inside.
            engine::Vec3 position = truck->transform.Position();
            (rule.axis == LaneAxis::X ? position.x : position.z) += rule.nudge;
            // Through the body when there is one, so that physics sees the jump at once.
            if (auto* body = truck->GetComponent<engine::Rigidbody>())
                body->SetPosition(position);
            else
                truck->transform.SetPosition(position);
        }
    }
    if (object.HasTag(rule.exitTag) && moveCarParking) moveCarParking->SetEnabled(true);
}

}  // namespace game
