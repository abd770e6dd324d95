/*
 * Each physics step moves the object by speed times step time.
 */
#include "game/runners/Traffic.h"

namespace game {

void Traffic::PhysicsStep() {
    GetTransform().TranslateSelf({0, 0, moveTrafficSpeed * PhysicsStepTime()});
}

}  // namespace game
