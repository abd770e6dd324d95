#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// The first level's tutorial: shows the hands at scene start when the stored level is 1.
class EducationGame9Parking : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> _handM;

    static void Describe(engine::Schema<EducationGame9Parking>& schema);

protected:
    void Started() override;
};

/// A tutorial hand. Its motion is its animation; an event of that animation ends it.
class HandMove : public engine::Behaviour {
public:
    static void Describe(engine::Schema<HandMove>& schema);

private:
    void KillHand();
};

}  // namespace game
