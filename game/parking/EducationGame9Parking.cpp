/*
 * Reveals the tutorial hands once at scene start, and lets each hand destroy its own object.
 */
#include "game/parking/EducationGame9Parking.h"

#include "engine/store/SettingsStore.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/UiRefs.h"

namespace game {

void EducationGame9Parking::Describe(engine::Schema<EducationGame9Parking>& schema) {
    schema.Field("_handM", &EducationGame9Parking::_handM);
}

void EducationGame9Parking::Started() {
    // Any level other than 1 leaves the hands as the scene set them; nothing here hides them.
    if (Settings().GetInt(keys::Game9ParkingJam) != 1) return;
    for (const auto& hand : _handM)
        SetShown(hand, true);
}

void HandMove::Describe(engine::Schema<HandMove>& schema) {
    schema.Operation("KillHand", &HandMove::KillHand);
}

void HandMove::KillHand() {
    Destroy(&Object());
}

}  // namespace game
