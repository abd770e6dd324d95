/*
 * Pushes a parked truck with physics impulses while it is dragged and passes it to its
 * MoveCarParking once it enters the exit lane of its own axis. The axis comes from content as a
 * word, is parsed in Created and then steers both PointerHeld and TriggerEntered. Started makes
 * the truck draggable, with the exit drive off, a dynamic body and a solid collider, and HandOver
 * reverses all three.
 */
#include "game/parking/DragObjectParking.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/parking/FinishFx.h"
#include "game/parking/MoveCarParking.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Tags.h"

namespace game {
namespace {

// A pointer at x = 2 gives an impulse of 10 and one at x = -2 gives -10. It is not scaled by time,
// so the total push grows with the number of drag calls.
constexpr float kPushPerUnit = 5;

}  // namespace

void DragObjectParking::Describe(engine::Schema<DragObjectParking>& schema) {
    DescribeDrag(schema);
    schema.Field("rbPlayer", &DragObjectParking::rbPlayer)
        .Field("moveCarParking", &DragObjectParking::moveCarParking)
        .Field("_objectCollider", &DragObjectParking::_objectCollider)
        .Field("enemyType", &DragObjectParking::enemyTypeName);
}

DragObjectParking::EnemyType DragObjectParking::ParseEnemyType(std::string_view word) {
    if (word == "MoveX") return EnemyType::MoveX;
    if (word == "MoveZ") return EnemyType::MoveZ;
    // The enum's fixed int32_t type makes -1 a legal value. It equals neither enumerator, so
    // PointerHeld adds no force and TriggerEntered never hands over, while Created recognises it
    // by its sign.
    return static_cast<EnemyType>(-1);
}

void DragObjectParking::Created() {
    enemyType = ParseEnemyType(enemyTypeName);
    if (static_cast<int32_t>(enemyType) < 0)
        engine::Log("DragObjectParking on '" + Object().Path() + "': unknown enemyType '" + enemyTypeName +
                    "'");
}

void DragObjectParking::Started() {
    SetUpDragPlane();
    rbPlayer = Object().GetComponent<engine::Rigidbody>();
    _objectCollider = Object().GetComponent<engine::BoxCollider>();
    moveCarParking = Object().GetComponent<MoveCarParking>();
    if (moveCarParking) moveCarParking->SetEnabled(false);
    if (rbPlayer) rbPlayer->SetKinematic(false);
    if (_objectCollider) _objectCollider->SetTrigger(false);
}

void DragObjectParking::PointerHeld() {
    engine::Vec3 point;
    if (!rbPlayer || !PointerPoint(point)) return;
    if (enemyType == EnemyType::MoveX)
        rbPlayer->AddForce({kPushPerUnit * point.x, 0, 0}, engine::ForceMode::Impulse);
    else if (enemyType == EnemyType::MoveZ)
        rbPlayer->AddForce({0, 0, kPushPerUnit * point.z}, engine::ForceMode::Impulse);
}

void DragObjectParking::ContactBegan(const engine::Contact& contact) {
    const engine::SceneObject& other = contact.OtherObject();
    if (!other.HasTag(tags::kBarrier) && !other.HasTag(tags::kTruck)) return;
    if (rbPlayer) rbPlayer->SetVelocity({});
    SoundManager::Play(FxTypes::TRUCKCRASH);
}

void DragObjectParking::TriggerEntered(engine::Collider& other) {
    const engine::SceneObject& object = other.Object();
    // A lane of the other axis is ignored, so the truck stays draggable there. The gate check
    // below is independent of the axis and of the lane tags.
    if (enemyType == EnemyType::MoveX && object.HasTag(tags::kFinishX)) HandOver();
    if (enemyType == EnemyType::MoveZ && object.HasTag(tags::kFinishZ)) HandOver();
    if (auto* gate = object.GetComponent<FinishFx>()) {
        gate->ExplodeFinish();
        OnGameOver.Raise();
        SoundManager::Play(FxTypes::CUBEFINISH);
    }
}

void DragObjectParking::HandOver() {
    if (moveCarParking) moveCarParking->SetEnabled(true);
    if (rbPlayer) rbPlayer->SetKinematic(true);
    if (_objectCollider) _objectCollider->SetTrigger(true);
    SoundManager::Play(FxTypes::CARBREAK);
}

}  // namespace game
