#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/StaticEvent.h"
#include "engine/scene/Ref.h"
#include "game/parking/TruckDrag.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class MoveCarParking;

/// A parked truck that the player drags along one world axis. Each drag call pushes it by five
/// times the pointer point's own coordinate on that axis (the lots are centred on the world origin,
/// so the push goes toward the side the finger is on). Trucks and barriers stop it with a crash;
/// its exit lane hands it over to its exit drive (kinematic, a trigger from then on); a finish
/// gate bursts and counts it through OnGameOver.
class DragObjectParking : public TruckDrag {
public:
    enum class EnemyType : int32_t { MoveX = 0, MoveZ = 1 };

    /// Raised each time a truck enters a finish gate.
    static inline engine::StaticEvent<DragObjectParking> OnGameOver;

    engine::Ref<engine::Rigidbody> rbPlayer;
    engine::Ref<MoveCarParking> moveCarParking;
    engine::Ref<engine::BoxCollider> _objectCollider;
    EnemyType enemyType = EnemyType::MoveX;

    static void Describe(engine::Schema<DragObjectParking>& schema);
    /// "MoveX" or "MoveZ"; any other word is an axis the truck never moves along.
    static EnemyType ParseEnemyType(std::string_view word);

protected:
    void Created() override;
    void Started() override;
    void PointerHeld() override;
    void ContactBegan(const engine::Contact& contact) override;
    void TriggerEntered(engine::Collider& other) override;

private:
    void HandOver();

    // Content names the axis in words; this is read into enemyType on creation.
    std::string enemyTypeName = "MoveX";
};

}  // namespace game
