#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "game/parking/TruckDrag.h"

namespace engine {
class Rigidbody;
}

namespace game {

class MoveCarParking;

/// The plain x-axis drag: each drag call sets the truck's speed to `_scoreMove` times the pointer
/// point's x; an x exit lane switches its exit drive on, and nothing else changes.
class DragObjectX : public TruckDrag {
public:
    int32_t _scoreMove = 2;
    engine::Ref<engine::Rigidbody> rbPlayer;
    engine::Ref<MoveCarParking> moveCarParking;

    static void Describe(engine::Schema<DragObjectX>& schema);

protected:
    void Started() override;
    void PointerHeld() override;
    void TriggerEntered(engine::Collider& other) override;
};

}  // namespace game
