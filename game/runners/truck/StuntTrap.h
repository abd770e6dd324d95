#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Marks a moving trap of a stunt track. It does nothing itself: the truck's respawn probes pass
/// over anything that carries one, since a trap would not hold the truck where it was put.
class StuntTrap : public engine::Behaviour {
public:
    static void Describe(engine::Schema<StuntTrap>&) {}
};

}  // namespace game
