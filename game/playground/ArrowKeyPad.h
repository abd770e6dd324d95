#pragma once

#include <array>
#include "engine/ui/FloatingJoystick.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// The arrow keys for a phone: it holds down the arrow key of each direction the on-screen
/// `stick` leans past `threshold`, so that whatever reads the "Horizontal" and "Vertical" axes
/// can be driven by a finger. It lets go of its keys when it is disabled.
class ArrowKeyPad : public engine::Behaviour {
public:
    engine::Ref<engine::FloatingJoystick> stick;
    float threshold = 0.3f;

    static void Describe(engine::Schema<ArrowKeyPad>& schema) {
        schema.Field("stick", &ArrowKeyPad::stick).Field("threshold", &ArrowKeyPad::threshold);
    }

protected:
    void Frame() override;
    void Disabled() override;

private:
    enum Direction { kLeft, kRight, kDown, kUp, kDirections };
    void Hold(Direction direction, bool down);

    std::array<bool, kDirections> held{};
};

}  // namespace game
