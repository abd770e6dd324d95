#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// The motor and signal buttons that a finished truck shows: each press sounds once.
class SoundButton : public engine::Behaviour {
public:
    static void Describe(engine::Schema<SoundButton>& schema);

    void MotorPlay();
    void SignalPlay();
};

}  // namespace game
