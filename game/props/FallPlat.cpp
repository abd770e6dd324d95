#include "game/props/FallPlat.h"

#include "engine/physics/Collider.h"
#include "game/shell/Tags.h"

namespace game {

void FallPlat::TriggerEntered(engine::Collider& other) {
    // Every entry waits on its own; the first to end takes the platform and the others with it.
    if (other.Object().HasTag(tags::kPlayer)) StartRoutine(Fall(fallTime));
}

engine::Routine FallPlat::Fall(float time) {
    co_await engine::Wait{time};
    Destroy(&Object());
}

}  // namespace game
