/*
 * Switches a list of confetti objects on for a fixed time, with the hiding half run as a delayed
 * operation.
 */
#include "game/parking/FinishFx.h"

#include "game/shell/UiRefs.h"

namespace game {
namespace {

constexpr float kConfettiSeconds = 1.5f;

}  // namespace

void FinishFx::Describe(engine::Schema<FinishFx>& schema) {
    schema.Field("confettiExplosion", &FinishFx::confettiExplosion)
        .Operation("ExplodeFinish", &FinishFx::ExplodeFinish)
        .Operation("ExplodeActiveFinish", &FinishFx::ExplodeActiveFinish);
}

void FinishFx::Started() {
    ShowConfetti(false);
}

void FinishFx::ExplodeFinish() {
    ShowConfetti(true);
    // The delayed call finds its method by name, so this string must match the operation
    // registered in Describe.
    CallLater("ExplodeActiveFinish", kConfettiSeconds);
}

void FinishFx::ExplodeActiveFinish() {
    ShowConfetti(false);
}

void FinishFx::ShowConfetti(bool shown) {
    for (const auto& confetti : confettiExplosion)
        SetShown(confetti, shown);
}

}  // namespace game
