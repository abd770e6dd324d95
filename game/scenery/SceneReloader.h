#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Loads the current scene afresh in every frame while the input button "Jump" is held.
class SceneReloader : public engine::Behaviour {
public:
    static void Describe(engine::Schema<SceneReloader>&) {}

protected:
    void Frame() override;
};

}  // namespace game
