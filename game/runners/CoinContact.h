#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A trace on a Game 3 coin: logs 999999 when the player's vehicle (tag "Player") enters it. The
/// truck itself counts and removes the coin.
class CoinContact : public engine::Behaviour {
public:
    static void Describe(engine::Schema<CoinContact>&) {}

protected:
    void TriggerEntered(engine::Collider& other) override;
};

}  // namespace game
