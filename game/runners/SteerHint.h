#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Widgets.h"

namespace game {

/// A how-to-play line that fades out over `fadeSeconds` once the player has steered with the
/// joystick (pushed it sideways by more than `steeredAt`), then hides: it is not needed again.
class SteerHint : public engine::Behaviour {
public:
    engine::Ref<engine::FloatingJoystick> joystick;
    float steeredAt = 0.3f;
    float fadeSeconds = 0.6f;

    static void Describe(engine::Schema<SteerHint>& schema) {
        schema.Field("joystick", &SteerHint::joystick)
            .Field("steeredAt", &SteerHint::steeredAt)
            .Field("fadeSeconds", &SteerHint::fadeSeconds);
    }

protected:
    void Started() override;
    void Frame() override;

private:
    bool steered = false;
    float fullAlpha = 1;
    float shown = 1;  // 1 fully shown, 0 gone
};

}  // namespace game
